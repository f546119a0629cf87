#pragma once
// The chart forms of altimara-cli render: the comparison overlay with another profile file and its
// offset, the 3D profile and section mode, and the tour-info box, section marks and value rows
// that the main window draws with the chart.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "chart/chart_renderer.h"
#include "chart/chart_summaries.h"
#include "model/workspace.h"
#include "platform/prompter.h"

namespace alt {

inline constexpr const char* kRenderChartFormsUsage =
    "  render DATEI.alp AUS.png [--overlay VERGLEICH.alp [--offset KM]] [--3d] [--sections]\n"
    "                                    mit einer Vergleichstour (um KM nach links verschoben),\n"
    "                                    als 3D-Profil oder mit Profilsektionen zeichnen\n";

struct ChartFormArgs {
  std::string overlay;            // empty: no comparison tour
  std::optional<double> offset;   // km (s on a time axis)
  bool threeD = false;
  bool sections = false;
};

enum class FormArg { NotMine, Taken, Bad };
// Takes args[i] when it is one of the chart-form options, with its value (i moves past it).
FormArg ParseChartFormArg(const std::vector<std::string>& args, std::size_t& i, ChartFormArgs& a, std::ostream& err);
// Combinations that make no sense; false after the reason went to `err`.
bool CheckChartFormArgs(const ChartFormArgs& a, std::ostream& err);

// What one drawing needs beyond the view: the comparison series and the summaries' state.
class ChartForms {
 public:
  ChartForms();
  ~ChartForms();

  // Reads the comparison tour and sets the view's chart form; false when the comparison tour
  // cannot be read (the prompter said why).
  bool prepare(const ChartFormArgs& a, Workspace& ws, Prompter& prompter, ChartViewState& view);
  // Installs the summaries and the comparison tour into the request.
  void install(ChartRequest& request, const TOptions& options);

 private:
  std::unique_ptr<TDKP2Type> series_;
  std::optional<ComparisonTour> comparison_;
  std::unique_ptr<ChartSummaries> summaries_;
};

}  // namespace alt
