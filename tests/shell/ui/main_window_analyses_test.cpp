// The analysis windows opened from the main window's commands on a loaded tour.
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "analysis/ui/analysis_window.h"
#include "analysis/ui/histogram_chart_widget.h"
#include "analysis/ui/histogram_window.h"
#include "analysis/ui/sequence_window.h"
#include "main_window_fixture.h"

namespace alt {
namespace {

using testing::MainWindowFixture;

// Each test starts with the demo tour loaded. A failed load prints the prompter's last message.
class MainWindowAnalyses : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    open();
    ASSERT_TRUE(window->loadFrom(writeDemo(), true)) << prompter.lastText();
  }
};

TEST_F(MainWindowAnalyses, HistogramsOfTheLoadedTour) {
  QString title;
  double pulseShares = 0;
  bool pictureDrawn = false;
  // The hook receives each dialog the command opens, and the values are copied out inside it and
  // checked after trigger returns.
  window->setDialogHook([&](QDialog& d) {
    title = d.windowTitle();
    // The static_cast relies on this command opening a TFormHistogramme.
    auto& histograms = static_cast<TFormHistogramme&>(d);
    HistogramChartWidget* pulse = histograms.chartWidget(HistogramKind::Pulse);
    // The pulse histogram's values are summed as shares, which must fall above 50 and at most 100.
    for (double v : pulse->chart().values) pulseShares += v;
    pictureDrawn = !pulse->picture().isNull();
  });
  action("Histogramme1")->trigger();
  EXPECT_EQ(title, "Histogramme");
  EXPECT_GT(pulseShares, 50);  // the demo tour carries a heart rate at most points
  EXPECT_LE(pulseShares, 100.0 + 1e-9);
  EXPECT_TRUE(pictureDrawn);
  // The stored HModes string must match after the histogram window has closed.
  EXPECT_EQ(store->read("", "HModes"), "1,1,2,1,1,1");  // kept when the window closed
}

TEST_F(MainWindowAnalyses, AnalysisWindowOpensOnThePageOfItsCommand) {
  struct Case {
    const char* action;
    AnalysisPage page;
  } cases[] = {{"Intensitaetszonen1", AnalysisPage::IntensityZones},
               {"Zwischenzeiten1", AnalysisPage::SplitTimes},
               {"Standzeiten1", AnalysisPage::Stops},
               {"Wegeverteilung1", AnalysisPage::Surfaces}};
  // Each case installs a fresh hook, so the captured values come only from that command's dialog.
  for (const Case& c : cases) {
    QString title;
    AnalysisPage page{};
    int splits = -1;
    QString total;
    window->setDialogHook([&](QDialog& d) {
      title = d.windowTitle();
      auto& analysis = static_cast<TFormAnalyse&>(d);
      page = analysis.currentPage();
      splits = analysis.findChild<QTableWidget*>("splitTable")->rowCount();
      total = analysis.findChild<QLabel*>("totalTime")->text();
    });
    action(c.action)->trigger();
    EXPECT_EQ(title, "Analyse") << c.action;
    EXPECT_EQ(page, c.page) << c.action;
    EXPECT_GT(splits, 0) << c.action;  // the demo tour has commented points
    // The analysis window's total time label shows the profile header's TotalTime unchanged.
    EXPECT_EQ(total.toStdString(), ws.profile.header.TotalTime) << c.action;
  }
}

TEST_F(MainWindowAnalyses, SequenceAnalysisPlaysTheVisibleTour) {
  QString title, distance;
  bool running = false;
  window->setDialogHook([&](QDialog& d) {
    title = d.windowTitle();
    auto& sequence = static_cast<TFormSequenzanalyse&>(d);
    running = sequence.running();
    // One tick right after the start still shows "0,0 km".
    sequence.Tick();
    distance = sequence.text("distance");
  });
  action("Sequenzanalyse1")->trigger();
  EXPECT_EQ(title, "Sequenzanalyse");
  EXPECT_TRUE(running);
  EXPECT_EQ(distance, "0,0 km");
}

TEST_F(MainWindowAnalyses, BmiFromTheToolsMenu) {
  QString bmi;
  window->setDialogHook([&](QDialog& d) {
    d.findChild<QLineEdit*>("weight")->setText("70");
    d.findChild<QPushButton*>("compute")->click();
    bmi = d.findChild<QLabel*>("bmi")->text();
  });
  action("BMIBerechnung1")->trigger();
  EXPECT_EQ(bmi, "22,86");
}

TEST_F(MainWindowAnalyses, CurveScalingZoomsTheChartAndTheValueBarFollows) {
  const QStringList before = window->valueBarTexts();
  window->setDialogHook([&](QDialog& d) {
    // The pulse ceiling 180 goes into KS[0], and the window limits 10 and 30 km become the zoom
    // range.
    d.findChild<QComboBox*>("pulseHigh")->setCurrentText("180");
    d.findChild<QDoubleSpinBox*>("windowLow")->setValue(10);
    d.findChild<QDoubleSpinBox*>("windowHigh")->setValue(30);
    d.findChild<QPushButton*>("ok")->click();
  });
  action("Kurvenskalierung1")->trigger();
  EXPECT_EQ(ws.options.KS[0], 180);
  EXPECT_EQ(window->viewCommands().view().zoom.startKm, 10);
  EXPECT_EQ(window->viewCommands().view().zoom.endKm, 30);
  EXPECT_TRUE(window->viewCommands().view().zoom.zoomed);
  EXPECT_EQ(window->valueBarTexts()[0], "20,00 km");
  EXPECT_NE(window->valueBarTexts(), before);

  window->setDialogHook([&](QDialog& d) { d.findChild<QPushButton*>("unzoom")->click(); });
  // The second hook only clicks unzoom, which restores start 0 and clears the zoomed flag.
  action("Kurvenskalierung1")->trigger();  // "&Unzoom" alone: the whole tour again
  EXPECT_FALSE(window->viewCommands().view().zoom.zoomed);
  EXPECT_EQ(window->viewCommands().view().zoom.startKm, 0);
}

}  // namespace
}  // namespace alt
