#pragma once
// What the main window keeps of a drawing's summaries and comparison tour between drawings: the
// ride animation reads the comparison tour of the last drawing.
#include <memory>

#include "chart/chart_summaries.h"
#include "chart/comparison_chart.h"

namespace alt {

struct MainChartForms {
  std::unique_ptr<ChartSummaries> summaries;
  ComparisonTour comparison;
};

}  // namespace alt
