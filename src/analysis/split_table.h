#pragma once
// The page "Zwischenzeiten" of the analysis window: a split for every point with a comment, with
// lap time, lap and average speed, climb rate, gradient and the heart-rate recovery after it.
// Every figure is a text as the table shows it; "nv" stands where a figure cannot be had.
#include <array>
#include <string>
#include <vector>

#include "model/profile_records.h"

namespace alt {

inline constexpr int kSplitColumns = 13;
inline constexpr int kMaxSplits = 200;
// The recovery span "Erholungszeit" starts at one minute.
inline constexpr int kDefaultRecoverySeconds = 60;
inline constexpr int kMaxRecoverySeconds = 5 * 60 + 59;

// Column headers as the table stores them, blanks included.
extern const std::array<std::string, kSplitColumns> kSplitHeaders;

struct SplitRow {
  int point = 0;                                  // index of the split's point
  std::array<std::string, kSplitColumns> cells;   // "Nr.", "Zeit", ... "°C"
};

struct SplitTable {
  // The fields above the table.
  std::string startTime;     // "Startzeit::"
  std::string endTime;       // "Endzeit:"
  std::string totalTime;     // "Gesamtfahrzeit:"
  std::string startAltitude; // "Ausgangshöhe:", e.g. "420 m"
  int splitCount = 0;        // "Zwischenzeiten:"
  std::string recovery;      // "Erholungszeit:", minutes and seconds "1:00"
  std::vector<SplitRow> rows;
};

// Splits are the points 1..LastIndex whose label has more than one character, at most 200.
std::vector<int> SplitPoints(const TProfile& profile);

// The figures of one split before they become texts: the table is computed once per profile and
// recovery span, and its texts only when a person or a file asks for them.
struct SplitFigures {
  int point = 0;
  bool times = false;          // the tour has clock times
  long long since = 0;         // s since the tour start
  long long lap = 0;           // s since the previous split
  int pulse = 0;
  bool recoveryReached = false;  // a later point lies the recovery span after the split
  int recoveryChange = 0;      // its heart rate minus the split's
  double km = 0;
  double lapKm = 0;
  int altitude = 0;
  long long climb = 0;         // m since the previous split
  double temperature = 0;
};

std::vector<SplitFigures> ComputeSplits(const TProfile& profile, int recoverySeconds = kDefaultRecoverySeconds);
// The row texts of split number `number` (1-based).
SplitRow SplitRowTexts(const SplitFigures& split, int number);

// `recoverySeconds` is the span after which the heart-rate recovery is read.
SplitTable BuildSplitTable(const TProfile& profile, int recoverySeconds = kDefaultRecoverySeconds);

// "Erholungszeit:" stepped by one second: past 59 seconds a minute is added, below 0 one taken,
// the minutes wrapping from 5 to 0 and from 0 to 5.
int StepRecovery(int seconds, int delta);
std::string RecoveryText(int seconds);

// The comments of split n − 1 and split n that the page shows when row n is selected.
struct SplitComment {
  std::string heading;  // "Kommentar Nr.: 2" / "Nr.: 3", or "Startort: (10:00:00)"
  std::string text;     // Windows-1252, without a leading ";"
  bool italic = false;  // the comment began with ";" (a hidden label)
};
struct SplitComments {
  SplitComment left, right;
};
SplitComments CommentsOfRow(const TProfile& profile, const SplitTable& table, int row);

}  // namespace alt
