// Files and the main window: load, save, save as, the save-changes question, dropped and pasted
// files, the recent list, concatenation, F7 and screenshots.
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include "main_window_fixture.h"
#include "model/read_list.h"
#include "shell/concat_commands.h"
#include "shell/profile_commands_messages.h"
#include "shell/ui/chart_view.h"

namespace alt {
namespace {

using testing::KeyClick;
using testing::MainWindowFixture;
namespace fs = std::filesystem;

// Adds a drop helper that sends file URLs to the window, and a fingerprint of the loaded tour.
class MainWindowFiles : public MainWindowFixture {
 protected:
  // Sends a drag-enter and then a drop with the same data at (100, 100). The data is deleted after
  // both events, so nothing may hold it past the drop.
  void drop(const std::vector<fs::path>& files) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const fs::path& f : files) urls << QUrl::fromLocalFile(QString::fromStdString(f.string()));
    data->setUrls(urls);
    // The drop goes to the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QDropEvent event(QPointF(100, 100), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &event);
    delete data;
  }
  // The first altitude value serves as a cheap check that the loaded tour was not replaced.
  int firstAltitude() const { return ws.profile.series.Altitude[0]; }
};

TEST_F(MainWindowFiles, LoadSaveAndSaveAsWithTheOverwriteQuestion) {
  open();
  const fs::path tour = writeTour("Runde.alp", 120);
  prompter.fileAnswers = {tour.string()};
  window->DateiLaden1Click();
  ASSERT_TRUE(ws.options.Loaded) << prompter.lastText();
  EXPECT_EQ(window->windowTitle(), "Runde.alp - Altimara");
  EXPECT_EQ(window->statusText(0), " Punkte: 120");
  // Each loaded file goes to the front of the recent list.
  EXPECT_EQ(window->recentFiles().front(), tour.string());

  // Saving over the file it came from asks first; No leads to the save dialog.
  const fs::path copy = ws.options.folders.profile / "Kopie.alp";
  // No answers the overwrite question, and the save dialog that follows is answered with the
  // copy's path.
  prompter.answers = {BtnNo};
  prompter.fileAnswers = {copy.string()};
  window->ProfilSpeichern1Click();
  EXPECT_EQ(prompter.messages.back().text, kOverwriteQuestion);
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_EQ(window->windowTitle(), "Kopie.alp - Altimara");

  // Save as onto an existing file: Abort keeps it, Yes replaces it.
  const fs::path other = writeTour("Andere.alp", 30);
  const auto sizeBefore = fs::file_size(other);
  // Abort leaves the existing file's size and the window title as they were.
  prompter.answers = {BtnAbort};
  prompter.fileAnswers = {other.string()};
  window->SpeichernUnter1Click();
  EXPECT_EQ(fs::file_size(other), sizeBefore);
  EXPECT_EQ(window->windowTitle(), "Kopie.alp - Altimara");
  prompter.answers = {BtnYes};
  prompter.fileAnswers = {other.string()};
  window->SpeichernUnter1Click();
  EXPECT_NE(fs::file_size(other), sizeBefore);
  EXPECT_EQ(window->windowTitle(), "Andere.alp - Altimara");
}

// Each answer reloads the tour and marks it changed before closing. Cancel keeps the window open,
// No closes without writing, and Yes closes after writing the file, which the write time shows.
TEST_F(MainWindowFiles, TheSaveChangesQuestionBeforeClosing) {
  open();
  const fs::path tour = writeTour("Runde.alp", 120);
  struct Case {
    MsgButton answer;
    bool closes;
    bool saved;
  };
  for (const Case& c : {Case{BtnCancel, false, false}, Case{BtnNo, true, false}, Case{BtnYes, true, true}}) {
    ASSERT_TRUE(window->loadFrom(tour, true));
    ws.options.Changed = true;
    const auto writtenBefore = fs::last_write_time(tour);
    prompter.messages.clear();
    // Yes saves over the file, which asks once more.
    prompter.answers = {c.answer, BtnYes};
    EXPECT_EQ(window->close(), c.closes) << c.answer;
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.front().text, "\rProfildaten wurden verändert!\rSpeichern unter Runde.alp?");
    EXPECT_EQ(fs::last_write_time(tour) != writtenBefore, c.saved) << c.answer;
    // A closed window is rebuilt so the next case has one to close.
    if (c.closes) {
      window.reset();
      open();
    }
  }
}

