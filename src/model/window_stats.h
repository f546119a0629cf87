#pragma once
// The figures of the zoom window (the part of the tour the chart shows) and the nine texts of the
// main window's value bar, exactly as the bar shows them.
#include <cstdint>
#include <string>

#include "model/options.h"
#include "model/profile_records.h"

namespace alt {

// The zoom window and the display modes it depends on; run state of the main window.
struct ZoomWindow {
  double startKm = 0;  // distance mode; after a load 0 and the distance of the last point
  double endKm = 0;
  std::int32_t startSeconds = 0;  // time-axis mode: seconds after the tour start
  std::int32_t endSeconds = 0;
  std::int32_t tourStartSeconds = 0;  // StartTime of the header as seconds since midnight
  bool timeAxis = false;
  bool zoomed = false;
  bool paged = false;
};

struct WindowFigures {
  int pointCount = 0;
  double distanceKm = 0;
  std::int32_t climb = 0;    // as shown: the header's totals on an unzoomed time axis
  std::int32_t descent = 0;
  int ridingSeconds = 0;
  double avgSpeed = 0;       // km/h; kept from the previous window when the riding time is 0
  double maxSpeed = 0;
  int avgPulse = 0;          // kept from the previous window when it holds no point
  int maxPulse = 0;

  std::string distanceText;
  std::string climbText;
  std::string descentText;
  std::string ridingTimeText;
  std::string avgSpeedText;
  std::string maxSpeedText;
  std::string avgPulseText;
  std::string maxPulseText;
  std::string rangeText;  // two lines joined by CR LF
};

// One pass over the points in index order that stops at the first point past the window.
// `previous` is what the bar shows now: the average speed and heart rate stay when the new window
// gives no figure for them.
WindowFigures WindowStats(const TProfile& profile, const TOptions& options, const ZoomWindow& zoom,
                          const WindowFigures& previous);

}  // namespace alt
