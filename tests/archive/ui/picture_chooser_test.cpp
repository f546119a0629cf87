// The picture chooser driven through its handlers: opening on a folder, the bitmap rule of the
// modes, storing a map picture, unlinking, drops, the full view, scanning, the editor and the
// folder history.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "archive/scanner.h"
#include "archive/ui/picture_chooser.h"
#include "model/user_store_fixtures.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Writes a solid picture of the given size and format, creating its folder first; the fatal
// assertion in this void helper ends only the helper, not the calling test.
void picture(const fs::path& file, int w, int h, const char* format) {
  fs::create_directories(file.parent_path());
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(qRgb(10, 120, 200));
  ASSERT_TRUE(image.save(QString::fromStdString(file.string()), format));
}

// The start folder and the pictures folder are both tmp/pics; the history file and the map target
// lie under tmp, and the map target's folder is not created here.
struct ChooserFixture {
  explicit ChooserFixture(PictureChooserMode mode) {
    setup.mode = mode;
    setup.folder = tmp / "pics";
    setup.personal = tmp / "personal";
    setup.pictures = tmp / "pics";
    setup.historyFile = tmp / "Altimara.his";
    setup.mapTarget = tmp / "data" / "mappic" / "MSee.jpg";
    fs::create_directories(setup.folder);
  }
  // Each call builds a new chooser on the same setup and prompter, so a later chooser sees what an
  // earlier one stored, such as the history and the window size.
  std::unique_ptr<TFormPicchoser> open() { return std::make_unique<TFormPicchoser>(setup, prompter); }
  TempFolder tmp;
  PictureChooserSetup setup;
  ScriptedPrompter prompter;
};

TEST(PictureChooser, MapModeStoresTheChosenPictureAsTheMapFile) {
  ChooserFixture f(PictureChooserMode::Map);
  picture(f.setup.folder / "Alpen.jpg", 40, 30, "JPG");
  picture(f.setup.folder / "Zeichnung.bmp", 8, 8, "BMP");
  writeBytes(f.setup.mapTarget, "old map");
  auto w = f.open();
  // In map mode only the jpg is listed while the bmp is left out; the first file fills the name
  // field and its size appears in the preview title.
  EXPECT_EQ(w->listedFiles(), QStringList{"Alpen.jpg"});
  EXPECT_EQ(w->fileNameField(), "Alpen.jpg");
  EXPECT_EQ(w->previewTitle(), "Preview (40x30)");

  // OK copies the chosen file over the old map file and leaves the source file in place.
  w->OkClick();
  EXPECT_EQ(w->result(), QDialog::Accepted);
  EXPECT_EQ(readBytes(f.setup.mapTarget), readBytes(f.setup.folder / "Alpen.jpg"));
  EXPECT_TRUE(fs::exists(f.setup.folder / "Alpen.jpg"));
  // Accepting puts the current folder at the front of the history.
  ASSERT_FALSE(w->history().Folders().empty());
  EXPECT_EQ(w->history().Folders().front(), f.setup.folder.string());
  // Closing wrote the history for the next chooser.
  PictureHistory stored;
  stored.Load(f.setup.historyFile);
  EXPECT_EQ(stored.Folders(), w->history().Folders());
}

TEST(PictureChooser, FailedMapStoreIsReportedAndTheChooserStaysOpen) {
  ChooserFixture f(PictureChooserMode::Map);
  picture(f.setup.folder / "Alpen.jpg", 40, 30, "JPG");
  // A plain file where the map folder has to be makes creating that folder fail.
  writeBytes(f.tmp / "blocker", "a file where the map folder should be");
  f.setup.mapTarget = f.tmp / "blocker" / "MSee.jpg";
  auto w = f.open();
  w->OkClick();
  // The failure gives exactly one error message, the dialog is not accepted and the blocking file
  // keeps its contents.
  EXPECT_NE(w->result(), QDialog::Accepted);
  ASSERT_EQ(f.prompter.messages.size(), 1u);
  EXPECT_EQ(f.prompter.messages[0].kind, MsgKind::Error);
  EXPECT_EQ(readBytes(f.tmp / "blocker"), "a file where the map folder should be");
}

TEST(PictureChooser, NothingHappensWhileTheFieldHoldsAMask) {
  ChooserFixture f(PictureChooserMode::Map);
  auto w = f.open();
  // With no pictures the field keeps the mask, and OK then writes no map file and adds no history
  // entry.
  EXPECT_EQ(w->fileNameField(), "*.jpg");
  w->OkClick();
  EXPECT_NE(w->result(), QDialog::Accepted);
  EXPECT_FALSE(fs::exists(f.setup.mapTarget));
  EXPECT_TRUE(w->history().Folders().empty());
}

