/*
 * Reads a tour file made of text header lines followed by fixed-size binary point records: 20
 * bytes each in version 3, 16 bytes otherwise. TurCursor walks the bytes front to back, and every
 * step leaves it where the next step starts. readHeader takes the name, date, start time, notes,
 * energy and point count. locateRecords checks that all records fit and moves past them to the
 * marker lines. readPoints decodes each record into the import buffer while gathering pulse,
 * temperature, speed and moving totals. readMarkers attaches markers to points, and finish fills
 * the header, treats speeds, hands the points over to the series and classifies the tour.
 */
#include "import/morvidane_reader.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "import/clock_text.h"
#include "import/import_hand_over.h"
#include "import/import_text.h"
#include "model/pulse_averages.h"
#include "model/time_arithmetic.h"

namespace alt {
namespace {

// The interval assumed until the fifth point reveals the real one. It is also the threshold
// between source codes 2 and 11.
constexpr int kGuessedInterval = 20;
constexpr int kSkippedBeforeEnergy = 14;
constexpr int kSkippedBeforeCount = 28;
constexpr std::size_t kV3Lead = 4;      // bytes before the first 20-byte record
constexpr std::size_t kV3ShortLast = 3;  // the last 20-byte record may lack this many bytes
constexpr std::size_t kRecordBytesUsed = 13;

// The file as text lines and binary blocks, read front to back.
class TurCursor {
 public:
  explicit TurCursor(std::string_view bytes) : bytes_(bytes) {}

