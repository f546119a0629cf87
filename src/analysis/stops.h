#pragma once
// The page "Standzeiten": the tour's duration divided into riding time, pauses (standing runs of
// five minutes and more) and short stops, as a table and a pie.
#include <array>
#include <string>

#include "model/profile_records.h"

namespace alt {

// A point at this speed or slower stands.
inline constexpr double kStandingSpeed = 2.0;
// A standing run longer than this is a pause.
inline constexpr int kPauseAfterSeconds = 299;

struct StopTimes {
  long long standing = 0;   // s
  long long pauses = 0;     // s; may exceed the standing time only in damaged data
  bool notAvailable = false;  // the tour lasts more than 24 hours
  long long duration = 1;   // `TotalTime` in s, 1 when it is 0
};

StopTimes ComputeStops(const TProfile& profile);

struct StopRow {
  std::string caption;  // "Startzeit:", "Dauer:   ", ...
  std::string time;
  std::string share;    // empty where the table shows none
};

struct StopPage {
  std::array<StopRow, 7> rows;
  // The pie: riding (yellow), pauses (red) and short stops (silver) in whole percents.
  int ridingPercent = 0;
  int pausePercent = 0;
  int shortStopPercent = 0;
  std::array<std::string, 3> legend;  // "85 % (Fahrt)", "10 % (Pausen)", "5 % (Kurzstopps)"
};

inline constexpr const char* kStopDiagramTitle = "Pausenverteilung";
inline constexpr const char* kStopLegendTitle = "Legende:";
inline constexpr const char* kStopNote = "* Pausen: Standzeiten >= 5 Minuten";
inline constexpr const char* kStopCopyTitle = "FAHRT UND STANDZEITEN:";

StopPage BuildStopPage(const TProfile& profile);

}  // namespace alt
