// What the main window adds to each drawing of the chart: the tour-info box with the totals of
// the part shown, the section marks, the value rows and the comparison tour of the overlay.
#include "chart/chart_summaries.h"
#include "chart/comparison_chart.h"
#include "model/workspace.h"
#include "shell/ui/main_chart_forms.h"
#include "shell/ui/main_window.h"

namespace alt {

void TFormMain::installChartForms(ChartRequest& request) {
  if (!chartForms_) chartForms_ = std::make_shared<MainChartForms>();
  ChartSummaryInputs inputs;
  const ZoomWindow& zoom = view_.zoom;
  inputs.part.partial = zoom.zoomed || zoom.paged;
  if (inputs.part.partial) {
    inputs.part.totals = WindowStats(ws_.profile, ws_.options, zoom, figures_);
    inputs.part.avgPulse = std::to_string(inputs.part.totals.avgPulse);
    inputs.part.maxPulse = std::to_string(inputs.part.totals.maxPulse);
  }
  inputs.sectionGrid = sectionStep_;
  chartForms_->summaries = std::make_unique<ChartSummaries>(inputs);
  chartForms_->summaries->install(request.hooks, ws_.options);
  const ViewDisplay& d = commands_->display();
  if (d.overlay && commands_->overlaySeries()) {
    chartForms_->comparison =
        ComparisonTourOf(*commands_->overlaySeries(), d.overlayPointCount, d.overlayTitle, d.overlayStart);
    request.comparison = &chartForms_->comparison;
  }
}

}  // namespace alt
