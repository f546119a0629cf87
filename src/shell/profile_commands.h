#pragma once
// The commands on profile files: load, save, save as, overlay, concatenate, and reading only the
// notes. They work on the workspace's records in place and talk to the person through the
// Prompter; what the main window has to change afterwards (axis mode, enabled commands, zoom)
// comes back as plain values that the window applies.
#include <filesystem>
#include <string>
#include <vector>

#include "model/profile_file.h"
#include "model/profile_overlay.h"
#include "model/workspace.h"
#include "platform/prompter.h"

namespace alt {

// What the main window does after a load.
struct LoadProfileResult {
  bool attempted = false;  // false when the open dialog was cancelled: nothing changed
  bool loaded = false;
  // How the reader judged the file; only meaningful when the file was there to be read.
  ProfileReadStatus status = ProfileReadStatus::Damaged;
  std::string detail;  // where a damaged file is damaged

  int stretchBoxValue = 0;       // the vertical stretch box: SF × 100
  double rememberedXSkala = 0;   // the x-axis step to restore on unzoom
  double rememberedSF = 0;       // the stretch to restore
  int tourStartSeconds = 0;      // StartTime as seconds since midnight
  double endDistance = 0;        // distance of the second-to-last point, for the time-axis test
  bool timeAxis = false;         // show the profile over time instead of distance
  bool timeSwitchEnabled = true;  // the time/distance switch
  bool sectionModeEnabled = true;
  bool computeTimeAxisParameters = false;
  bool tvEnabled = true;         // "TV-Bericht" and "&TV-Übertragung"
  double zoomStartKm = 0;
  double zoomEndKm = 0;
  int progressMaximum = 0;
  std::string statusText;        // "Pixel: " + width + "*" + height
  std::filesystem::path background;  // the picture to show behind the chart, empty for none
  bool fitPictureToChartArea = false;
  bool pulseCurveOff = false;
  bool markerCommandsEnabled = false;
  bool mapCommandsEnabled = false;
  std::string recentPath;        // goes into the recent-files list when not empty
};

// With `fromPath` false the open dialog chooses the file, else `path` is read. A failed load
// leaves the profile cleared and not loaded.
LoadProfileResult LoadProfile(Workspace& ws, Prompter& prompter, bool fromPath, bool addToRecent,
                              const std::filesystem::path& path = {});

// Writes the current profile to its file, asking before an existing file is replaced. The file is
// replaced in one step: a failed save leaves the old file as it was and the changed state on.
// True when the file was written.
bool SaveProfile(Workspace& ws, Prompter& prompter);
// The save dialog, then SaveProfile to the chosen file.
bool SaveProfileAs(Workspace& ws, Prompter& prompter);

// The source code a saved file carries: where the data came from. A profile loaded from a file
// keeps the code stored in it rather than "profile file".
std::uint8_t SourceCodeToStore(const TOptions& options);
ProfileChart ChartOf(const TOptions& options);

struct OverlayOutcome {
  bool ok = false;
  int pointCount = 0;  // overlay points 0..pointCount − 1
  OverlayTitle title;
};

// Reads a second profile beside the current one into `overlay` (left as it was on failure), with
// its power estimated. The current profile is not touched and stays loaded whatever happens.
OverlayOutcome ReadOverlay(Workspace& ws, Prompter& prompter, const std::filesystem::path& path, TDKP2Type& overlay);

struct ConcatOutcome {
  bool ok = false;
  bool pulseCurveOff = false;  // no point of the joined tour has a heart rate
};

// Appends the profile in `path` to the current one and recomputes the totals; the caller unzooms
// and marks the profile changed. On failure the current profile is left as it was.
ConcatOutcome ConcatenateProfile(Workspace& ws, Prompter& prompter, const std::filesystem::path& path);

// The notes of the profile file `fileName` in the profile folder. False when there is no such
// file; a damaged file gives the lines found before the damage.
bool ReadProfileNotes(const TOptions& options, const std::string& fileName, std::vector<std::string>& lines);

}  // namespace alt