TEST(PictureChooser, BitmapsRefusedForMapAndAuthorTakenForBackground) {
  using M = PictureChooserMode;
  // Each case gives the mode, the expected name field and type filter, and whether the bmp appears
  // in the preview.
  struct Case {
    M mode;
    std::string field;
    QString filter;
    bool preview;
  };
  // Map and Author see only jpg files, so the folder holding one bmp looks empty and the field
  // keeps the mask; Background lists the bmp and selects it.
  const Case cases[] = {
      {M::Map, "*.jpg", "JPG-Dateien (*.jpg)", false},
      {M::Author, "*.jpg", "JPG-Dateien (*.jpg)", false},
      {M::Background, "Himmel.bmp", "BMP-Dateien (*.bmp)", true},
  };
  for (const Case& c : cases) {
    ChooserFixture f(c.mode);
    picture(f.setup.folder / "Himmel.bmp", 12, 9, "BMP");
    auto w = f.open();
    EXPECT_EQ(w->fileNameField(), c.field);
    EXPECT_EQ(w->typeFilter(), c.filter);
    EXPECT_EQ(w->previewPicture().isNull(), !c.preview);
    // Start and scan belong to the map mode; only backgrounds may switch the file type.
    EXPECT_EQ(w->findChild<QPushButton*>("start")->isHidden(), c.mode != M::Map);
    EXPECT_EQ(w->findChild<QPushButton*>("scan")->isHidden(), c.mode != M::Map);
    EXPECT_EQ(w->findChild<QComboBox*>("fileType")->isEnabled(), c.mode == M::Background);
    // OK accepts only where a picture was selected, and then chosenPath is the full path of that
    // file.
    w->OkClick();
    EXPECT_EQ(w->result() == QDialog::Accepted, c.preview);
    if (c.preview) EXPECT_EQ(w->chosenPath(), f.setup.folder / "Himmel.bmp");
  }
}

TEST(PictureChooser, NamedFileIsSelectedAndUnlinkAnswersNo) {
  ChooserFixture f(PictureChooserMode::Background);
  picture(f.setup.folder / "a.jpg", 4, 4, "JPG");
  picture(f.setup.folder / "b.bmp", 6, 5, "BMP");
  // A given file name selects that file and narrows the list to its type, so a.jpg is not listed.
  f.setup.fileName = "b.bmp";
  auto w = f.open();
  EXPECT_EQ(w->fileNameField(), "b.bmp");
  EXPECT_EQ(w->listedFiles(), QStringList{"b.bmp"});
  EXPECT_EQ(w->previewTitle(), "Preview (6x5)");
  // Unlink closes the dialog with kUnlink, a result of its own that differs from Accepted.
  w->UnlinkClick();
  EXPECT_EQ(w->result(), TFormPicchoser::kUnlink);
}

TEST(PictureChooser, DroppedPictureOpensItsFolderAndMask) {
  ChooserFixture f(PictureChooserMode::Background);
  picture(f.setup.folder / "a.jpg", 4, 4, "JPG");
  picture(f.tmp / "other" / "x.bmp", 7, 3, "BMP");
  picture(f.tmp / "other" / "y.jpg", 7, 3, "JPG");
  writeBytes(f.tmp / "other" / "notes.txt", "x");
  auto w = f.open();

  // A drop of two files, one of them a text file, is refused and leaves the folder unchanged.
  QMimeData refused;
  refused.setUrls({QUrl::fromLocalFile(QString::fromStdString((f.tmp / "other" / "notes.txt").string())),
                   QUrl::fromLocalFile(QString::fromStdString((f.tmp / "other" / "y.jpg").string()))});
  EXPECT_FALSE(w->TakeFiles(refused));
  EXPECT_EQ(w->folder(), f.setup.folder);

  QMimeData dropped;
  dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString((f.tmp / "other" / "x.bmp").string()))});
  // A single dropped picture moves the chooser to its folder and takes its extension as the mask,
  // so y.jpg is not listed and x.bmp is selected.
  EXPECT_TRUE(w->TakeFiles(dropped));
  EXPECT_EQ(w->folder(), f.tmp / "other");
  EXPECT_EQ(w->listedFiles(), QStringList{"x.bmp"});
  EXPECT_EQ(w->fileNameField(), "x.bmp");
  EXPECT_EQ(w->previewTitle(), "Preview (7x3)");
}

TEST(PictureChooser, FullViewShowsThePictureWithItsBorder) {
  ChooserFixture f(PictureChooserMode::Map);
  picture(f.setup.folder / "Alpen.jpg", 40, 30, "JPG");
  auto w = f.open();
  // The full view adds five pixels on every side: a 40x30 picture gives a 50x40 window.
  w->FullViewClick();
  ASSERT_NE(w->fullView(), nullptr);
  EXPECT_EQ(w->fullView()->windowTitle(), "Preview (40 x 30)");
  EXPECT_EQ(w->fullView()->size(), QSize(50, 40));
}

// Replaces the device: when it works it returns a 20x10 white picture, otherwise a message.
struct FakeScanner : Scanner {
  explicit FakeScanner(bool works) : works(works) {}
  ScanResult Acquire() override {
    ScanResult r;
    r.ok = works;
    if (works) {
      r.picture = QImage(20, 10, QImage::Format_RGB32);
      r.picture.fill(Qt::white);
    } else {
      r.message = "\rScanner nicht vorhanden";
    }
    return r;
  }
  bool works;
};

