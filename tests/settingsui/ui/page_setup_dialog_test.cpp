// The page setup on a paper of 21 x 30 cm, driven through its handlers.
#include "settingsui/ui/page_setup_dialog.h"

#include <gtest/gtest.h>

#include "model/options.h"
#include "platform/scripted_prompter.h"
#include "settingsui/run_state.h"

namespace alt::settingsui {
namespace {

struct Fixture {
  TOptions options;
  SettingsRunState run;
  ScriptedPrompter prompter;
  bool landscape = false;
  std::vector<std::pair<int, int>> pictureSizes;

  std::unique_ptr<TFormSeitensetup> open() {
    PrinterAccess printer;
    // The paper answer follows the landscape flag, and setOrientation flips that flag, so the
    // dialog sees the turned paper on its next query.
    printer.paper = [this] {
      PaperInfo p;
      p.widthMm = landscape ? 300 : 210;
      p.heightMm = landscape ? 210 : 300;
      p.pageWidthPx = landscape ? 3508 : 2480;
      p.pageHeightPx = landscape ? 2480 : 3508;
      p.landscape = landscape;
      return p;
    };
    printer.setOrientation = [this](bool on) { landscape = on; };
    PageSetupHost host;
    // Records every picture size the dialog hands to the host, width first.
    host.pictureSize = [this](int w, int h) { pictureSizes.emplace_back(w, h); };
    QImage chart(100, 50, QImage::Format_RGB32);
    chart.fill(Qt::red);
    // The default options carry the frame 3, 4, 9, 13 that the tests start from and that Cancel
    // leaves in place.
    return std::make_unique<TFormSeitensetup>(options, run, prompter, printer, host, chart, "Testtour");
  }
};

TEST(PageSetupDialog, WholePageThenDefaults) {
  Fixture f;
  auto dlg = f.open();
  EXPECT_EQ(dlg->labelText("Papiermasse"), "30 x 21 cm");
  EXPECT_EQ(dlg->labelText("Druckeraufloesung"), "3508 x 2480");
  EXPECT_EQ(dlg->labelText("PSF"), "PSF: 2,4");
  dlg->setWholePage(true);
  EXPECT_EQ(dlg->fieldText(FrameField::Top), "1,00");
  EXPECT_EQ(dlg->fieldText(FrameField::Left), "1,00");
  EXPECT_EQ(dlg->fieldText(FrameField::Height), "28,00");
  EXPECT_EQ(dlg->fieldText(FrameField::Width), "19,00");
  // Defaults bring back the 9 cm height and play exactly one sound through the prompter.
  dlg->DefaultwerteClick();
  EXPECT_EQ(dlg->fieldText(FrameField::Height), "9,00");
  EXPECT_EQ(f.prompter.sounds.size(), 1u);
}

TEST(PageSetupDialog, CentringAndRefusedFields) {
  Fixture f;
  auto dlg = f.open();
  dlg->setCentred(true);
  EXPECT_EQ(dlg->fieldText(FrameField::Left), "4,00");
  dlg->setCentred(false);
  EXPECT_EQ(dlg->fieldText(FrameField::Left), "4,00");
  EXPECT_EQ(dlg->fieldText(FrameField::Top), "3,00");
  // Top 0,5 is refused, and height 27 would end at 3 + 27 = 30, past the 29 cm limit, so each
  // field shows its old text again.
  dlg->editField(FrameField::Top, "0,5");
  EXPECT_EQ(dlg->fieldText(FrameField::Top), "3,00");
  dlg->editField(FrameField::Height, "27");
  EXPECT_EQ(dlg->fieldText(FrameField::Height), "9,00");
  dlg->editField(FrameField::Height, "10");
  // Height 10 gives about 56,7 × 10 ≈ 567 recommended pixels, while the width stays 737.
  EXPECT_EQ(dlg->labelText("EmpfBildgroesse"), "737 x 567");
  dlg->OKClick();
  // OK writes the frame as it stands, after the refused edits, into PrintSettings.
  EXPECT_EQ(f.options.PrintSettings, (std::array<double, 4>{3, 4, 10, 13}));
}

TEST(PageSetupDialog, LandscapeShrinksTheHeight) {
  Fixture f;
  f.options.PrintSettings = {3, 4, 20, 13};
  auto dlg = f.open();
  dlg->setLandscape(true);
  EXPECT_TRUE(f.landscape);
  EXPECT_EQ(dlg->labelText("Papiermasse"), "21 x 30 cm");
  EXPECT_EQ(dlg->fieldText(FrameField::Height), "17,00");
}

TEST(PageSetupDialog, PictureSizeIsClampedToTheChartRange) {
  Fixture f;
  auto dlg = f.open();
  dlg->setWholePage(true);
  dlg->BildgroesseAnpassenClick();
  // The 28 cm whole-page height would need 1587 pixels, so the stored height is clamped to 1500
  // while the width 1077 is kept. The same size is handed to the host.
  EXPECT_EQ(f.options.Phoehe, 1500);
  EXPECT_EQ(f.options.Pbreite, 1077);
  EXPECT_EQ(f.pictureSizes, (std::vector<std::pair<int, int>>{{1077, 1500}}));
  // Cancel leaves the frame of the run alone.
  dlg->reject();
  EXPECT_EQ(f.options.PrintSettings, (std::array<double, 4>{3, 4, 9, 13}));
}

TEST(PageSetupDialog, PreviewShowsPageShadowAndChart) {
  Fixture f;
  auto dlg = f.open();
  const QImage& p = dlg->preview();
  ASSERT_EQ(p.size(), QSize(108, 154));
  EXPECT_EQ(p.pixelColor(1, 1), QColor(Qt::white));
  // The bottom-right pixel lies in the grey shadow drawn beside the page.
  EXPECT_EQ(p.pixelColor(p.width() - 1, p.height() - 1), QColor(Qt::gray));
  // Inside the frame 20..85 x 15..60 the chart shows, outside the page is white.
  EXPECT_EQ(p.pixelColor(50, 40), QColor(Qt::red));
  EXPECT_EQ(p.pixelColor(50, 80), QColor(Qt::white));
  EXPECT_EQ(p.pixelColor(10, 40), QColor(Qt::white));
}

}  // namespace
}  // namespace alt::settingsui
