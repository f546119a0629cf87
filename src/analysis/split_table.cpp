/*
 * Turns the labelled points of a profile into the split table. SplitPoints picks the points,
 * ComputeSplits derives times, distances, climbs and heart-rate recovery relative to the previous
 * split, SplitRowTexts formats one split into the thirteen cells, and BuildSplitTable adds the
 * fields above the table. StepRecovery and RecoveryText serve the recovery span control, and
 * CommentsOfRow gives the comments of a selected row and of the row before it. A figure that has
 * no time or distance to divide by becomes "nv".
 */
#include "analysis/split_table.h"

#include <algorithm>

#include "analysis/zones.h"
#include "model/time_arithmetic.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr const char* kNotAvailable = "nv";
constexpr double kGradientFromKm = 0.1;  // the gradient is shown once the split lies beyond this
constexpr double kNoTemperature = -39;   // and below: not recorded

int Last(const TProfile& p) { return std::clamp(p.LastIndex, 0, kProfileSlots - 1); }

// A tour imported without clock times has none on its first two points.
bool HasClockTimes(const TProfile& p) {
  // This is true unless both of the first two points lack a clock text; a one-point tour is judged
  // by its first point alone.
  return !(p.series.TimeText[0].empty() && (p.LastIndex < 1 || p.series.TimeText[1].empty()));
}

int StartSeconds(const TProfile& p) {
  // The header's start time is used when it can be read; otherwise the first point's clock time is
  // used.
  return ClockToSeconds(p.header.StartTime).value_or(p.series.DaySeconds[0]);
}

std::string Fixed(double value, int decimals) { return formatFixed(value, decimals); }

// The heart rate some time after split point `i`: the first later point at least `span` seconds
// on, when the tour lasts that long.
void Recovery(const TProfile& p, int i, int span, SplitFigures& f) {
  const TDKPType& s = p.series;
  const int last = Last(p);
  for (int j = i + 1; j <= last; ++j) {
    // Points closer to the split than `span` are skipped. The first point at least `span` later
    // gives the change: 150 at the split and 128 there gives −22. When no such point exists,
    // recoveryReached stays false.
    if (DurationAcrossMidnight(s.DaySeconds[i], s.DaySeconds[j]) < span) continue;
    f.recoveryReached = true;
    f.recoveryChange = static_cast<int>(s.Pulse[j]) - static_cast<int>(s.Pulse[i]);
    return;
  }
}

// "-20" when the heart rate fell by 20, "+5" when it rose, "0" when unchanged, "+-" when the tour
// ends before the span has passed.
std::string RecoveryCell(const SplitFigures& f) {
  if (!f.recoveryReached) return "+-";
  if (f.recoveryChange == 0) return "0";
  return (f.recoveryChange < 0 ? "-" : "+") + std::to_string(std::abs(f.recoveryChange));
}

std::string EndTime(const THRMGenType& h) {
  const auto start = ClockToSeconds(h.StartTime);
  const auto total = ClockToSeconds(h.TotalTime);
  if (!start || !total) return {};
  // The end time is the start plus the total time, wrapped at a day: 22:00:00 plus 3:00:00 gives
  // 3600 s after midnight. The result is empty when either time cannot be read.
  return SecondsToClock((static_cast<long long>(*start) + *total) % kSecondsPerDay);
}

}  // namespace

const std::array<std::string, kSplitColumns> kSplitHeaders{
    "Nr.", "       Zeit", "Rundenzeit", "      HF", "EHP", "km/h", "       km/h",
    "km",  "       km",   "Höhe",       "m/h",      "      %", "°C"};

std::vector<int> SplitPoints(const TProfile& p) {
  std::vector<int> points;
  const int last = Last(p);
  // Points are taken in order and the loop stops at kMaxSplits, so labels past the 200th are
  // ignored. Point 0 is never a split.
  for (int i = 1; i <= last && static_cast<int>(points.size()) < kMaxSplits; ++i) {
    if (p.series.PointLabel[i].size() > 1) points.push_back(i);
  }
  return points;
}

std::vector<SplitFigures> ComputeSplits(const TProfile& p, int recoverySeconds) {
  const TDKPType& s = p.series;
  const bool times = HasClockTimes(p);
  const int start = StartSeconds(p);
  // The previous split of the first one is the tour start.
  long long previousSince = 0;
  double previousKm = 0;
  // Starting from the first point's altitude makes the first split's climb count from the tour
  // start.
  long long previousAltitude = s.Altitude[0];
  const std::vector<int> points = SplitPoints(p);
  std::vector<SplitFigures> splits(points.size());
  for (std::size_t k = 0; k < points.size(); ++k) {
    const int i = points[k];
    SplitFigures& f = splits[k];
    f.point = i;
    f.times = times;
    // Without clock times, `since` is 0 for every split, so every lap is 0 as well.
    f.since = times ? DurationAcrossMidnight(start, s.DaySeconds[i]) : 0;
    f.lap = f.since - previousSince;
    if (f.lap < 0) f.lap += kSecondsPerDay;  // a tour of more than a day starts its count again
    f.pulse = s.Pulse[i];
    Recovery(p, i, recoverySeconds, f);
    f.km = s.Distance[i];
    f.lapKm = f.km - previousKm;
    f.altitude = s.Altitude[i];
    // A descent gives a negative climb.
    f.climb = s.Altitude[i] - previousAltitude;
    f.temperature = s.Temperature[i];

    previousSince = f.since;
    previousKm = f.km;
    previousAltitude = s.Altitude[i];
  }
  return splits;
}