TEST(PictureChooser, ScanWritesTheMapFileOrSaysWhyNot) {
  for (bool works : {false, true}) {
    ChooserFixture f(PictureChooserMode::Map);
    // The factory is set per case, so each chooser gets a scanner that either works or fails.
    f.setup.scanner = [works] { return std::make_unique<FakeScanner>(works); };
    auto w = f.open();
    w->ScanClick();
    EXPECT_EQ(w->result() == QDialog::Accepted, works);
    // A working scan writes the map file and accepts; a failed one shows its message with an error
    // sound and writes nothing.
    EXPECT_EQ(fs::exists(f.setup.mapTarget), works);
    if (!works) {
      EXPECT_EQ(f.prompter.lastText(), "\rScanner nicht vorhanden");
      EXPECT_EQ(f.prompter.sounds, std::vector<SoundEvent>{SoundEvent::Error});
    }
  }
}

TEST(PictureChooser, EditorThatCannotStartIsReported) {
  ChooserFixture f(PictureChooserMode::Map);
  // A quoted path to a program that does not exist, so starting the editor must fail.
  f.setup.editor = "\"" + (f.tmp / "no-such-editor").string() + "\"";
  auto w = f.open();
  w->StartClick();
  EXPECT_EQ(f.prompter.lastText(), "Bildbearbeitungsprogramm konnte nicht aufgerufen werden");
}

TEST(PictureChooser, HistoryKeepsTheNewestTwentyAndLeadsToItsFolders) {
  ChooserFixture f(PictureChooserMode::Background);
  std::string lines;
  // Twenty folders old0 to old19 in CRLF lines fill the history to its limit of twenty.
  for (int i = 0; i < 20; ++i) lines += (f.tmp / ("old" + std::to_string(i))).string() + "\r\n";
  writeBytes(f.setup.historyFile, lines);
  picture(f.setup.folder / "a.jpg", 4, 4, "JPG");
  picture(f.tmp / "old3" / "c.jpg", 5, 5, "JPG");
  auto w = f.open();
  ASSERT_EQ(w->history().Folders().size(), 20u);
  // Adding the current folder puts it in front and drops old19, so the size stays 20 and old18
  // becomes the last entry.
  w->AddHistoryClick();
  ASSERT_EQ(w->history().Folders().size(), 20u);
  EXPECT_EQ(w->history().Folders().front(), f.setup.folder.string());
  EXPECT_EQ(w->history().Folders().back(), (f.tmp / "old18").string());

  // Row 4 is now "old3", which exists; "old0" (row 1) does not, and nothing changes.
  w->HistoryChosen(1);
  EXPECT_EQ(w->folder(), f.setup.folder);
  // Choosing an existing folder opens it and selects its only picture.
  w->HistoryChosen(4);
  EXPECT_EQ(w->folder(), f.tmp / "old3");
  EXPECT_EQ(w->fileNameField(), "c.jpg");

  // Clearing the history leaves no folders.
  w->ClearHistoryClick();
  EXPECT_TRUE(w->history().Folders().empty());
}

TEST(PictureChooser, PasteTakesAFileListFromTheClipboard) {
  ChooserFixture f(PictureChooserMode::Map);
  picture(f.tmp / "other" / "y.jpg", 9, 4, "JPG");
  auto w = f.open();
  // Plain text on the clipboard leaves the paste entry, the first action of the preview menu,
  // disabled.
  QApplication::clipboard()->setText("kein Dateiname");
  EXPECT_FALSE(w->CreatePreviewMenu()->actions().front()->isEnabled());
  // The clipboard takes ownership of the mime data, so it is not deleted here.
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(QString::fromStdString((f.tmp / "other" / "y.jpg").string()))});
  QApplication::clipboard()->setMimeData(data);
  const auto menu = w->CreatePreviewMenu();
  EXPECT_EQ(menu->actions().front()->text(), "Bild aus Zwischenablage einfügen");
  EXPECT_TRUE(menu->actions().front()->isEnabled());
  // Paste treats the clipboard's file list like a drop: it opens the file's folder and previews
  // the picture.
  w->PasteClick();
  EXPECT_EQ(w->folder(), f.tmp / "other");
  EXPECT_EQ(w->previewTitle(), "Preview (9x4)");
  // Clears the clipboard so later tests do not find the file list there.
  QApplication::clipboard()->clear();
}

TEST(PictureChooser, NextChooserOpensWhereTheLastOneClosed) {
  ChooserFixture f(PictureChooserMode::Background);
  auto first = f.open();
  // Closing the first chooser stores its size, and the second opens at that size while the minimum
  // stays 624x465.
  first->resize(701, 503);
  first->reject();
  auto second = f.open();
  EXPECT_EQ(second->size(), QSize(701, 503));
  EXPECT_EQ(second->minimumSize(), QSize(624, 465));
}

}  // namespace
}  // namespace alt
