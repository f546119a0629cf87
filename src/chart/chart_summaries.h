#pragma once
// Fills the chart's summary hooks: the tour-info box, the section marks and the two value rows.
// The main window and the command-line tool install them; a chart drawn without them has none of
// these elements.
#include "chart/chart_renderer.h"
#include "chart/tour_info_box.h"
#include "chart/value_rows.h"

namespace alt {

struct ChartSummaryInputs {
  PartialView part;          // the part of the tour shown and its totals
  double sectionGrid = 1;    // km per section in section mode
};

// Holds the state of one drawing's summaries; it must outlive the drawings it is installed into.
class ChartSummaries {
 public:
  explicit ChartSummaries(ChartSummaryInputs inputs) : inputs_(std::move(inputs)) {}
  ChartSummaries(const ChartSummaries&) = delete;
  ChartSummaries& operator=(const ChartSummaries&) = delete;

  void install(ChartHooks& hooks, const TOptions& options);

  // The climb texts of the last box drawn ("123 m"), for the main window's climb labels.
  const QString& climbLabel() const { return climbLabel_; }
  const QString& descentLabel() const { return descentLabel_; }

 private:
  ChartSummaryInputs inputs_;
  std::optional<ValueRowTracker> rows_;
  QString climbLabel_, descentLabel_;
};

}  // namespace alt
