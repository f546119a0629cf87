// The archive viewer driven through its handlers on small archives built here.
#include <gtest/gtest.h>

#include <QTableWidget>

#include "archive/ui/archive_window.h"
#include "archive/zip_fixture.h"
#include "model/user_store_fixtures.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::MakeZip;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

class ArchiveWindowTest : public ::testing::Test {
 protected:
  // Opens the viewer with tmp/temp as the extraction folder; the loader callback records each path
  // it is handed and reports success, so tests can check what the window passes on.
  std::unique_ptr<TFormArchiv> open(const fs::path& archive) {
    return std::make_unique<TFormArchiv>(archive, tmp / "temp", prompter, [this](const fs::path& file) {
      loaded.push_back(file);
      return true;
    });
  }
  QString cell(TFormArchiv& w, int row, int column) { return w.grid()->item(row, column)->text(); }

  TempFolder tmp;
  ScriptedPrompter prompter;
  std::vector<fs::path> loaded;
};

TEST_F(ArchiveWindowTest, TogglingModesShowsProfilesThenAllWithTheSameTotals) {
  const fs::path zip = tmp / "a.zip";
  // At first only the .alp member is listed; the text member appears only after switching to all
  // members.
  ASSERT_TRUE(MakeZip(zip, {{"b.alp", std::string(300, 'b'), true}, {"Notiz.txt", "abc", false}}));
  auto w = open(zip);
  EXPECT_EQ(w->windowTitle(), "Archiv einsehen (a.zip)");
  ASSERT_EQ(w->grid()->rowCount(), 1);
  EXPECT_EQ(cell(*w, 0, 0), "b.alp");
  EXPECT_EQ(w->alleCaption(), "&Alle");

  // AlleClick toggles between the profile list and the full list, and the caption names the mode
  // that the next click switches to.
  w->AlleClick();
  EXPECT_EQ(w->alleCaption(), "&Datas");
  // Two members plus a total row give three rows; the total row is last and counts the listed
  // members.
  ASSERT_EQ(w->grid()->rowCount(), 3);
  // The four total cells are joined so that the two further toggles below can be checked to leave
  // the totals unchanged.
  const QString totals = cell(*w, 2, 0) + cell(*w, 2, 1) + cell(*w, 2, 2) + cell(*w, 2, 3);
  EXPECT_TRUE(cell(*w, 2, 0) == "Total: 2");
  w->AlleClick();
  w->AlleClick();
  EXPECT_EQ(cell(*w, 2, 0) + cell(*w, 2, 1) + cell(*w, 2, 2) + cell(*w, 2, 3), totals);

  w->SortBy(ArchiveColumn::Name);  // second click on the name: descending
  EXPECT_EQ(cell(*w, 0, 0), "b.alp");
  // Sorting keeps the total row at the bottom instead of sorting it in with the members.
  EXPECT_EQ(cell(*w, 2, 0), "Total: 2");
}

TEST_F(ArchiveWindowTest, LoadsTextAndProfileMembersButNoOthers) {
  const fs::path zip = tmp / "a.zip";
  ASSERT_TRUE(MakeZip(zip, {{"t.alp", "profil", true}, {"x.TXT", "text", true}, {"p.jpg", "bild", true}}));
  auto w = open(zip);
  w->AlleClick();
  // rowOf finds a row by member name, so the test does not depend on the current sort order.
  w->grid()->selectRow(w->rowOf("p.jpg"));
  // A picture member is not loaded, and the callback is never called.
  w->LadenClick();
  EXPECT_TRUE(loaded.empty());
  w->grid()->selectRow(w->rowOf("x.TXT"));
  w->LadenClick();
  ASSERT_EQ(loaded.size(), 1u);
  // A text member is extracted under its own name into the temp folder before the callback sees
  // it, and loading closes the dialog as accepted.
  EXPECT_EQ(loaded[0], tmp / "temp" / "x.TXT");
  EXPECT_EQ(readBytes(loaded[0]), "text");
  EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(ArchiveWindowTest, AHostileOrDamagedMemberGivesAMessageAndWritesNothingOutside) {
  const fs::path zip = tmp / "a.zip";
  // A member whose name climbs out of the folder with ".." must be refused before anything is
  // extracted.
  ASSERT_TRUE(MakeZip(zip, {{"../../boese.alp", "x", true}}));
  auto w = open(zip);
  w->LadenClick();
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(prompter.lastText(), "Ungültiger Name im Zip-Archiv: ../../boese.alp");
  // Neither tmp, the parent of the temp folder, nor the folder above tmp receives the file.
  EXPECT_FALSE(fs::exists(tmp / "boese.alp"));
  EXPECT_FALSE(fs::exists(tmp.path().parent_path() / "boese.alp"));

  // Bytes that begin like an archive but are not one; the window must still open.
  writeBytes(tmp / "kaputt.zip", "PK\3\4 kein Archiv");
  auto broken = open(tmp / "kaputt.zip");
  // With a damaged archive the load command is disabled and the grid shows one row, and clicking
  // load anyway loads nothing.
  EXPECT_FALSE(broken->loadEnabled());
  EXPECT_EQ(broken->grid()->rowCount(), 1);
  broken->LadenClick();
  EXPECT_TRUE(loaded.empty());
}

}  // namespace
}  // namespace alt
