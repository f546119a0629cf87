#pragma once
// The profile chart of the current tour, drawn into a new image: background, zone bands, the
// filled profile coloured by road surface, axes, point comments, curves, symbols, legend and
// percent labels. Touches no window: status texts come back in the result, progress goes to a
// callback, and the finished image is handed to whoever presents it.
#include <QImage>
#include <functional>

#include "chart/chart_footer.h"
#include "chart/comparison_chart.h"
#include "chart/chart_view_state.h"
#include "chart/profile_pass.h"
#include "chart/profile_surfaces.h"
#include "model/options.h"
#include "model/profile_records.h"

class QPainter;

namespace alt {

// Steps that belong to the summaries of the chart (tour-info box, section labels, value rows);
// each is called at its place in the drawing order when set.
struct ChartHooks {
  std::function<void(QPainter&, const ProfilePass&)> valueRowHeaders;  // before the surface pass
  std::function<void(QPainter&, const ProfilePass&, int index)> valueRowPoint;  // each drawn point
  std::function<void(QPainter&, const ProfilePass&)> sections;         // section mode, after the axes
  std::function<void(QPainter&, const ProfilePass&)> tourInfoBox;      // before the legend
};

struct ChartRequest {
  ChartRequest(const TProfile& p, const TOptions& o, const ChartViewState& v) : profile(p), options(o), view(v) {}

  const TProfile& profile;
  const TOptions& options;
  const ChartViewState& view;
  // The background picture as the main window prepared it; null or empty for none.
  const QImage* backgroundPicture = nullptr;
  // A display of 256 colours or fewer: gradient backgrounds become white, and a gradient or
  // texture fill switches the background picture off.
  bool lowColourDisplay = false;
  // Told the index of every point of the first pass (the calling window's progress bar).
  std::function<void(int index)> progress;
  ChartHooks hooks;
  // The second tour of the comparison overlay; without it the overlay shows the current tour alone.
  const ComparisonTour* comparison = nullptr;
};

struct ChartDrawing {
  QImage image;                 // null when the drawing failed
  ChartStatusTexts status;      // "Punkte: ...", " HRM-Intervall: ... sek"
  bool hasPoints = false;       // some point lies in the window
  // First and last drawn points, for the tour-info box.
  double firstDistance = 0, lastDistance = 0;
  std::int32_t firstAltitude = 0, lastAltitude = 0;

  bool ok() const { return !image.isNull(); }
};

// Pictures larger than this on either side are refused rather than allocated.
inline constexpr int kMaxChartSide = 16384;

// Draws the chart the view asks for: the flat chart over distance or time, the comparison overlay
// or the 3D chart. A failure gives a drawing without image.
ChartDrawing RenderChart(const ChartRequest& request);

// Hands a finished drawing to the window that shows it; a failed drawing is not handed over, so
// the previous chart stays on screen.
using ChartPresenter = std::function<void(const QImage&)>;
bool PresentChart(const ChartDrawing& drawing, const ChartPresenter& present);

// RenderChart, then PresentChart.
ChartDrawing DrawProfileChart(const ChartRequest& request, const ChartPresenter& present);

}  // namespace alt