SplitRow SplitRowTexts(const SplitFigures& f, int number) {
  SplitRow row;
  row.point = f.point;
  auto& c = row.cells;
  const bool times = f.times;
  c[0] = std::to_string(number);
  c[1] = SecondsToClock(f.since);
  c[2] = SecondsToClock(times ? f.lap : 0);
  c[3] = std::to_string(f.pulse);
  c[4] = RecoveryCell(f);
  // Two splits at the same clock time, or one at the start time, have no time to divide by.
  c[5] = times && f.lap > 0 ? Fixed(f.lapKm * 3600 / f.lap, 2) : kNotAvailable;
  c[6] = times && f.since > 0 ? Fixed(f.km * 3600 / f.since, 2) : kNotAvailable;
  c[7] = Fixed(f.lapKm, 2);
  c[8] = Fixed(f.km, 2);
  c[9] = std::to_string(f.altitude);
  // Climb rate in m/h: 150 m over a 900 s lap gives 150 · 3600 / 900 = 600.0. The cell is empty
  // for a tour without clock times.
  c[10] = !times ? "" : f.lap > 0 ? Fixed(f.climb * 3600.0 / f.lap, 1) : kNotAvailable;
  // Gradient in percent: a 30 m climb over a 0.5 km lap gives 30 · 100 / 500 = 6.0. For a split
  // within the first 0.1 km the cell stays empty.
  if (f.km > kGradientFromKm) c[11] = f.lapKm > 0 ? Fixed(f.climb * 100 / (f.lapKm * 1000), 1) : kNotAvailable;
  // A temperature of −39 or lower counts as not recorded.
  c[12] = times && f.temperature > kNoTemperature ? Fixed(f.temperature, 1) : kNotAvailable;
  return row;
}

SplitTable BuildSplitTable(const TProfile& p, int recoverySeconds) {
  const TDKPType& s = p.series;
  SplitTable t;
  t.startTime = ShownDuration(p.header.StartTime);
  t.endTime = EndTime(p.header);
  t.totalTime = p.header.TotalTime;
  t.startAltitude = std::to_string(s.Altitude[0]) + " m";
  t.recovery = RecoveryText(recoverySeconds);
  const std::vector<SplitFigures> splits = ComputeSplits(p, recoverySeconds);
  t.rows.reserve(splits.size());
  // Rows are numbered from 1 in split order.
  for (std::size_t k = 0; k < splits.size(); ++k) t.rows.push_back(SplitRowTexts(splits[k], static_cast<int>(k) + 1));
  t.splitCount = static_cast<int>(t.rows.size());
  return t;
}

// Examples: 0:59 + 1 gives 1:00 (60). 5:59 + 1 passes 5 minutes and wraps to 0:00. 0:00 − 1 gives
// 59 seconds and −1 minutes, which wraps to 5:59 (359).
int StepRecovery(int seconds, int delta) {
  int minutes = seconds / 60;
  int rest = seconds % 60 + delta;
  if (rest > 59) {
    rest = 0;
    ++minutes;
  } else if (rest < 0) {
    rest = 59;
    --minutes;
  }
  if (minutes > 5) minutes = 0;
  if (minutes < 0) minutes = 5;
  return minutes * 60 + rest;
}

std::string RecoveryText(int seconds) {
  const int rest = seconds % 60;
  // Seconds are padded to two digits, so 65 gives "1:05".
  return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

SplitComments CommentsOfRow(const TProfile& p, const SplitTable& table, int row) {
  SplitComments c;
  // A row outside the table gives two empty comments.
  if (row < 0 || row >= static_cast<int>(table.rows.size())) return c;
  auto comment = [&p](int point, std::string heading) {
    SplitComment side;
    side.heading = std::move(heading);
    const std::string& label = p.series.PointLabel[point];
    // A label starting with ';' is shown in italics, without the ';'.
    side.italic = !label.empty() && label.front() == ';';
    side.text = side.italic ? label.substr(1) : label;
    return side;
  };
  const int n = row + 1;
  // The first row has no previous split, so the left side shows only the start-time heading and no
  // text.
  if (row == 0) c.left.heading = "Startort: (" + p.header.StartTime + ")";
  else c.left = comment(table.rows[row - 1].point, "Kommentar Nr.: " + std::to_string(n - 1));
  c.right = comment(table.rows[row].point, "Nr.: " + std::to_string(n));
  return c;
}

}  // namespace alt
