/*
 * Reads each line after the header as a point, in one of two column layouts chosen by the header's
 * first field, and writes the accepted points without gaps into the profile's import arrays. Lines
 * that do not parse are skipped. During the loop it sums the non-zero heart rates and keeps the
 * maxima. Afterwards it fills the header with today's date, a zero start time, pulse figures and
 * the first field of the last good line as ride time, then hands the points over and classifies
 * the tour.
 */
#include "import/text_export_reader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "import/import_hand_over.h"
#include "import/import_text.h"
#include "model/pulse_averages.h"
#include "model/time_arithmetic.h"

namespace alt {
namespace {

constexpr std::uint8_t kSourceTextExport = 5;

// The string_views point into the file's text and are only valid while that text lives.
struct TextPoint {
  std::string_view firstField, timeText;
  double distance = 0, speed = 0, temperature = 0;
  std::int32_t altitude = 0;
  std::uint16_t pulse = 0;
};

// Needs at least 6 fields (7 with ride time). The ride-time layout shifts the columns by one: f[0]
// is the ride time and f[1] the time of day. pt is written only after every number has parsed, so
// a rejected line leaves it untouched.
bool parsePoint(std::string_view line, bool rideTimeLayout, char separator, TextPoint& pt) {
  std::string_view f[7];
  const int wanted = rideTimeLayout ? 7 : 6;
  if (SplitTabFields(line, f, wanted) < wanted) return false;
  const int o = rideTimeLayout ? 1 : 0;
  const auto distance = ParseDecimalWith(f[o + 1], separator);
  const auto altitude = ParseWholeIn(f[o + 2], std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
  const auto speed = ParseDecimalWith(f[o + 3], separator);
  const auto pulse = ParseWholeIn(f[o + 4], 0, std::numeric_limits<std::uint16_t>::max());
  const auto temperature = ParseDecimalWith(f[o + 5], separator);
  if (!distance || !altitude || !speed || !pulse || !temperature) return false;
  pt.firstField = f[0];
  pt.timeText = f[o];
  pt.distance = *distance;
  pt.altitude = static_cast<std::int32_t>(*altitude);
  pt.speed = *speed;
  pt.pulse = static_cast<std::uint16_t>(*pulse);
  pt.temperature = *temperature;
  return true;
}

// Average speed over the hours and minutes of a "hh:mm:ss" duration; 0 when they are 0.
double averageOverMinutes(double distance, std::string_view duration) {
  // "12:34:56" gives 754 minutes, with the 56 s dropped, so a distance of 100 yields 100 × 60 /
  // 754 ≈ 7.96. A duration that does not parse gives 0.
  const int seconds = ClockToSeconds(duration).value_or(0);
  const int minutes = seconds / 60;
  return minutes > 0 ? distance * 60.0 / minutes : 0;
}

}  // namespace

TourReadResult ReadTextExport(std::string_view text, TProfile& p, const TourReadSettings& s, IDecodeHost& host) {
  TourReadResult result;
  // The limit is checked on the raw line count, header included, before any splitting.
  result.announced = static_cast<long long>(CountTextLines(text));
  if (result.announced > kImportLimit) {
    result.status = TourReadStatus::OverLimit;
    return result;
  }
  const std::vector<std::string_view> lines = TextLines(text);
  // Status stays Damaged for an empty file or for one where no line parses.
  result.status = TourReadStatus::Damaged;
  if (lines.empty()) return result;
  const bool rideTimeLayout = lines[0].substr(0, sizeof kTextExportRideTimeHeader - 1) == kTextExportRideTimeHeader;
  THRMType& in = p.import;
  THRMGenType& h = p.header;
  // Progress runs over the data lines only, from 1 to lines − 1.
  const int maximum = static_cast<int>(lines.size()) - 1;
  host.progress(0, maximum);
  long long pulseSum = 0;
  int pulseCount = 0, count = 0;
  std::string_view lastFirstField;
  for (int k = 1; k <= maximum; ++k) {
    TextPoint pt;
    if (!parsePoint(lines[k], rideTimeLayout, s.decimalSeparator, pt)) continue;
    // i counts accepted lines only. pointsWritten is kept current each step so the caller knows
    // how far the arrays were written.
    const int i = count++;
    result.pointsWritten = count;
    in.TimeText[i].assign(pt.timeText);
    in.Distance[i] = pt.distance;
    in.Altitude[i] = pt.altitude;
    in.Temperature[i] = pt.temperature;
    in.Pulse[i] = pt.pulse;
    in.Speed[i] = pt.speed;
    in.Cadence[i] = 0;
    // Zero heart rates stay out of the sum and the count, so they do not pull the pulse figures
    // down.
    if (pt.pulse != 0) {
      pulseSum += pt.pulse;
      ++pulseCount;
    }
    h.MaxPulse = std::max<std::int32_t>(h.MaxPulse, pt.pulse);
    h.MaxSpeed = std::max(h.MaxSpeed, pt.speed);
    lastFirstField = pt.firstField;
    host.progress(k, maximum);
  }
  if (count == 0) return result;
  const int last = count - 1;
  h.TourDate = formatDate(s.today);
  h.StartTime = "00:00:00";
  h.UserMaxPulse = s.decode.maxHF;
  // The pulse sum, capped to fit int32, goes into AvgPulse, and PulseAverages gets the number of
  // non-zero pulses. When it returns false, the host is told to switch the pulse curve off.
  h.AvgPulse = static_cast<std::int32_t>(std::min<long long>(pulseSum, INT32_MAX));
  if (!PulseAverages(h, pulseCount)) host.pulseCurveOff();
  h.Interval = 0;
  // Total and riding time both come from the first field of the last accepted line. In the "Zeit:"
  // layout, that field is the time of day.
  h.TotalTime = h.RidingTime = std::string(lastFirstField);
  h.AvgSpeed = averageOverMinutes(in.Distance[last], lastFirstField);
  result.sourceCode = kSourceTextExport;
  // A copy, so the source code can be set without changing the caller's settings.
  HandOverSettings hand = s.decode.handOver;
  hand.sourceCode = result.sourceCode;
  HandOverToProfile(p, last, hand);
  ClassifyImportedTour(h);
  result.status = TourReadStatus::Ok;
  return result;
}

}  // namespace alt
