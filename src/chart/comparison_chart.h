#pragma once
// The comparison overlay: a second tour drawn in blue over the current one, moved by its offset,
// with its curves in light colours, and the comparison legend at the bottom instead of the
// tour-info box.
#include <QPainter>
#include <QPolygon>
#include <string>
#include <vector>

#include "chart/display_list.h"
#include "chart/profile_pass.h"
#include "model/profile_overlay.h"
#include "model/profile_records.h"

namespace alt {

struct ComparisonTour {
  const TDKP2Type* series = nullptr;
  int pointCount = 0;          // points 0..pointCount − 1
  // The comparison tour's position (km, or s after its own start on a time axis) at the left
  // edge of the window: the window start plus the overlay offset. Negative moves it right.
  double start = 0;
  int startSeconds = 0;        // its start clock time, seconds of the day
  std::string date;            // texts as Windows-1252 bytes
  std::string name;
  double distance = 0;         // km
  std::string fitness = "n.a.";
};

// The comparison tour of a series read beside the current profile, `start` as above.
ComparisonTour ComparisonTourOf(const TDKP2Type& series, int pointCount, const OverlayTitle& title, double start);

// x of a comparison point at `position`: round((position − start) × x scale + 50).
int ComparisonX(const ChartLayout& layout, double position, double start);

// Indexes of the comparison points drawn: from the first at or beyond the start while the part
// after the start fits into the window span; empty when the start is not below the tour's end.
struct ComparisonRange {
  int first = 0;
  int last = -1;
  bool empty() const { return last < first; }
};
ComparisonRange ComparisonRangeFor(const ComparisonTour& tour, const ChartLayout& layout);

// The comparison profile line, reduced to the pixel columns.
QPolygon ComparisonLine(const ComparisonTour& tour, const ChartLayout& layout);

DisplayList ComparisonLegendItems(const ProfilePass& pass, const ComparisonTour& tour);

// The current tour's profile line in black, one pixel wide.
void DrawOverlayCurrentLine(QPainter& painter, const ProfilePass& pass);
// The comparison tour's line and its light curves.
void DrawComparisonTour(QPainter& painter, const ProfilePass& pass, const ComparisonTour& tour);
void DrawComparisonLegend(QPainter& painter, const ProfilePass& pass, const ComparisonTour& tour);

}  // namespace alt
