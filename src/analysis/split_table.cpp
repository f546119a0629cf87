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
  return !(p.series.TimeText[0].empty() && (p.LastIndex < 1 || p.series.TimeText[1].empty()));
}

int StartSeconds(const TProfile& p) {
  return ClockToSeconds(p.header.StartTime).value_or(p.series.DaySeconds[0]);
}

std::string Fixed(double value, int decimals) { return formatFixed(value, decimals); }

// The heart rate some time after split point `i`: "-20" when it fell by 20, "+5" when it rose,
// "0" when unchanged, "+-" when the tour ends before the span has passed.
std::string Recovery(const TProfile& p, int i, int span) {
  const TDKPType& s = p.series;
  const int last = Last(p);
  for (int j = i + 1; j <= last; ++j) {
    if (DurationAcrossMidnight(s.DaySeconds[i], s.DaySeconds[j]) < span) continue;
    const int change = static_cast<int>(s.Pulse[j]) - static_cast<int>(s.Pulse[i]);
    if (change == 0) return "0";
    return (change < 0 ? "-" : "+") + std::to_string(std::abs(change));
  }
  return "+-";
}

std::string EndTime(const THRMGenType& h) {
  const auto start = ClockToSeconds(h.StartTime);
  const auto total = ClockToSeconds(h.TotalTime);
  if (!start || !total) return {};
  return SecondsToClock((static_cast<long long>(*start) + *total) % kSecondsPerDay);
}

}  // namespace

const std::array<std::string, kSplitColumns> kSplitHeaders{
    "Nr.", "       Zeit", "Rundenzeit", "      HF", "EHP", "km/h", "       km/h",
    "km",  "       km",   "Höhe",       "m/h",      "      %", "°C"};

std::vector<int> SplitPoints(const TProfile& p) {
  std::vector<int> points;
  const int last = Last(p);
  for (int i = 1; i <= last && static_cast<int>(points.size()) < kMaxSplits; ++i) {
    if (p.series.PointLabel[i].size() > 1) points.push_back(i);
  }
  return points;
}

SplitTable BuildSplitTable(const TProfile& p, int recoverySeconds) {
  const TDKPType& s = p.series;
  SplitTable t;
  t.startTime = ShownDuration(p.header.StartTime);
  t.endTime = EndTime(p.header);
  t.totalTime = p.header.TotalTime;
  t.startAltitude = std::to_string(s.Altitude[0]) + " m";
  t.recovery = RecoveryText(recoverySeconds);

  const bool times = HasClockTimes(p);
  const int start = StartSeconds(p);
  // The previous split of the first one is the tour start.
  long long previousSince = 0;
  double previousKm = 0;
  long long previousAltitude = s.Altitude[0];
  int n = 0;
  const std::vector<int> points = SplitPoints(p);
  t.rows.reserve(points.size());
  for (int i : points) {
    const long long since = times ? DurationAcrossMidnight(start, s.DaySeconds[i]) : 0;
    long long lap = since - previousSince;
    if (lap < 0) lap += kSecondsPerDay;  // a tour of more than a day starts its count again
    const double km = s.Distance[i];
    const double lapKm = km - previousKm;
    const long long climb = s.Altitude[i] - previousAltitude;

    SplitRow row;
    row.point = i;
    auto& c = row.cells;
    c[0] = std::to_string(++n);
    c[1] = SecondsToClock(since);
    c[2] = SecondsToClock(times ? lap : 0);
    c[3] = std::to_string(s.Pulse[i]);
    c[4] = Recovery(p, i, recoverySeconds);
    // Two splits at the same clock time, or one at the start time, have no time to divide by.
    c[5] = times && lap > 0 ? Fixed(lapKm * 3600 / lap, 2) : kNotAvailable;
    c[6] = times && since > 0 ? Fixed(km * 3600 / since, 2) : kNotAvailable;
    c[7] = Fixed(lapKm, 2);
    c[8] = Fixed(km, 2);
    c[9] = std::to_string(s.Altitude[i]);
    c[10] = !times ? "" : lap > 0 ? Fixed(climb * 3600.0 / lap, 1) : kNotAvailable;
    if (km > kGradientFromKm) c[11] = lapKm > 0 ? Fixed(climb * 100 / (lapKm * 1000), 1) : kNotAvailable;
    c[12] = times && s.Temperature[i] > kNoTemperature ? Fixed(s.Temperature[i], 1) : kNotAvailable;
    t.rows.push_back(std::move(row));

    previousSince = since;
    previousKm = km;
    previousAltitude = s.Altitude[i];
  }
  t.splitCount = static_cast<int>(t.rows.size());
  return t;
}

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
  return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

SplitComments CommentsOfRow(const TProfile& p, const SplitTable& table, int row) {
  SplitComments c;
  if (row < 0 || row >= static_cast<int>(table.rows.size())) return c;
  auto comment = [&p](int point, std::string heading) {
    SplitComment side;
    side.heading = std::move(heading);
    const std::string& label = p.series.PointLabel[point];
    side.italic = !label.empty() && label.front() == ';';
    side.text = side.italic ? label.substr(1) : label;
    return side;
  };
  const int n = row + 1;
  if (row == 0) c.left.heading = "Startort: (" + p.header.StartTime + ")";
  else c.left = comment(table.rows[row - 1].point, "Kommentar Nr.: " + std::to_string(n - 1));
  c.right = comment(table.rows[row].point, "Nr.: " + std::to_string(n));
  return c;
}

}  // namespace alt
