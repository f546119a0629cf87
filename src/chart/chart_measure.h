#pragma once
// The measuring line dragged with Ctrl over the profile chart: the readings while it is drawn,
// the stretch handed to the climbing-power window on release, and the percent marker that
// window may ask for.
#include <string>

#include "analysis/climb_stretch.h"
#include "chart/chart_hit_test.h"

namespace alt {

inline constexpr char kReversedMarkerText[] =
    "Bei invertiert dargestellten Profilen können die Prozentwerte nicht gesetzt werden!";

struct MeasureStart {
  int x = 0, y = 0;
  double position = 0;  // held to the tour's first and last point
  int altitude = 0;     // the point's altitude (distance axis) or the altitude under y (time axis)
};

struct MeasureReading {
  int x = 0, y = 0;
  double position = 0;  // held to the tour's first and last point
  int point = 0;
  int altitude = 0;     // altitude of the point at the position
  std::string kmField;  // "1,00 km / 60 hm / 6,0 %" or "12 min / 60 hm"
};

MeasureStart MeasureStartAt(const ChartHitTest& hit, int x, int y);
MeasureReading MeasureAt(const ChartHitTest& hit, const MeasureStart& start, int x, int y);

// The stretch from the smaller to the larger position, each with its own altitude; on a time
// axis the points' distances stand for the positions.
ClimbStretch MeasuredStretch(const ChartHitTest& hit, const MeasureStart& start, const MeasureReading& end);

// The climbing-power window opens only while a percent marker can still be added.
bool MeasureDialogAllowed(const TProfile& profile);

enum class MarkerRefusal { None, Reversed, Full, NoPoint };

struct PercentMarkerPlace {
  MarkerRefusal refusal = MarkerRefusal::None;
  double position = 0;  // km, the middle of the stretch
  int height = 0;       // m, so that the label sits 12 pixels above the middle of the line
  std::string text;     // the window's gradient + " %"
};

// Where the percent marker asked for after a measuring line goes.
PercentMarkerPlace PercentMarkerFor(const ChartHitTest& hit, const ClimbStretch& stretch, int pressY, int releaseY,
                                    const std::string& text, bool reversed);

}  // namespace alt