TEST_F(MainWindowFiles, DroppedFilesThatAreNoTourKeepTheCurrentTour) {
  open();
  const fs::path tour = writeTour("Runde.alp", 120);
  ASSERT_TRUE(window->loadFrom(tour, true));
  const int altitude = firstAltitude();
  const QStringList values = window->valueBarTexts();

  const fs::path damaged = ws.options.folders.profile / "Kaputt.alp";
  {
    // The damaged file is the first half of a real profile file.
    std::string bytes = BuildProfileFile(ws.profile, ProfileChart{600, 900, 1, 200, 0.1, 0, {}}, 5);
    bytes.resize(bytes.size() / 2);  // a packed stream cut short
    ASSERT_TRUE(writeFileAtomic(damaged, bytes));
  }
  const fs::path notATour = ws.options.folders.profile / "Notiz.alp";
  std::ofstream(notATour) << "Einkaufsliste\r\nBrot\r\n";
  const fs::path folder = ws.options.folders.profile / "Ordner.alp";
  fs::create_directories(folder);
  const fs::path text = ws.options.folders.profile / "liste.txt";
  std::ofstream(text) << "1;2;3\n";

  struct Case {
    fs::path file;
    std::string message;
  };
  const std::vector<Case> cases = {
      {damaged, kDamagedProfileText},
      {notATour, kUnknownFormatText},
      {folder, ""},
      {text, ""},
      {ws.options.folders.profile / "fehlt.alp", ""},
  };
  // Each bad drop shows exactly one message. The loaded tour, its name, its first altitude, the
  // value bar and the title all stay the same. For the folder, the text file and the missing file,
  // only the count of messages is checked.
  for (const Case& c : cases) {
    prompter.messages.clear();
    drop({c.file});
    ASSERT_EQ(prompter.messages.size(), 1u) << c.file;
    if (!c.message.empty()) {
      EXPECT_EQ(prompter.lastText(), c.message) << c.file;
    }
    EXPECT_TRUE(ws.options.Loaded) << c.file;
    EXPECT_EQ(ws.options.FileName, "Runde.alp") << c.file;
    EXPECT_EQ(firstAltitude(), altitude) << c.file;
    EXPECT_EQ(window->valueBarTexts(), values) << c.file;
    EXPECT_EQ(window->windowTitle(), "Runde.alp - Altimara") << c.file;
  }
}

TEST_F(MainWindowFiles, OnlyTheFirstDroppedFileIsOpenedAfterTheSaveQuestion) {
  open();
  const fs::path first = writeTour("Erste.alp", 60);
  const fs::path second = writeTour("Zweite.alp", 90);
  ASSERT_TRUE(window->loadFrom(second, true));
  ws.options.Changed = true;
  // Cancel at the save question keeps the changed tour. After No, only the first of the two
  // dropped files is opened, and it moves to the front of the recent list.
  prompter.answers = {BtnCancel};
  drop({first, second});
  EXPECT_EQ(ws.options.FileName, "Zweite.alp");
  prompter.answers = {BtnNo};
  drop({first, second});
  EXPECT_EQ(ws.options.FileName, "Erste.alp");
  EXPECT_EQ(window->statusText(0), " Punkte: 60");
  EXPECT_EQ(window->recentFiles().front(), first.string());
  EXPECT_EQ(prompter.sounds.back(), SoundEvent::Drop);
}

TEST_F(MainWindowFiles, ALongTourShowsProgressAndTheBusyCursorWhileItIsDrawn) {
  open();
  ASSERT_TRUE(window->loadFrom(writeTour("Lang.alp", 12000), true));
  // A busy depth of 0 shows that every busy cursor was released.
  EXPECT_EQ(prompter.busyDepth, 0);
  ASSERT_GE(prompter.progress.size(), 3u);
  EXPECT_EQ(prompter.progress.front(), 11999);  // the maximum: the last point
  EXPECT_EQ(prompter.progress.back(), -1);      // and the bar is hidden again
  prompter.progress.clear();
  ASSERT_TRUE(window->loadFrom(writeTour("Kurz.alp", 300), true));
  // A 300-point tour reports no progress at all, while the 12000-point tour does.
  EXPECT_TRUE(prompter.progress.empty());
}

TEST_F(MainWindowFiles, TheHistoryListLoadsAnEntryWithoutAddingItAgain) {
  open();
  const fs::path first = writeTour("Erste.alp", 60);
  const fs::path second = writeTour("Zweite.alp", 90);
  ASSERT_TRUE(window->loadFrom(first, true));
  ASSERT_TRUE(window->loadFrom(second, true));
  const std::vector<std::string> expected = {second.string(), first.string()};
  EXPECT_EQ(window->recentFiles(), expected);

  QMenu* history = window->findChild<QMenu*>("History1");
  ASSERT_NE(history, nullptr);
  // The menu is filled on aboutToShow, so the signal is emitted before its entries are searched.
  emit history->aboutToShow();
  QAction* entry = nullptr;
  for (QAction* a : history->actions())
    if (a->text() == QString::fromStdString(first.string())) entry = a;
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  EXPECT_EQ(ws.options.FileName, "Erste.alp");
  EXPECT_EQ(window->statusText(0), " Punkte: 60");
  // Loading from the history leaves the list's order unchanged; the entry is not moved to the
  // front.
  EXPECT_EQ(window->recentFiles(), expected);
}

