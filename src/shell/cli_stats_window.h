#pragma once
// The distance window that `altimara-cli stats` is asked for (--from, --to in km), checked and
// brought into the tour the way the main window's zoom rectangle is.
#include <optional>
#include <string>

namespace alt {

struct KmWindowRequest {
  std::optional<double> fromKm, toKm;
};

// Why the two ends make no window, whatever the tour: an end at or before the start. A zoom
// rectangle has no direction, a command line has; swapping the ends would hide a slip of the pen.
// Empty when they may make one.
std::string KmWindowOrderError(const KmWindowRequest& request);

struct KmWindow {
  double startKm = 0;
  double endKm = 0;
  bool wholeTour = true;  // the window covers the tour from 0 to its end
  std::string error;      // set when nothing of the tour is left to show
};

// The window inside the tour from 0 to `tourEndKm` (the last point's distance). As with the zoom
// rectangle a start below 0 becomes 0 and an end beyond the tour's end becomes that end; a window
// that lies wholly before or behind the tour is refused.
KmWindow ClampKmWindow(const KmWindowRequest& request, double tourEndKm);

}  // namespace alt