  // The next LF-ended line without its CR and zero bytes; false at the end of the file.
  bool Line(std::string& out) {
    if (pos_ >= bytes_.size()) return false;
    const std::size_t lf = bytes_.find('\n', pos_);
    const std::size_t stop = lf == std::string_view::npos ? bytes_.size() : lf;
    out.clear();
    for (std::size_t i = pos_; i < stop; ++i)
      if (bytes_[i] != '\r' && bytes_[i] != '\0') out += bytes_[i];
    pos_ = lf == std::string_view::npos ? bytes_.size() : lf + 1;
    return true;
  }
  bool SkipLines(int count) {
    std::string ignored;
    for (int i = 0; i < count; ++i)
      if (!Line(ignored)) return false;
    return true;
  }
  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  // Skip never moves past the end, so Remaining cannot underflow.
  void Skip(std::size_t count) { pos_ += std::min(count, Remaining()); }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

struct TurHeader {
  bool twentyByteRecords = false;
  std::string name, date, startTime;
  int startSeconds = 0;
  std::int32_t energy = 0;
  long long points = 0;
};

// A little-endian 24-bit unsigned value: the bytes 0x10 0x27 0x00 give 10000.
unsigned u24(const unsigned char* r) { return r[0] | (r[1] << 8) | (r[2] << 16); }

// A little-endian 16-bit altitude in bytes 8 and 9, where a high byte of 251 or more is negative:
// 0x38 0xFF gives (255 - 256) * 256 + 56 = -200.
int altitudeOf(const unsigned char* r) { return r[9] >= 251 ? (r[9] - 256) * 256 + r[8] : r[9] * 256 + r[8]; }

// Lines 1 to the point count. OverLimit and OldVersion end it as soon as they are known.
TourReadStatus readHeader(TurCursor& c, TurHeader& h, std::vector<std::string>& notes, long long& announced) {
  std::string line;
  if (!c.Line(line) || !c.Line(line)) return TourReadStatus::Damaged;
  const std::string_view version = trim(line);
  if (version == "0") return TourReadStatus::OldVersion;
  // Every version other than 0 and 3 is read with 16-byte records.
  h.twentyByteRecords = version == "3";
  if (!c.SkipLines(2) || !c.Line(h.name) || !c.SkipLines(2) || !c.Line(h.date) || !c.Line(line))
    return TourReadStatus::Damaged;
  // The line holds hours and minutes; the appended ":00" makes "08:30" read as 30600 s.
  const auto start = ClockToSeconds(line + ":00");
  if (!start) return TourReadStatus::Damaged;
  h.startSeconds = *start;
  h.startTime = SecondsToClock(*start);
  if (!c.Line(line)) return TourReadStatus::Damaged;
  const auto noteLines = ParseWholeIn(line, 0, 1LL << 31);
  if (!noteLines) return TourReadStatus::Damaged;
  if (*noteLines == 0) c.Skip(1);
  for (long long i = 0; i < *noteLines; ++i) {
    if (!c.Line(line)) return TourReadStatus::Damaged;
    notes.push_back(line);
  }
  if (!c.SkipLines(kSkippedBeforeEnergy) || !c.Line(line)) return TourReadStatus::Damaged;
  // "Reserve" in place of a number leaves the energy at 0.
  if (trim(line) != "Reserve") {
    const auto energy = parseInt(line);
    if (!energy) return TourReadStatus::Damaged;
    h.energy = *energy;
  }
  if (!c.SkipLines(kSkippedBeforeCount) || !c.Line(line)) return TourReadStatus::Damaged;
  const auto points = parseInteger(line);
  if (!points) return TourReadStatus::Damaged;
  announced = h.points = *points;
  // The limit is checked before the sign, so an oversized count is reported with `announced` set.
  // A count of 0 or less is Damaged.
  if (*points > kImportLimit) return TourReadStatus::OverLimit;
  if (*points <= 0) return TourReadStatus::Damaged;
  return TourReadStatus::Ok;
}

// Where the records start, or npos when the file does not hold them all.
std::size_t locateRecords(TurCursor& c, const TurHeader& h, std::size_t& recordSize) {
  const std::size_t base = c.Position();
  const std::size_t n = static_cast<std::size_t>(h.points);
  if (h.twentyByteRecords) {
    recordSize = 20;
    // In version 3, four lead bytes come before n records of 20 bytes, and the last record may be
    // three bytes short. For 100 points at least 4 + 2000 - 3 = 2001 bytes must remain.
    const std::size_t needed = kV3Lead + 20 * n - kV3ShortLast;
    if (c.Remaining() < needed) return std::string_view::npos;
    c.Skip(needed);
    return base + kV3Lead;
  }
  recordSize = 16;
  if (c.Remaining() < 16 * n) return std::string_view::npos;
  // One byte past the 16-byte records is also skipped before the marker lines; Skip stops at the
  // end of the file if that byte is missing.
  c.Skip(16 * n + 1);
  return base;
}

struct PointTotals {
  long long pulseSum = 0;
  int pulseCount = 0;
  long long moving = 0;  // seconds
  long long lastElapsed = 0;
  int interval = kGuessedInterval;
};

// The records into the import buffer. False when the interval comes out as 0.
bool readPoints(const unsigned char* records, std::size_t recordSize, const TurHeader& h, TProfile& p,
                const DecodeSettings& s, IDecodeHost& host, PointTotals& t) {
  THRMType& in = p.import;
  THRMGenType& hd = p.header;
  const int n = static_cast<int>(h.points);
  int secondsParts[4] = {0, 0, 0, 0};
  long long dayBase = 0, previousTime = 0;
  double previousDistance = 0;
  for (int i = 0; i < n; ++i) {
    const unsigned char* r = records + static_cast<std::size_t>(i) * recordSize;
    const long long elapsed = u24(r);
    // The time of day is the start plus the elapsed seconds. Each time it passes a day, dayBase
    // moves on by one day, so start 23:59:00 plus 120 s gives 00:01:00.
    const long long time = h.startSeconds + elapsed;
    long long dayTime = time - dayBase;
    if (dayTime > kSecondsPerDay - 1) {
      dayBase += kSecondsPerDay;
      dayTime -= kSecondsPerDay;
    }
    WriteClockText(in.TimeText[i], dayTime);
    if (i < 4) secondsParts[i] = static_cast<int>((dayTime % 60 + 60) % 60);
    // The seconds of the first four clock texts fix the interval at point 4, so points 0..3 get
    // speeds from the 20 s guess. A tour of four points or fewer keeps the guess.
    if (i == 4) {
      t.interval = MorvidaneInterval(secondsParts);
      if (t.interval <= 0) return false;
    }
    // The distance is stored in hundredths: 1234 gives 12.34.
    const double distance = u24(r + 4) * 0.01;
    const double speed = (distance - previousDistance) * 3600.0 / t.interval;
    const int pulse = r[10];
    in.Distance[i] = distance;
    in.Speed[i] = speed;
    in.Altitude[i] = altitudeOf(r);
    in.Pulse[i] = static_cast<std::uint16_t>(pulse);
    in.Cadence[i] = r[11];
    // A temperature byte above 100 is negative: 250 gives -6.
    in.Temperature[i] = r[12] > 100 ? r[12] - 256 : r[12];
    // The statistics see the heart rate capped at the user's maximum; the channel keeps it as recorded.
    const int counted = s.maxHF > 0 ? std::min(pulse, s.maxHF) : pulse;
    hd.MaxPulse = std::max(hd.MaxPulse, counted);
    if (counted != 0) {
      t.pulseSum += counted;
      ++t.pulseCount;
    }
    hd.MinTemperature = std::min(hd.MinTemperature, static_cast<float>(in.Temperature[i]));
    hd.MaxTemperature = std::max(hd.MaxTemperature, static_cast<float>(in.Temperature[i]));
    hd.MaxSpeed = std::max(hd.MaxSpeed, speed);
    // Counts the gap to the previous point as moving time when the speed is above 2; a time that
    // did not advance adds nothing.
    if (i > 0 && speed > 2 && time > previousTime) t.moving += time - previousTime;
    previousDistance = distance;
    previousTime = time;
    t.lastElapsed = elapsed;
    host.progress(i, n);
  }
  return true;
}

std::string markerLabel(const std::string& line, long long seconds, const TurHeader& h, bool rideTime) {
  long long shown = seconds;
  if (!rideTime) {
    shown = h.startSeconds + seconds;
    if (shown > kSecondsPerDay - 1) shown -= kSecondsPerDay;
  }
  // The marker name is cut at its first ';' and followed by the time. "Pass;x" at 3600 s with
  // start 08:00:00 gives "Pass (09:00:00)", or "Pass (01:00:00)" when ride time is shown.
  return line.substr(0, line.find(';')) + " (" + SecondsToClock(shown) + ")";
}

// Each marker goes to the next point not yet used whose time since the start has reached it; the
// first marker beyond the last point goes to the last point, later ones are dropped.
bool readMarkers(TurCursor& c, const unsigned char* records, std::size_t recordSize, const TurHeader& h,
                 TProfile& p, bool rideTime) {
  std::string line;
  // A missing or blank count line means there are no markers, which is not an error.
  if (!c.Line(line) || trim(line).empty()) return true;
  const auto markers = ParseWholeIn(line, 0, 1LL << 31);
  if (!markers) return false;
  const int last = static_cast<int>(h.points) - 1;
  int next = 0;
  bool lastTaken = false;
  std::string name;
  for (long long m = 0; m < *markers; ++m) {
    if (!c.Line(line) || !c.Line(name)) return false;
    const auto seconds = parseInteger(line);
    if (!seconds) return false;
    while (next <= last && u24(records + static_cast<std::size_t>(next) * recordSize) < *seconds) ++next;
    if (next <= last) {
      p.import.PointLabel[next++] = markerLabel(name, *seconds, h, rideTime);
    } else if (!lastTaken) {
      p.import.PointLabel[last] = markerLabel(name, *seconds, h, rideTime);
      lastTaken = true;
    }
  }
  return true;
}

void finish(const TurHeader& h, PointTotals& t, TProfile& p, const DecodeSettings& s, IDecodeHost& host,
            TourReadResult& result) {
  THRMGenType& hd = p.header;
  const int last = static_cast<int>(h.points) - 1;
  // Only 2, 5 and 10 s recordings get speed treatment. The moving-time recount runs only for
  // those, and only with z4ne set.
  if (t.interval == 2 || t.interval == 5 || t.interval == 10) {
    TreatSpeeds(p, last, t.interval, s.z4sp);
    if (s.z4ne) t.moving = RecountMovingTime(p.import, last, t.interval);
  }
  hd.TourName = h.name;
  hd.TourDate = h.date;
  hd.StartTime = h.startTime;
  hd.Energy = h.energy;
  hd.TotalTime = SecondsToClock(t.lastElapsed);
  hd.UserMaxPulse = s.maxHF;
  // The capped pulse sum goes into AvgPulse for PulseAverages together with the count. When
  // PulseAverages returns false, the host turns the pulse curve off.
  hd.AvgPulse = static_cast<std::int32_t>(std::min<long long>(t.pulseSum, INT32_MAX));
  if (!PulseAverages(hd, t.pulseCount)) host.pulseCurveOff();
  hd.TotalDistance = p.import.Distance[last];
  // Distance per hour over the elapsed, or below over the moving, seconds; a zero time gives 0
  // instead of a division by zero.
  hd.AvgSpeed = t.lastElapsed > 0 ? hd.TotalDistance * 3600.0 / t.lastElapsed : 0;
  hd.RidingTime = SecondsToClock(t.moving);
  hd.NetAvgSpeed = t.moving > 0 ? hd.TotalDistance * 3600.0 / t.moving : 0;
  if (t.moving == 0) host.noTimeAxis();
  hd.Interval = static_cast<std::uint16_t>(t.interval);
  // Source code 2 for intervals of 20 s or more and 11 for shorter ones; the hand-over uses this
  // code to choose the climb dead band.
  result.sourceCode = t.interval >= kGuessedInterval ? 2 : 11;
  HandOverSettings hand = s.handOver;
  hand.sourceCode = result.sourceCode;
  HandOverToProfile(p, last, hand);
  ClassifyImportedTour(hd);
}

}  // namespace

int MorvidaneInterval(const int (&s)[4]) {
  int step[3];
  // Steps between the seconds are taken modulo 60, so going from 58 to 03 is a step of 5. Two
  // equal neighbouring steps decide: seconds 0, 5, 10, 17 give 5, while 0, 3, 10, 20 give 20. Four
  // equal seconds give 0, which readPoints treats as failure.
  for (int k = 0; k < 3; ++k) step[k] = ((s[k + 1] - s[k]) % 60 + 60) % 60;
  if (step[0] == step[1]) return step[0];
  if (step[1] == step[2]) return step[1];
  return kGuessedInterval;
}

TourReadResult ReadMorvidaneTour(std::string_view bytes, TProfile& p, const DecodeSettings& s, IDecodeHost& host) {
  TourReadResult result;
  TurCursor c(bytes);
  TurHeader h;
  result.status = readHeader(c, h, p.Notes, result.announced);
  if (result.status != TourReadStatus::Ok) return result;
  // From here on, every early return reports Damaged.
  result.status = TourReadStatus::Damaged;
  std::size_t recordSize = 0;
  const std::size_t start = locateRecords(c, h, recordSize);
  if (start == std::string_view::npos) return result;
  // The last record may be short by bytes no field uses.
  static_assert(kRecordBytesUsed <= 20 - kV3ShortLast);
  const auto* records = reinterpret_cast<const unsigned char*>(bytes.data()) + start;
  PointTotals totals;
  // Set before decoding, so a failed read still reports how far the buffer may have been written.
  result.pointsWritten = static_cast<int>(h.points);
  // The header holds the guessed interval until finish stores the one detected.
  p.header.Interval = kGuessedInterval;
  if (!readPoints(records, recordSize, h, p, s, host, totals)) return result;
  if (!readMarkers(c, records, recordSize, h, p, s.zt)) return result;
  finish(h, totals, p, s, host, result);
  result.status = TourReadStatus::Ok;
  return result;
}

}  // namespace alt
