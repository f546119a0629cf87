/*
 * Tests for the clipboard viewer, the profile overview of preview pictures, the scanner commands
 * and the first-steps import. Each test opens the fixture window and drives the dialog a command
 * opens through the dialog hook. It then checks the workspace options, the loaded profile or the
 * prompter's messages. The hook runs while the dialog is open, so it both reads the dialog and
 * closes it by choosing or clicking.
 */
#include <QClipboard>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>

#include "archive/ui/thumb_window.h"
#include "help/ui/first_steps_window.h"
#include "main_window_fixture.h"

namespace alt {
namespace {

using testing::MainWindowFixture;
namespace fs = std::filesystem;

class MainWindowSweep : public MainWindowFixture {};

TEST_F(MainWindowSweep, ClipboardViewerShowsTheClipboardText) {
  open();
  // The text holds an umlaut, so the viewer must show it unchanged.
  QGuiApplication::clipboard()->setText("Passhöhe 2758 m");
  QString shown;
  window->setDialogHook([&](QDialog& d) {
    if (auto* text = d.findChild<QPlainTextEdit*>()) shown = text->toPlainText();
  });
  action("ZwischenablageViewer1")->trigger();
  EXPECT_EQ(shown, "Passhöhe 2758 m");
}

// Two preview pictures are written, but only "Rundfahrt" has a profile file beside it.
TEST_F(MainWindowSweep, ProfileOverviewLoadsThePictureTheUserChooses) {
  open();
  const fs::path tour = writeTour("Rundfahrt.alp", 40);
  fs::create_directories(ws.options.folders.preview);
  QImage preview(320, 180, QImage::Format_RGB32);
  preview.fill(Qt::darkGreen);
  ASSERT_TRUE(preview.save(QString::fromStdString((ws.options.folders.preview / "Rundfahrt.jpg").string())));
  // A preview whose profile is gone cannot be chosen.
  ASSERT_TRUE(preview.save(QString::fromStdString((ws.options.folders.preview / "Verloren.jpg").string())));
  int listed = 0;
  window->setDialogHook([&](QDialog& d) {
    auto* thumbs = dynamic_cast<TFormThumb*>(&d);
    ASSERT_NE(thumbs, nullptr);
    // Both pictures are listed, including the one with no profile.
    listed = thumbs->count();
    thumbs->choose(1);  // "Verloren": stays open
    EXPECT_TRUE(thumbs->chosen().empty());
    // Choosing the preview that has a profile closes the overview and loads that tour.
    thumbs->choose(0);
  });
  window->showOverview(false);
  EXPECT_EQ(listed, 2);
  EXPECT_TRUE(ws.options.Loaded);
  // FileName holds the bare file name, without its folder.
  EXPECT_EQ(ws.options.FileName, tour.filename().string());
}

// Seeing a profile from the overview opens an entry view. Its button decides whether to overlay
// the profile or load it in place of the current tour.
TEST_F(MainWindowSweep, ProfilEinsehenInTheOverviewLoadsOrOverlaysTheProfile) {
  open();
  writeTour("Rundfahrt.alp", 40);
  ASSERT_TRUE(window->loadFrom(writeTour("Andere.alp", 30), false));
  fs::create_directories(ws.options.folders.preview);
  QImage preview(320, 180, QImage::Format_RGB32);
  preview.fill(Qt::darkGreen);
  ASSERT_TRUE(preview.save(QString::fromStdString((ws.options.folders.preview / "Rundfahrt.jpg").string())));
  // The hook reads `button` by reference, so each assignment below selects the button for the next
  // overview.
  const char* button = "";
  int views = 0;
  window->setDialogHook([&](QDialog& d) {
    // The overview itself jumps to the entry view; any other dialog is that entry view.
    if (auto* thumbs = dynamic_cast<TFormThumb*>(&d)) return thumbs->ProfilEinsehen();
    ++views;  // the entry view on the profile
    for (QPushButton* b : d.findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(button)) b->click();
  });
  button = "&Überbl.";  // the overlay: the overview closes, the current tour stays
  window->showOverview(false);
  EXPECT_EQ(views, 1);
  EXPECT_EQ(ws.options.FileName, "Andere.alp");
  EXPECT_TRUE(window->overlayOffsetShown());
  button = "&Load";
  window->showOverview(false);
  EXPECT_EQ(views, 2);
  EXPECT_EQ(ws.options.FileName, "Rundfahrt.alp");
}

// With no scanner, the scanner commands only explain why, and the background picture is left as it
// was.
TEST_F(MainWindowSweep, ScannerCommandsSayWhyThereIsNoScanner) {
  open();
  action("TwainSource1")->trigger();
  ASSERT_FALSE(prompter.messages.empty());
  EXPECT_NE(prompter.lastText().find("Scanner"), std::string::npos);
  const auto before = ws.options.BackgroundPicture;
  action("HintergrundbildEinscannen1")->trigger();
  EXPECT_EQ(ws.options.BackgroundPicture, before);
}

// The import succeeds only while the sample tour file lies in the program folder.
TEST_F(MainWindowSweep, FirstStepsAssistantImportsTheSampleTour) {
  open();
  // The sample tour lies beside the program, as the build writes it there.
  fs::copy_file(fs::path(ALTIMARA_SAMPLE_TUR), ws.options.folders.program / "Zel4.tur");
  EXPECT_TRUE(window->runFirstStepsAction(FirstStepsAction::Import));
  EXPECT_TRUE(ws.options.Loaded);
  // More than 100 points shows that the sample's data was loaded, not just its header.
  EXPECT_GT(ws.profile.LastIndex, 100);
  fs::remove(ws.options.folders.program / "Zel4.tur");
  // Once the file is removed, the same action reports failure.
  EXPECT_FALSE(window->runFirstStepsAction(FirstStepsAction::Import));
}

}  // namespace
}  // namespace alt
