/*
 * Reads an XT text export into the staging profile. The header line gives the tour's date and
 * start time; every data line from index kFirstDataLine that parses into nine tab-separated fields
 * fills the next slot, so slots stay contiguous when lines are skipped. Pulse sums, maxima and
 * moving time are gathered during that loop, and header totals are set only once at least two
 * points have read, just before hand-over and classification.
 */
#include "import/xt_text_reader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "import/clock_text.h"
#include "import/import_hand_over.h"
#include "import/import_text.h"
#include "model/pulse_averages.h"
#include "model/time_arithmetic.h"

namespace alt {
namespace {

// The source code handed over for tours from this reader.
constexpr std::uint8_t kSourceXT = 16;
// The fixed spacing of points in seconds, used both as the header interval and as each moving
// point's share of riding time.
constexpr int kXTInterval = 20;
// Line indices and field counts of the layout; a line yielding fewer fields than its count is
// refused.
constexpr int kHeaderLine = 2;
constexpr int kFirstDataLine = 5;
constexpr int kHeaderFields = 10;
constexpr int kDataFields = 9;
// Upper bound for the whole-number fields, so each fits into int32.
constexpr long long kLargest = std::numeric_limits<std::int32_t>::max();

struct XTHeader {
  std::string_view date, startTime;
  int startSeconds = 0;
};

// The date is taken as text unchecked; the views point into the file's text, so it must outlive
// the header.
bool parseHeader(std::string_view line, XTHeader& h) {
  std::string_view f[kHeaderFields];
  if (SplitTabFields(line, f, kHeaderFields) < kHeaderFields) return false;
  const auto start = ClockToSeconds(f[3]);
  if (!start) return false;
  h.date = f[2];
  h.startTime = f[3];
  h.startSeconds = *start;
  return true;
}

struct XTPoint {
  long long elapsed = 0, dayTime = 0;
  double distance = 0, speed = 0, temperature = 0;
  std::int32_t altitude = 0;
  std::uint16_t pulse = 0, cadence = 0;
  bool marker = false;
};

bool parsePoint(std::string_view line, XTPoint& pt) {
  std::string_view f[kDataFields];
  if (SplitTabFields(line, f, kDataFields) < kDataFields) return false;
  const auto elapsed = ParseWholeIn(f[0], 0, kLargest);
  const auto dayTime = ParseWholeIn(f[1], 0, kLargest);
  const auto distance = ParseDecimalWith(f[2], '.');
  const auto speed = ParseDecimalWith(f[3], '.');
  const auto pulse = ParseWholeIn(f[4], 0, std::numeric_limits<std::uint16_t>::max());
  const auto altitude = ParseWholeIn(f[5], std::numeric_limits<std::int32_t>::min(), kLargest);
  // Any integer is accepted here; only 1 marks a point.
  const auto flag = parseInteger(f[6]);
  const auto cadence = ParseWholeIn(f[7], 0, std::numeric_limits<std::uint16_t>::max());
  const auto temperature = ParseDecimalWith(f[8], '.');
  if (!elapsed || !dayTime || !distance || !speed || !pulse || !altitude || !flag || !cadence || !temperature)
    return false;
  pt.elapsed = *elapsed;
  // The file does not wrap at midnight: 90000 becomes 3600, one o'clock.
  pt.dayTime = *dayTime % kSecondsPerDay;
  // Stored times 100: 1234 becomes 12.34.
  pt.distance = *distance * 0.01;
  pt.speed = *speed * 0.01;
  pt.pulse = static_cast<std::uint16_t>(*pulse);
  pt.altitude = static_cast<std::int32_t>(*altitude);
  pt.marker = *flag == 1;
  pt.cadence = static_cast<std::uint16_t>(*cadence);
  pt.temperature = *temperature;
  return true;
}

// "Marke n (hh:mm:ss)": the time of day, or with ride times the time since the start.
std::string markerText(int number, const XTPoint& pt, const XTHeader& h, bool rideTime) {
  long long shown = pt.dayTime;
  if (rideTime) {
    // A marker after midnight lies before the start time of day and gets a day added: start 82800,
    // marker 1800 gives 1800 - 82800 + 86400 = 5400, an hour and a half.
    shown = pt.dayTime - h.startSeconds;
    if (shown < 0) shown += kSecondsPerDay;
  }
  return "Marke " + std::to_string(number) + " (" + SecondsToClock(shown) + ")";
}

}  // namespace

TourReadResult ReadXTTextExport(std::string_view text, TProfile& p, const DecodeSettings& s, IDecodeHost& host) {
  TourReadResult result;
  // Counted over all lines, header lines included, before the text is split.
  result.announced = static_cast<long long>(CountTextLines(text));
  if (result.announced > kImportLimit) {
    result.status = TourReadStatus::OverLimit;
    return result;
  }
  const std::vector<std::string_view> lines = TextLines(text);
  THRMType& in = p.import;
  THRMGenType& h = p.header;
  const int maximum = static_cast<int>(lines.size()) - 1;
  h.ImportLineCount = static_cast<std::int32_t>(lines.size());
  // Clamped so an empty text still gives a valid progress range.
  host.progress(0, std::max(maximum, 0));
  result.status = TourReadStatus::NoData;
  XTHeader header;
  // Nothing has been written yet, so NoData here leaves the staging profile untouched.
  if (maximum < kHeaderLine || !parseHeader(lines[kHeaderLine], header)) return result;
  long long pulseSum = 0, moving = 0, lastElapsed = 0;
  int pulseCount = 0, count = 0, markers = 0;
  for (int k = kFirstDataLine; k <= maximum; ++k) {
    XTPoint pt;
    if (!parsePoint(lines[k], pt)) continue;
    // i advances only on lines that parsed, so a skipped line leaves no gap.
    const int i = count++;
    result.pointsWritten = count;
    // Markers are numbered from 1 in file order; s.zt chooses ride time over time of day.
    if (pt.marker) in.PointLabel[i] = markerText(++markers, pt, header, s.zt);
    WriteClockText(in.TimeText[i], pt.dayTime);
    in.Distance[i] = pt.distance;
    in.Altitude[i] = pt.altitude;
    in.Temperature[i] = pt.temperature;
    in.Pulse[i] = pt.pulse;
    in.Cadence[i] = pt.cadence;
    in.Speed[i] = pt.speed;
    if (pt.pulse != 0) {
      pulseSum += pt.pulse;
      ++pulseCount;
    }
    h.MaxPulse = std::max<std::int32_t>(h.MaxPulse, pt.pulse);
    // Only above 2 km/h; a point at exactly 2 does not count.
    if (pt.speed > 2) moving += kXTInterval;
    h.MaxSpeed = std::max(h.MaxSpeed, pt.speed);
    // The elapsed value of the last line that parsed becomes the total time.
    lastElapsed = pt.elapsed;
    host.progress(k, maximum);
  }
  // Slots may already be written here; pointsWritten still reports how many.
  if (count < 2) return result;
  const int last = count - 1;
  const double distance = in.Distance[last];
  h.TourDate.assign(header.date);
  h.StartTime.assign(header.startTime);
  h.TotalDistance = distance;
  h.UserMaxPulse = s.maxHF;
  h.AvgPulse = static_cast<std::int32_t>(std::min<long long>(pulseSum, INT32_MAX));
  if (!PulseAverages(h, pulseCount)) host.pulseCurveOff();
  h.Interval = kXTInterval;
  h.TotalTime = SecondsToClock(lastElapsed);
  h.RidingTime = SecondsToClock(moving);
  h.NetAvgSpeed = moving > 0 ? distance * 3600.0 / moving : 0;
  const long long minutes = lastElapsed / 60;
  // Whole minutes only, as the track reader does.
  h.AvgSpeed = minutes > 0 ? distance * 60.0 / minutes : 0;
  result.sourceCode = kSourceXT;
  HandOverSettings hand = s.handOver;
  hand.sourceCode = result.sourceCode;
  HandOverToProfile(p, last, hand);
  ClassifyImportedTour(h);
  result.status = TourReadStatus::Ok;
  return result;
}

}  // namespace alt
