// The overview of preview and map pictures: the folder or a given list, the count label, the
// title of the selection, sorting and the profile of a thumbnail.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMenu>

#include "archive/ui/thumb_window.h"
#include "model/user_store_fixtures.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeBytes;

// Writes a 64x36 JPEG, creating its folder first; the tests only need pictures that can be read.
void jpeg(const fs::path& file) {
  fs::create_directories(file.parent_path());
  QImage image(64, 36, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "JPG"));
}

TEST(ThumbWindow, FolderSortedWithCountTitleAndProfiles) {
  TempFolder tmp;
  // Names differ in case and notes.txt is not a picture; the list holds the three JPEGs, the
  // upper-case extension included, sorted by name without regard to case.
  for (const char* name : {"b.jpg", "A.jpg", "c.JPG"}) jpeg(tmp / "pics" / name);
  writeBytes(tmp / "pics" / "notes.txt", "x");
  // Only A.jpg has a profile in the profile folder.
  writeBytes(tmp / "alp" / "A.alp", "profile");
  // The third argument false chooses the preview overview; the map test below passes true.
  TFormThumb w(tmp / "pics", tmp / "alp", false);
  EXPECT_EQ(w.names(), (std::vector<std::string>{"A.jpg", "b.jpg", "c.JPG"}));
  EXPECT_EQ(w.findChild<QLabel*>("countLabel")->text(), "Profil-Previews: 3");
  // The title names the profile of the selected thumbnail, the first one at start, with the
  // picture's extension replaced by .alp.
  EXPECT_EQ(w.windowTitle(), "Profilübersicht: A.alp");

  // Descending reverses the order and the selection stays at the first position, now c.JPG, whose
  // title ends in .alp whatever the extension's case.
  w.SortBy(TFormThumb::Sort::Descending);
  EXPECT_EQ(w.names(), (std::vector<std::string>{"c.JPG", "b.jpg", "A.jpg"}));
  EXPECT_EQ(w.windowTitle(), "Profilübersicht: c.alp");

  // A thumbnail whose profile is missing chooses nothing.
  w.choose(0);
  EXPECT_NE(w.result(), QDialog::Accepted);
  // After the descending sort index 2 is A.jpg, whose profile exists, so this choice is accepted.
  w.choose(2);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(w.chosen(), tmp / "alp" / "A.alp");

  // The thumbnails arrive from the rescaling thread.
  QElapsedTimer clock;
  clock.start();
  while (w.renderedCount() < 3 && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(w.renderedCount(), 3);
}

TEST(ThumbWindow, MapThumbnailResolvesToItsProfile) {
  TempFolder tmp;
  jpeg(tmp / "maps" / "MT.jpg");
  jpeg(tmp / "maps" / "Scan.jpg");
  TFormThumb w(tmp / "maps", tmp / "alp", true);
  // Only map pictures whose name starts with M are listed; Scan.jpg is left out.
  EXPECT_EQ(w.names(), std::vector<std::string>{"MT.jpg"});
  EXPECT_EQ(w.windowTitle(), "Kartenübersicht: MT.alp");
  EXPECT_EQ(w.findChild<QLabel*>("countLabel")->text(), "Karten-Previews: 1");
  // The profile of MT.jpg is T.alp with the leading M dropped, while the title keeps the picture's
  // own base name.
  EXPECT_EQ(w.profileOf(0), tmp / "alp" / "T.alp");
}

TEST(ThumbWindow, DatabaseBoundListShowsOnlyItsPictures) {
  TempFolder tmp;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) jpeg(tmp / "pics" / name);
  {
    // A given list replaces the folder listing and is shown sorted by name at first.
    TFormThumb w(tmp / "pics", tmp / "alp", false, nullptr,
                 std::vector<fs::path>{tmp / "pics" / "c.jpg", tmp / "pics" / "a.jpg"});
    EXPECT_EQ(w.names(), (std::vector<std::string>{"a.jpg", "c.jpg"}));
    // Unsorted restores the order of the given list.
    w.SortBy(TFormThumb::Sort::Unsorted);
    EXPECT_EQ(w.names(), (std::vector<std::string>{"c.jpg", "a.jpg"}));
  }
  {
    // A database whose records have no pictures shows none at all.
    TFormThumb w(tmp / "pics", tmp / "alp", false, nullptr, std::vector<fs::path>{});
    // An empty given list shows nothing even though the folder has pictures, and the title then
    // has no selection part.
    EXPECT_EQ(w.count(), 0);
    EXPECT_EQ(w.findChild<QLabel*>("countLabel")->text(), "Profil-Previews: 0");
    EXPECT_EQ(w.windowTitle(), "Profilübersicht");
  }
}

TEST(ThumbWindow, ProfilEinsehenLoadsOrOverlaysThroughTheCaller) {
  TempFolder tmp;
  jpeg(tmp / "pics" / "A.jpg");
  jpeg(tmp / "pics" / "B.jpg");
  writeBytes(tmp / "alp" / "A.alp", "profile");
  // Collects the texts of the context menu, skipping separators.
  auto entries = [](TFormThumb& w) {
    QStringList out;
    const std::unique_ptr<QMenu> menu = w.CreateContextMenu();
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) out << a->text();
    return out;
  };
  std::vector<fs::path> shown;
  TFormThumb::ViewOutcome outcome = TFormThumb::ViewOutcome::Nothing;
  // Installs a viewProfile callback that records each path and returns the outcome current at the
  // time of the call.
  auto open = [&](TFormThumb& w) {
    w.viewProfile = [&](const fs::path& p) {
      shown.push_back(p);
      return outcome;
    };
  };

  TFormThumb w(tmp / "pics", tmp / "alp", false);
  open(w);
  EXPECT_TRUE(entries(w).contains("Profil Einsehen"));
  w.select(1);  // B.jpg has no profile: nothing is shown
  w.ProfilEinsehen();
  EXPECT_TRUE(shown.empty());
  w.select(0);
  w.ProfilEinsehen();  // looked at only: the overview stays
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], tmp / "alp" / "A.alp");
  EXPECT_NE(w.result(), QDialog::Accepted);
  // With Load the overview is accepted and the viewed profile becomes the chosen one.
  outcome = TFormThumb::ViewOutcome::Load;
  w.ProfilEinsehen();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(w.chosen(), tmp / "alp" / "A.alp");

  TFormThumb overlaid(tmp / "pics", tmp / "alp", false);
  open(overlaid);
  // With Overlay the overview ends rejected and chooses nothing.
  outcome = TFormThumb::ViewOutcome::Overlay;
  overlaid.select(0);
  overlaid.ProfilEinsehen();
  EXPECT_EQ(overlaid.result(), QDialog::Rejected);
  EXPECT_TRUE(overlaid.chosen().empty());

  TFormThumb empty(tmp / "none", tmp / "alp", false);  // without thumbnails the entry is not there
  EXPECT_FALSE(entries(empty).contains("Profil Einsehen"));
}

}  // namespace
}  // namespace alt
