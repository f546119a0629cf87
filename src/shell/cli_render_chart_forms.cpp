/*
 * Parses and applies the chart forms of render: the 3D and section flags, and a comparison overlay
 * with an optional offset. ParseChartFormArg takes one option at a time and CheckChartFormArgs
 * refuses combinations that cannot go together. After the profile loads, ChartForms::prepare reads
 * the overlay file and adjusts the view. ChartForms::install then hooks the summaries and the
 * comparison into the chart request, and the ChartForms holds the series, comparison and summaries
 * for the whole drawing.
 */
#include "shell/cli_render_chart_forms.h"

#include <algorithm>

#include "chart/chart_axes.h"
#include <cmath>
#include "platform/number_format.h"
#include "shell/profile_commands.h"

namespace alt {
namespace {

// A tour "has distances" when its fourth-last point lies beyond 0.1 km; without them the two tours
// are laid over each other in time.
bool HasDistances(const std::vector<double>& distance, int pointCount) {
  if (pointCount <= 0 || distance.empty()) return false;
  // The clamp keeps the index inside the vector: 10 points test index 6, and 2 points test index
  // 0.
  const int i = std::clamp(pointCount - 4, 0, static_cast<int>(distance.size()) - 1);
  return distance[i] > 0.1;
}

}  // namespace

FormArg ParseChartFormArg(const std::vector<std::string>& args, std::size_t& i, ChartFormArgs& a, std::ostream& err) {
  const std::string& arg = args[i];
  if (arg == "--3d") {
    a.threeD = true;
    return FormArg::Taken;
  }
  if (arg == "--sections") {
    a.sections = true;
    return FormArg::Taken;
  }
  // Anything else is not a chart-form option and is left to the caller's own parsing.
  if (arg != "--overlay" && arg != "--offset") return FormArg::NotMine;
  if (i + 1 >= args.size()) {
    err << arg << (arg == "--overlay" ? " erwartet eine Profildatei.\n" : " erwartet eine Zahl in km.\n");
    return FormArg::Bad;
  }
  const std::string& value = args[++i];
  if (arg == "--overlay") {
    a.overlay = value;
    return FormArg::Taken;
  }
  const auto km = parseDecimal(value);
  // NaN, the infinities and offsets beyond a million in either direction are refused.
  if (!km || !std::isfinite(*km) || std::abs(*km) > 1e6) {
    err << "--offset erwartet eine Zahl in km, nicht \"" << value << "\".\n";
    return FormArg::Bad;
  }
  a.offset = *km;
  return FormArg::Taken;
}

bool CheckChartFormArgs(const ChartFormArgs& a, std::ostream& err) {
  if (a.offset && a.overlay.empty()) {
    err << "--offset gilt nur mit --overlay.\n";
    return false;
  }
  if (!a.overlay.empty() && (a.threeD || a.sections)) {
    err << "--overlay zeichnet den Tourenvergleich, nicht zugleich mit --3d oder --sections.\n";
    return false;
  }
  return true;
}

ChartForms::ChartForms() = default;
ChartForms::~ChartForms() = default;

bool ChartForms::prepare(const ChartFormArgs& a, Workspace& ws, Prompter& prompter, ChartViewState& view) {
  ChartSummaryInputs inputs;
  // a freshly loaded tour is cut into sections of its distance step
  inputs.sectionGrid = ws.options.XSkala;
  // The summaries are made before the overlay test, so every successful prepare leaves them for
  // install.
  summaries_ = std::make_unique<ChartSummaries>(inputs);
  if (a.threeD) view.kind = ChartKind::ThreeD;
  if (a.sections) view.sectionMode = true;
  if (a.overlay.empty()) return true;

  series_ = std::make_unique<TDKP2Type>();
  const OverlayOutcome read = ReadOverlay(ws, prompter, a.overlay, *series_);
  if (!read.ok) return false;
  const TProfile& p = ws.profile;
  // Only when both tours have distances are they compared over km; otherwise the time-axis branch
  // below applies.
  const bool distances =
      HasDistances(p.series.Distance, p.LastIndex + 1) && HasDistances(series_->Distance, read.pointCount);
  view.kind = ChartKind::Overlay;
  // The overlay replaces 3D and section mode, which CheckChartFormArgs already kept from being
  // asked for together.
  view.sectionMode = false;
  ws.options.DPAR[2] = 0;
  // When it is not already on, the time axis is switched on and its start and end come from the
  // loaded tour's own time parameters.
  if (!distances && !view.zoom.timeAxis) {
    view.zoom.timeAxis = true;
    const TimeAxisParameters t = TimeAxisParametersFor(p, view.zoom.tourStartSeconds);
    view.zoom.startSeconds = t.startSeconds;
    view.zoom.endSeconds = t.endSeconds;
  }
  const double windowStart = view.zoom.timeAxis ? view.zoom.startSeconds : view.zoom.startKm;
  // The comparison tour starts at the window start plus the offset, in seconds on a time axis and
  // in km otherwise: a start of 5 km with --offset 2 gives 7.
  comparison_ = ComparisonTourOf(*series_, read.pointCount, read.title, windowStart + a.offset.value_or(0));
  return true;
}

void ChartForms::install(ChartRequest& request, const TOptions& options) {
  if (summaries_) summaries_->install(request.hooks, options);
  // request.comparison points into this object, so the ChartForms must outlive the drawing.
  if (comparison_) request.comparison = &*comparison_;
}

}  // namespace alt
