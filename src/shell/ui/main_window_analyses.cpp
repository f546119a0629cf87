// The commands of the "&Analyse", "&Tools" and "&Einstellungen" menus that open the analysis
// windows on the current tour: histograms, the analysis window with its pages, sequence analysis,
// BMI and curve scaling.
#include <QDialog>
#include <QTabBar>
#include <cmath>

#include "analysis/ui/analysis_window.h"
#include "analysis/ui/bmi_dialog.h"
#include "analysis/ui/curve_scaling_dialog.h"
#include "analysis/ui/histogram_window.h"
#include "analysis/ui/sequence_window.h"
#include "chart/chart_axes.h"
#include "model/tour_length.h"
#include "model/workspace.h"
#include "shell/ui/main_window.h"

namespace alt {
namespace {

// Windows that run by themselves (traces, charts) are shown before the test hook looks at them.
void RunShown(QDialog& window, const std::function<void(QDialog&)>& hook) {
  if (!hook) {
    window.exec();
    return;
  }
  window.show();
  hook(window);
  window.close();
}

}  // namespace

void TFormMain::Histogramme1Click() {
  if (!ws_.options.Loaded) return;
  TFormHistogramme window(ws_.profile, &store_, this);
  RunShown(window, dialogHook_);
}

void TFormMain::showAnalysis(int page) {
  TFormAnalyse window(ws_.profile, ws_.options, prompter_, {}, PageClipboard::System(), this);
  // The keys D and d print on the printer the chart prints on.
  window.setPrinter([this] { return &printer(); });
  window.ShowPage(static_cast<AnalysisPage>(page));
  if (dialogHook_) {
    window.FillPages();
    dialogHook_(window);
  } else {
    window.exec();
  }
}

void TFormMain::Zwischenzeiten1Click() {
  if (ws_.options.Loaded) showAnalysis(static_cast<int>(AnalysisPage::SplitTimes));
}

void TFormMain::Standzeiten1Click() {
  if (ws_.options.Loaded) showAnalysis(static_cast<int>(AnalysisPage::Stops));
}

void TFormMain::Wegeverteilung1Click() {
  if (ws_.options.Loaded) showAnalysis(static_cast<int>(AnalysisPage::Surfaces));
}

void TFormMain::Sequenzanalyse1Click() {
  if (!ws_.options.Loaded) return;
  TFormSequenzanalyse window(ws_.profile, view_.zoom, &store_, prompter_, this);
  RunShown(window, dialogHook_);
}

void TFormMain::BMIBerechnung1Click() {
  TFormBMI window(ws_.options, prompter_, this);
  if (dialogHook_) dialogHook_(window);
  else window.exec();
}

void TFormMain::Kurvenskalierung1Click() {
  // The scales belong to the profile chart; the balance tabs have their own.
  if (!ws_.options.Loaded || tabs_->currentIndex() != 0) return;
  CurveScalingContext context;
  context.timeAxis = view_.zoom.timeAxis;
  context.sectionMode = view_.sectionMode;
  context.overlay = commands_->display().overlay;
  context.tourEnd =
      context.timeAxis
          ? std::floor(TimeAxisParametersFor(ws_.profile, view_.zoom.tourStartSeconds).endSeconds / 60.0)
          : TourLength(ws_.profile);
  TFormKurvenskalierung dialog(ws_.options, view_.zoom, context, sectionStep_,
                               [this] { applyEffects(commands_->unzoom()); }, this);
  if (dialogHook_) dialogHook_(dialog);
  else dialog.exec();
  sectionStep_ = dialog.outcome().sectionStep;
  if (dialog.result() != QDialog::Accepted) return;
  ViewEffects e;
  e.rebuildChart = true;
  e.valueBar = dialog.outcome().partial ? ValueBarShows::Window : ValueBarShows::Totals;
  applyEffects(e);
}

}  // namespace alt