TEST_F(MainWindowFiles, PasteOpensAFileListAndTakesPicturesAsBackground) {
  open();
  QAction* paste = action("Einfuegen1");
  QGuiApplication::clipboard()->setText("nur Text");
  // Events are processed so the clipboard change reaches the window before the paste action's
  // state is read.
  QApplication::processEvents();
  // Plain text disables the paste action; file URLs enable it.
  EXPECT_FALSE(paste->isEnabled());

  const fs::path tour = writeTour("Runde.alp", 80);
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(QString::fromStdString(tour.string()))});
  QGuiApplication::clipboard()->setMimeData(data);
  QApplication::processEvents();
  EXPECT_TRUE(paste->isEnabled());
  paste->trigger();
  EXPECT_EQ(ws.options.FileName, "Runde.alp");

  const fs::path picture = root / "Berge.JPG";
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  ASSERT_TRUE(image.save(QString::fromStdString(picture.string()), "JPG"));
  data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(QString::fromStdString(picture.string()))});
  QGuiApplication::clipboard()->setMimeData(data);
  QApplication::processEvents();
  paste->trigger();
  // A picture file, even with an upper-case extension, becomes the background and leaves the
  // loaded tour in place.
  EXPECT_EQ(ws.options.BackgroundPicture, picture.string());
  EXPECT_EQ(ws.options.FileName, "Runde.alp");
  EXPECT_EQ(prompter.sounds.back(), SoundEvent::Paste);
}

TEST_F(MainWindowFiles, ConcatenationJoinsTheToursAndMayDeleteTheAppendedFile) {
  open();
  const fs::path tour = writeTour("Teil1.alp", 100);
  ASSERT_TRUE(window->loadFrom(tour, true));
  const QString distanceBefore = window->valueBarTexts()[0];

  const fs::path second = writeTour("Teil2.alp", 50);
  prompter.fileAnswers = {second.string()};
  prompter.answers = {BtnNo};
  window->ConcatenateFiles(true);
  // 100 + 50 points give 150 points, so LastIndex is 149.
  EXPECT_EQ(ws.profile.LastIndex, 149) << prompter.lastText();
  EXPECT_TRUE(ws.options.Changed);
  EXPECT_EQ(window->statusText(0), " Punkte: 150");
  EXPECT_EQ(window->statusText(3), "Profildaten verändert");
  EXPECT_NE(window->valueBarTexts()[0], distanceBefore);
  EXPECT_EQ(prompter.lastText(), kConcatDeleteQuestion);
  // No at the delete question keeps the appended file.
  EXPECT_TRUE(fs::exists(second));

  // The next one asks to save the changes first, then whether to delete the appended file.
  prompter.fileAnswers = {second.string()};
  prompter.answers = {BtnNo, BtnYes};
  window->ConcatenateFiles(true);
  // After a second 50-point join the tour has 200 points, so LastIndex is 199.
  EXPECT_EQ(ws.profile.LastIndex, 199);
  EXPECT_FALSE(fs::exists(second));
  EXPECT_EQ(window->pageIndicatorText(), "1/1");
}

TEST_F(MainWindowFiles, F7SavesTheConcatenationFile) {
  open();
  ASSERT_TRUE(window->loadFrom(writeTour("Teil1.alp", 100), true));
  KeyClick(window.get(), Qt::Key_F7);
  // F7 writes kConcateFileName into the profile folder, and the title follows that name.
  EXPECT_TRUE(fs::exists(ws.options.folders.profile / kConcateFileName)) << prompter.lastText();
  EXPECT_EQ(window->windowTitle(), QString("%1 - Altimara").arg(kConcateFileName));
}

TEST_F(MainWindowFiles, ScreenshotsAndCopyTakeTheChartPicture) {
  open();
  ASSERT_TRUE(window->loadFrom(writeDemo(), true));
  // Each format is saved through the file dialog and must reload at the chart picture's size. Copy
  // puts an image of the same size on the clipboard.
  for (const char* format : {"BMP", "JPG", "PNG"}) {
    const fs::path target = root / (std::string("foto.") + format);
    prompter.fileAnswers = {target.string()};
    window->Bildschirmfoto(format);
    QImage saved;
    ASSERT_TRUE(saved.load(QString::fromStdString(target.string()))) << format;
    EXPECT_EQ(saved.size(), window->chart()->picture().size()) << format;
  }
  window->Kopieren1Click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), window->chart()->picture().size());
}

}  // namespace
}  // namespace alt
