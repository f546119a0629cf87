/*
 * Shared decoding for the device dumps. The class holds the dump bytes, validates them once
 * through the device's LoadDump, and caches the device header line. ScanDump walks the blocks from
 * ScanStart and treats aligned 0xAA blocks as tour headers when their end block points back to
 * them. It measures each tour with a target-less decodeSamples walk and lists one semicolon line
 * per tour after the header line. ExtractTour checks a chosen start and end, decodes six samples
 * per block into profile slots, and finishTour derives the totals, with virtual hooks supplying
 * each device's layout.
 */
#include "import/zel_decoder.h"

#include <algorithm>
#include <cmath>

#include "import/clock_text.h"
#include "model/pulse_averages.h"
#include "model/rounding.h"
#include "model/time_arithmetic.h"
#include "platform/number_format.h"

namespace alt {

// One walk over a tour's sample blocks, for measuring (no target) or decoding.
struct TVelmoDirekt::Walk {
  int position = 0;  // first sample block
  int end = 0;       // end block
  // Seconds per sample, from PeriodOf.
  int period = 20;
  // Start clock time as seconds after midnight, e.g. 14:05 gives 50700.
  int startSeconds = 0;
  int altitude = 0;
  int pulse = 0;
  int deviceClass = 0;
  // results
  double accumulator = 0;  // distance, units of 10 m
  int limit = -1;          // duration in seconds, set at the last block
  // The highest profile slot written; ExtractTour reports lastIndex + 1 points.
  int lastIndex = 0;
  // Only nonzero pulses are counted, for the average.
  long long pulseSum = 0;
  int pulseCount = 0;
  // Seconds counted from slot 2 on while speed is at least 2 km/h.
  int moving = 0;
};

namespace {

// Zero-pads 0..9; negative and larger values stay unpadded.
std::string twoDigits(int v) { return v < 10 && v >= 0 ? "0" + std::to_string(v) : std::to_string(v); }

// Six-bit two's complement: 31 stays 31, 40 gives -24.
int signedCode(unsigned sixBits) { return sixBits > 31 ? static_cast<int>(sixBits) - 64 : static_cast<int>(sixBits); }

// The temperature and cadence of one block, spread over its six samples.
struct BlockTrend {
  // temperatureStep is subtracted once per sample, so the value moves toward the neighbour block's
  // over the six samples.
  double temperature = 0, temperatureStep = 0;
  int cadence = 0, cadenceStep = 0;
  bool cadenceSkipped = false;
};

}  // namespace

DecodeSettings DecodeSettingsFrom(const TOptions& o) {
  DecodeSettings s;
  s.maxHF = o.personal.MaxHF;
  s.zt = o.ZT;
  s.z4sp = o.Z4SP != 0;
  s.z4ne = o.Z4NE != 0;
  s.handOver.hkf = o.HKF;
  s.handOver.zones = o.personal.HFZones;
  return s;
}

// Unknown codes give class 0, which neither the ZEL5 decoder (class 4) nor the Pro decoder (class
// 3) accepts.
int DeviceClassOfCode(const std::string& code) {
  if (code == "B715" || code == "B734" || code == "B735") return 2;
  if (code == "B723") return 1;
  if (code == "C831") return 3;
  if (code == "4F42") return 4;
  return 0;
}

// Day, month and year, unpadded, joined by dots.
std::string DeviceDateText(const Date& d) {
  return std::to_string(d.day) + '.' + std::to_string(d.month) + '.' + std::to_string(d.year);
}

TVelmoDirekt::TVelmoDirekt(const Clock& clock) : today_(clock.now().date) {}

void TVelmoDirekt::SetDump(DumpImage dump) {
  // The number of bytes TrimDumpJunk drops is measured on the given bytes and erased from the
  // front of the moved copy, so bytes_ sees the trimmed dump in owned storage.
  const size_t junk = dump.bytes.size() - TrimDumpJunk(dump.bytes).size();
  owned_ = std::move(dump.bytes);
  owned_.erase(0, junk);
  bytes_ = owned_;
  modified_ = dump.modified;
  dumpGiven_ = true;
  // Clearing these makes the next prepare, header read and error start fresh for the new dump.
  prepared_ = false;
  headerState_ = 0;
  error_ = 0;
}

void TVelmoDirekt::BorrowDump(const DumpImage& dump) {
  owned_.clear();
  bytes_ = TrimDumpJunk(dump.bytes);
  modified_ = dump.modified;
  dumpGiven_ = true;
  prepared_ = false;
  headerState_ = 0;
  error_ = 0;
}

// Unlike SetDump and BorrowDump, this trims nothing and leaves prepared_, the cached header and
// error_ unchanged.
void TVelmoDirekt::ReplaceDump(std::string bytes) {
  owned_ = std::move(bytes);
  bytes_ = owned_;
}

// Codes of magnitude 16 or more step by 7 instead of 1, continuing from 16: 16 stays 16, 20 gives
// 44, -20 gives -44.
int TVelmoDirekt::ExpandAltitudeCode(int m) {
  if (m >= 16) return 7 * m - 96;
  if (m <= -16) return 7 * m + 96;
  return m;
}

bool TVelmoDirekt::InRingAligned(int p) const {
  return p >= RingStart() && p + BlockLength() <= RingEnd() && (p - RingStart()) % BlockLength() == 0;
}

// Wraps to RingStart when the next block would reach RingEnd; PreviousBlock wraps the other way to
// the last whole block.
int TVelmoDirekt::NextBlock(int p) const { return p + BlockLength() >= RingEnd() ? RingStart() : p + BlockLength(); }

int TVelmoDirekt::PreviousBlock(int p) const {
  return p - BlockLength() < RingStart() ? RingEnd() - BlockLength() : p - BlockLength();
}

// The block after the ring's first one, not the first itself: the devices' own software trends
// the last ring block that way, and stored tours were computed so.
int TVelmoDirekt::NeighbourForTrends(int p) const {
  return p + BlockLength() >= RingEnd() ? RingStart() + BlockLength() : p + BlockLength();
}

bool TVelmoDirekt::EndPosition(unsigned address, int& position, int& wrapOffset) const {
  // The address is memory-relative, so the 6-byte dump prefix is added; the base ring never wraps.
  position = static_cast<int>(address) + 6;
  wrapOffset = 0;
  return InRingAligned(position);
}

bool TVelmoDirekt::BackPointerMatches(unsigned address, int start, int) const {
  // The end block's word 1 must hold the header's memory address.
  return static_cast<int>(address) + 6 == start;
}

int TVelmoDirekt::PeriodOf(const ZelBlock& header) const {
  static constexpr int kPeriods[4] = {2, 5, 10, 20};
  // The low two bits of header byte 1 pick the period: 0 gives 2 s, 3 gives 20 s.
  return kPeriods[header.b[1] & 3];
}

int TVelmoDirekt::PulseChange(unsigned nibble) const {
  // The nibble is doubled and read as five-bit two's complement: 7 gives 14, 9 gives 18 - 32 =
  // -14.
  const int twice = static_cast<int>(nibble & 15) * 2;
  return twice > 15 ? twice - 32 : twice;
}

void TVelmoDirekt::BlockTemperatures(const ZelBlock& block, const ZelBlock& next, double& t, double& u) const {
  int rawT = block.b[1], rawU = next.b[1];
  // Raw bytes are compared before the sign conversion, which reads bytes above 100 as negative:
  // 250 gives -6.
  if (rawT - rawU > 15 || rawU == 0) rawU = rawT;
  t = rawT > 100 ? rawT - 256 : rawT;
  u = rawU > 100 ? rawU - 256 : rawU;
}

bool TVelmoDirekt::prepare() {
  if (!dumpGiven_) {
    error_ = kDumpMissing;
    return false;
  }
  // LoadDump runs once per dump; after a failure prepared_ stays false, so the next call tries
  // again.
  if (prepared_) return true;
  if (!LoadDump()) return false;
  prepared_ = true;
  return true;
}

bool TVelmoDirekt::deviceHeader(std::string* line0) {
  // headerState_ is 0 while unread, 1 when good and -1 when failed. ReadDeviceHeader therefore
  // runs once per dump, and its line is cached in line0_.
  if (headerState_ == 0) headerState_ = ReadDeviceHeader(line0_) ? 1 : -1;
  if (line0) *line0 = line0_;
  return headerState_ == 1;
}

bool TVelmoDirekt::endMarkersPresent(int end) const {
  ZelBlock cc, bb;
  // The block before end must be 0xCC and the one before that 0xBB, wrapping through the ring.
  const int ccPos = PreviousBlock(end);
  return ReadBlockAt(ccPos, cc) && ReadBlockAt(PreviousBlock(ccPos), bb) && cc.marker() == 0xCC &&
         bb.marker() == 0xBB;
}

int TVelmoDirekt::ScanDump() {
  tourList_.clear();
  error_ = kDumpOk;
  if (!prepare()) return error_;
  std::uint32_t sum = 0;
  unsigned stored = 0;
  // The checksum is computed before the scan but only compared at the end, so a mismatch still
  // leaves the tour list filled.
  if (!Checksums(sum, stored)) return error_ = kDumpNotADump;
  std::string line0;
  if (!deviceHeader(&line0)) return error_ = kDumpUnknownDevice;
  tourList_.push_back(std::move(line0));
  bool markerTourTaken = false;
  ZelBlock block;
  // ScanStart may lie before RingStart, but only 0xAA blocks aligned in the ring count as headers.
  for (int pos = ScanStart(); pos + BlockLength() <= RingEnd(); pos += BlockLength()) {
    if (!ReadBlockAt(pos, block)) return error_ = kDumpNotADump;
    if (block.marker() == 0xAA && InRingAligned(pos)) scanHeader(pos, block, markerTourTaken);
  }
  // Entry 0 is the device line, so fewer than two entries means no tour.
  if (tourList_.size() < 2) return error_ = kDumpNoTour;
  return error_ = ((sum & 0xFFFF) == stored ? kDumpOk : kDumpChecksumWrong);
}

void TVelmoDirekt::scanHeader(int position, const ZelBlock& header, bool& markerTourTaken) {
  int end = 0, wrapOffset = 0;
  ZelBlock endBlock, follow;
  if (!EndPosition(header.word(1), end, wrapOffset) || !ReadBlockAt(end, endBlock)) return;
  if (!BackPointerMatches(endBlock.word(1), position, wrapOffset)) return;
  int followPos = position;
  for (int k = 0; k < FollowBlocks(); ++k) followPos = NextBlock(followPos);
  if (!ReadBlockAt(followPos, follow)) return;
  // Normally the block FollowBlocks() after the header is 0xBB. Otherwise only one tour per scan
  // is accepted, and only with end markers before its end.
  if (follow.marker() != 0xBB) {
    if (markerTourTaken || !endMarkersPresent(end)) return;
    markerTourTaken = true;
  }
  Walk walk;
  walk.position = NextBlock(position);
  walk.end = end;
  walk.period = PeriodOf(header);
  // This is a measuring walk with no target; tours of one sample block or less fail it and are not
  // listed.
  if (decodeSamples(walk, nullptr, nullptr, nullptr)) tourList_.push_back(tourLine(position, end, header, walk));
}

std::string TVelmoDirekt::tourLine(int position, int end, const ZelBlock& h, const Walk& walk) const {
  // Day and month are BCD bytes 6 and 7 and no year is stored, so a date after the device date is
  // placed in the previous year.
  const int day = Bcd(h.b[6]), month = Bcd(h.b[7]);
  const Date device = DeviceDate();
  const bool lastYear = device.month < month || (device.month == month && device.day < day);
  const int year = device.year - (lastYear ? 1 : 0);
  // Fields: header byte 1 in hex, start hh:mm, date, duration, km, start altitude, then start, end
  // and period, which ExtractTour takes back.
  std::string line = HexByte(h.b[1]);
  line += ';' + twoDigits(Bcd(h.b[5])) + ':' + twoDigits(Bcd(h.b[4]));
  line += ';' + twoDigits(day) + '.' + twoDigits(month) + '.' + std::to_string(year);
  line += ';' + SecondsToClock(std::max(walk.limit, 0));
  // The accumulator counts 10 m units, so 1234 gives 12.34 km.
  line += ';' + formatFixed(walk.accumulator * 0.01, 2);
  line += ';' + std::to_string(SignedAbove60000(h.word(6)));
  line += ';' + std::to_string(position) + ';' + std::to_string(end) + ';' + std::to_string(walk.period);
  return line;
}

bool TVelmoDirekt::ExtractTour(int start, int end, int deviceClass, TProfile& target, const DecodeSettings& settings,
                               IDecodeHost& host) {
  pointsWritten_ = 0;
  if (!prepare()) return false;
  if (!DecodesClass(deviceClass)) return false;
  if (!deviceHeader(nullptr)) {
    error_ = kDumpUnknownDevice;
    return false;
  }
  ZelBlock header, endBlock;
  if (!InRingAligned(start) || !InRingAligned(end) || start == end) return false;
  if (!ReadBlockAt(start, header) || !ReadBlockAt(end, endBlock)) return false;
  // Stricter than scanning: the end markers are required for every tour here.
  if (!BackPointerMatches(endBlock.word(1), start, -1) || !endMarkersPresent(end)) return false;
  Walk walk;
  walk.position = NextBlock(start);
  walk.end = end;
  walk.period = PeriodOf(header);
  walk.altitude = SignedAbove60000(header.word(6));
  walk.pulse = ClassHasPulse(deviceClass) ? StartPulseOf(header) : 0;
  // Hour and minute come from BCD bytes 5 and 4.
  walk.startSeconds = Bcd(header.b[5]) * 3600 + Bcd(header.b[4]) * 60;
  walk.deviceClass = deviceClass;
  // Both bounds are seeded beyond their own side so that the first temperature replaces both.
  target.header.MinTemperature = 90;
  target.header.MaxTemperature = -40;
  const bool decoded = decodeSamples(walk, &target, &settings, &host);
  // Set even on failure, so the caller sees how many slots were written.
  pointsWritten_ = walk.lastIndex + 1;
  if (!decoded) {
    host.hideProgress();
    return false;
  }
  finishTour(walk, target, settings, host);
  return true;
}

bool TVelmoDirekt::decodeSamples(Walk& w, TProfile* target, const DecodeSettings* settings, IDecodeHost* host) {
  const int block = BlockLength();
  // The distance from the first sample block to end, wrapped through the ring, less one block. For
  // example, with 16-byte blocks and end 160 past position, length is 144 and blocks is 9, so
  // blocks 0..9 are read, the last just before end.
  int length = w.end - w.position;
  if (length < 0) length += RingEnd() - RingStart();
  length -= block;
  if (length <= block) return false;
  const int blocks = length / block;  // the walk covers blocks 0..blocks
  THRMType* in = target ? &target->import : nullptr;
  THRMGenType* h = target ? &target->header : nullptr;
  // target, settings and host are used only in these target branches, so a measuring walk passes
  // null for all three.
  if (in) {
    host->progress(0, blocks);
    in->Distance[0] = 0;
    in->Altitude[0] = w.altitude;
    in->TimeText[0] = velmoHeader_.StartTime;
    in->Pulse[0] = static_cast<std::uint16_t>(std::max(w.pulse, 0));
  }
  w.accumulator = 0;
  double previousAccumulator = 0;
  int sum = 0, elapsed = 0, previousTime = 0, dayBase = 0, markers = 0, i = 1;
  int altitude = w.altitude, pulse = std::max(w.pulse, 0);
  int pos = w.position;
  const bool hasPulse = ClassHasPulse(w.deviceClass);
  for (int n = 0; n <= blocks; ++n) {
    ZelBlock blk, next;
    if (!ReadBlockAt(pos, blk)) return false;
    BlockTrend trend;
    if (in) {
      // A neighbour that cannot be read counts as all zeros.
      if (!ReadBlockAt(NeighbourForTrends(pos), next)) next = ZelBlock{};
      host->progress(n, blocks);
      double t = 0, u = 0;
      BlockTemperatures(blk, next, t, u);
      trend.temperature = t;
      trend.temperatureStep = (t - u) / 6.0;
      h->MinTemperature = std::min(h->MinTemperature, static_cast<float>(t));
      h->MaxTemperature = std::max(h->MaxTemperature, static_cast<float>(t));
      trend.cadence = blk.b[2];
      // Cadence falls toward the neighbour's, one sixth of the gap per sample, rounded half to
      // even.
      trend.cadenceStep = static_cast<int>(RoundHalfEven((blk.b[2] - next.b[2]) / 6.0));
      trend.cadenceSkipped = SkipsCadence(blk, next);
      NoteNextBlock(next, *h);
      if (n == 0) {
        in->Temperature[0] = t;
        in->Cadence[0] = trend.cadenceSkipped ? 0 : static_cast<std::uint16_t>(trend.cadence);
      }
    }
    // Byte 3 is the second of a marker within the block; 0 means none.
    const int markerSecond = blk.b[3];
    bool markerTaken = false;
    for (int s = 1; s <= 6; ++s) {
      // At the last block the remaining seconds fix the duration. With period 20 and blocks = 2,
      // sum is 240 here, and remaining 30 gives limit 270. Sample 1 ends at 260, and sample 2 at
      // 280 passes 270, so it is the last and is written with time 270.
      if (s == 1 && n == blocks) w.limit = sum + RemainingSeconds(blk);
      // Words 2..7 hold the six samples: bits 0..5 are distance in 10 m units, bits 6..11 the
      // altitude code and bits 12..15 the pulse nibble.
      const unsigned sample = blk.word(1 + s);
      w.accumulator += sample & 63;
      sum += w.period;
      const bool last = w.limit >= 0 && w.limit < sum;
      if (in && i < kProfileSlots) {
        in->Distance[i] = w.accumulator * 0.01;
        // Speed in km/h: 10 units in 20 s give 10 × 3600 / 20 × 0.01 = 18.
        in->Speed[i] = (w.accumulator - previousAccumulator) * 3600.0 / w.period * 0.01;
        previousAccumulator = w.accumulator;
        elapsed += w.period;
        h->MaxSpeed = std::max(h->MaxSpeed, in->Speed[i]);
        // Only the first sample ending after the marker second takes the label, so there is at
        // most one label per block.
        if (markerSecond != 0 && !markerTaken && markerSecond < s * w.period) {
          markerTaken = true;
          ++markers;
          const int relative = n * 6 * w.period + markerSecond;
          // zt labels the time since the start; otherwise the label shows the clock time of day.
          in->PointLabel[i] = settings->zt ? "Marke" + std::to_string(markers) + " (" + SecondsToClock(relative) + ")"
                                           : "Marke " + std::to_string(markers) + " (" +
                                                 SecondsToClock(WrapClock(w.startSeconds + relative)) + ")";
        }
        const int now = last ? w.limit : elapsed;
        while (w.startSeconds + now - dayBase > 86399) dayBase += kSecondsPerDay;
        WriteClockText(in->TimeText[i], w.startSeconds + now - dayBase);
        if (i >= 2 && in->Speed[i] >= 2) w.moving += now - previousTime;
        previousTime = now;
        altitude += ExpandAltitudeCode(signedCode((sample >> 6) & 63));
        in->Altitude[i] = altitude;
        if (hasPulse) {
          // Pulse is kept within 0..maxHF; a negative maxHF pins it at 0.
          pulse = std::clamp(pulse + PulseChange(sample >> 12), 0, std::max(settings->maxHF, 0));
          in->Pulse[i] = static_cast<std::uint16_t>(pulse);
          h->MaxPulse = std::max(h->MaxPulse, pulse);
          if (pulse > 0) {
            w.pulseSum += pulse;
            ++w.pulseCount;
          }
        }
        in->Temperature[i] = trend.temperature - (s - 1) * trend.temperatureStep;
        // When cadence is skipped, these slots are not written.
        if (!trend.cadenceSkipped)
          in->Cadence[i] = static_cast<std::uint16_t>(std::max(trend.cadence - (s - 1) * trend.cadenceStep, 0));
        w.lastIndex = i;
        ++i;
      }
      if (last) break;
    }
    pos = NextBlock(pos);
  }
  return true;
}

void TVelmoDirekt::finishTour(Walk& w, TProfile& target, const DecodeSettings& settings, IDecodeHost& host) {
  THRMType& in = target.import;
  THRMGenType& h = target.header;
  int last = w.lastIndex;
  h.TotalDistance = in.Distance[last];
  // Total distance is taken before a last slot repeating the previous clock time is dropped from
  // the rest of the evaluation.
  if (DropsDuplicateLastTime() && last >= 1 && in.TimeText[last] == in.TimeText[last - 1]) --last;
  if (ClassHasPulse(w.deviceClass)) {
    h.UserMaxPulse = settings.maxHF;
    // AvgPulse receives the sum and PulseAverages the count; a false result turns the pulse curve
    // off.
    h.AvgPulse = static_cast<std::int32_t>(w.pulseSum);
    if (!PulseAverages(h, w.pulseCount)) host.pulseCurveOff();
  } else {
    host.pulseCurveOff();
  }
  h.Interval = static_cast<std::uint16_t>(w.period);
  // Only periods 2, 5 and 10 get the speed treatment; 20 s samples keep their raw speeds.
  if (TreatsSpeeds() && (w.period == 2 || w.period == 5 || w.period == 10)) {
    TreatSpeeds(target, last, w.period, settings.z4sp);
    if (settings.z4ne) w.moving = RecountMovingTime(in, last, w.period);
  }
  // Duration runs from the start to the last kept clock time across midnight; an unreadable time
  // gives 0.
  const int duration = DurationAcrossMidnight(w.startSeconds, ClockToSeconds(in.TimeText[last]).value_or(w.startSeconds));
  // Units of 10 m over seconds: units × 36 / s is km/h, e.g. 1000 units in 3600 s give 10.
  h.AvgSpeed = duration > 0 ? w.accumulator * 36.0 / duration : 0;
  h.RidingTime = SecondsToClock(w.moving);
  h.NetAvgSpeed = w.moving > 0 ? w.accumulator * 36.0 / w.moving : 0;
  if (w.moving == 0) host.noTimeAxis();
  h.TourName = velmoHeader_.TourName;
  h.TourDate = velmoHeader_.Date;
  h.StartTime = velmoHeader_.StartTime;
  h.TotalTime = velmoHeader_.Duration;
  // A copy, so SourceCode is added without changing settings.
  HandOverSettings hand = settings.handOver;
  hand.sourceCode = SourceCode();
  HandOverToProfile(target, last, hand);
  ClassifyImportedTour(h);
  host.hideProgress();
}

}  // namespace alt
