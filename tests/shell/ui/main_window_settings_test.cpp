// The settings dialog, the page setup and printing as the main window's commands open them.
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "main_window_fixture.h"
#include "settingsui/ui/page_setup_dialog.h"
#include "settingsui/ui/settings_dialog.h"

namespace alt::testing {
namespace {

// Tests where the settings dialog, page setup and printing are started from the main window's
// commands.
class MainWindowSettings : public MainWindowFixture {
 protected:
  // Gives the settings dialog one fixed serial port and no USB devices, so its lists come from
  // these values instead of the machine.
  TFormMain& openQuiet() {
    TFormMain& w = open();
    w.setSettingsServices([] {
      settingsui::SettingsDialogServices s;
      s.serialPorts = [] { return std::vector<std::string>{"ttyS0"}; };
      s.usbDescriptions = [] { return std::vector<std::string>{}; };
      return s;
    });
    return w;
  }
};

// Finds an action by object name; returns null when there is none, which the ASSERT_TRUE checks
// below catch.
QAction* Command(TFormMain& w, const char* name) { return w.findChild<QAction*>(name); }

// The settings dialog opens on the graphics page. Typed values are applied only on OK.
TEST_F(MainWindowSettings, GrundeinstellungenAppliesTheDialogOnOk) {
  TFormMain& w = openQuiet();
  ASSERT_TRUE(Command(w, "Grundeinstellungen1"));
  ASSERT_TRUE(Command(w, "Seiteneinrichtung1"));
  ASSERT_TRUE(Command(w, "Drucken1"));
  int opened = 0;
  w.setDialogHook([&](QDialog& d) {
    auto& dlg = dynamic_cast<settingsui::TFormPagesDlg&>(d);
    ++opened;
    EXPECT_EQ(dlg.currentPage(), settingsui::kPageGraphics);
    dlg.setFieldText("Pbreite", "3000");
    // Leaving the width field clamps it: 3000 typed becomes the 2500 stored below.
    dlg.leaveField("Pbreite");
    // SF is entered as a percentage, so 25 becomes 0.25.
    dlg.setFieldText("SF", "25");
    dlg.OKClick();
  });
  w.Grundeinstellungen1Click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(ws.options.Pbreite, 2500);
  EXPECT_DOUBLE_EQ(ws.options.SF, 0.25);
  // The new width reaches the pixel status field and the stretch box right after OK.
  EXPECT_EQ(w.statusText(2), "Pixel: 2500*600");
  EXPECT_EQ(w.stretchBoxText(), "25");
}

// The key command opens the same dialog on its colour page; cancelling leaves the options
// untouched.
TEST_F(MainWindowSettings, CtrlShiftFOpensTheColourPage) {
  TFormMain& w = openQuiet();
  int page = -1;
  w.setDialogHook([&](QDialog& d) {
    auto& dlg = dynamic_cast<settingsui::TFormPagesDlg&>(d);
    page = dlg.currentPage();
    dlg.AbbruchClick();
  });
  w.runKeyCommand(KeyCommandId::SettingsColours);
  EXPECT_EQ(page, settingsui::kPageColours);
}

TEST_F(MainWindowSettings, PageSetupSetsThePrintFrameAndDruckenPrintsItToOnePdfPage) {
  TFormMain& w = openQuiet();
  ASSERT_TRUE(w.loadFrom(writeTour("Druck.alp", 40), false));
  QTemporaryDir dir;
  const QString pdf = dir.filePath("druck.pdf");
  QPrinter& printer = w.printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  printer.setPageSize(QPageSize(QSizeF(210, 300), QPageSize::Millimeter));
  w.setDialogHook([&](QDialog& d) {
    auto& dlg = dynamic_cast<settingsui::TFormSeitensetup&>(d);
    // For a 210 × 300 mm page the dialog lists the long side first, as "30 x 21 cm".
    EXPECT_EQ(dlg.labelText("Papiermasse"), "30 x 21 cm");
    dlg.setWholePage(true);
    dlg.OKClick();
  });
  w.Seiteneinrichtung1Click();
  // Whole page leaves 1 cm on each side of 30 × 21 cm, giving top 1, left 1, height 28, width 19.
  EXPECT_EQ(ws.options.PrintSettings, (std::array<double, 4>{1, 1, 28, 19}));
  w.Drucken1Click();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Pages"), 1);
  // "/Type /Page" also matches inside "/Type /Pages", so subtracting the single Pages entry leaves
  // the page count.
  EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 1);
  // The chart picture is placed as an image on the page.
  EXPECT_TRUE(bytes.contains("/Subtype /Image"));
}

}  // namespace
}  // namespace alt::testing
