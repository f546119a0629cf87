/*
 * Reads a second profile file and appends its points to the current profile.
 * ReadSecondProfileBytes unpacks a packed file; SecondReader then checks the version and reads
 * point lines into the caller's series up to the section end. After those come the summary line,
 * the text line and, for versions 9 to 50, the source line with the recording interval. The full
 * point count lets the caller check the fit before AppendSecondProfile writes behind LastIndex,
 * continues distance and clock, sums the times and copies the series into the import buffer.
 */
#include "model/profile_concat.h"

#include "model/packed_text.h"
#include "model/profile_fields.h"
#include "model/profile_points.h"
#include "model/time_arithmetic.h"

namespace alt {
namespace {

PointLayout SecondLayoutFor(long long version) {
  // Versions 10, 11 and any IsNewerProfileVersion accepts read ten fields per point, all others
  // nine.
  if (version == 10 || version == 11 || IsNewerProfileVersion(version)) return {10, true, true};
  return {9, true, false};
}

class SecondReader {
 public:
  SecondReader(std::string_view text, TDKP2Type& second, SecondProfileResult& result)
      : lines_(text), s_(second), r_(result) {}

  ProfileReadStatus run() {
    const ProfileReadStatus opening = ReadProfileVersion(lines_, r_.version, r_.detail);
    if (opening != ProfileReadStatus::Ok) return opening;
    // These versions are refused before any point is read.
    if (r_.version >= 51 && r_.version <= 100) return ProfileReadStatus::Incompatible;
    // Points must be read first: both steps pull lines from the same cursor.
    if (!readPoints() || !readTotals()) return ProfileReadStatus::Damaged;
    return ProfileReadStatus::Ok;
  }

 private:
  ProfileReadStatus fail(std::string what) {
    r_.detail = LineDetail(lines_, std::move(what));
    return ProfileReadStatus::Damaged;
  }

  bool readPoints() {
    const PointLayout layout = SecondLayoutFor(r_.version);
    std::string_view line;
    int clock = 0;
    int n = 0;
    // A file without a section end is read to its end as points, and readTotals then reports the
    // missing summary line.
    while (lines_.next(line) && line != kSectionEnd) {
      // Lines beyond the series' slots are only counted: such a file cannot be appended anyway.
      if (n < kProfileSlots) {
        // ReadPointLine returns the index of the first bad field, or a negative number; clock
        // carries state from line to line.
        if (const int bad = ReadPointLine(line, layout, s_, n, clock); bad >= 0) {
          fail("Feld " + std::to_string(bad) + " ist keine gültige Zahl");
          return false;
        }
      }
      ++n;
    }
    r_.pointCount = n;
    return true;
  }

  bool readTotals() {
    std::string_view line;
    if (!lines_.next(line)) {
      fail("Zusammenfassungszeile fehlt");
      return false;
    }
    std::string_view summary[16];
    SplitFields(line, summary, 16);
    r_.ridingTime.assign(summary[14]);
    if (!lines_.next(line)) {
      fail("Textzeile fehlt");
      return false;
    }
    std::string_view texts[6];
    SplitFields(line, texts, 6);
    // The total time is the third field of the text line.
    r_.totalTime.assign(texts[2]);
    // The appended tour brings its recording interval; a file cut before its source line is
    // damaged, not a tour without an interval.
    if (r_.version >= 9 && r_.version <= 50) {
      const SourceInterval source = ReadSourceInterval(lines_);
      if (source.missing) {
        fail("Quellzeile fehlt");
        return false;
      }
      // Without an interval on the source line, interval stays empty.
      if (source.interval) r_.interval = *source.interval;
    }
    return true;
  }


  LineCursor lines_;
  TDKP2Type& s_;
  SecondProfileResult& r_;
};

// An unreadable clock adds nothing to a sum.
long long SecondsOrZero(std::string_view clock) { return ParseClockField(clock).value_or(0); }

}  // namespace

SecondProfileResult ReadSecondProfileBytes(std::string_view bytes, TDKP2Type& second) {
  SecondProfileResult result;
  std::string text;
  if (IsPacked(bytes)) {
    if (!Unpack(bytes, text)) {
      result.detail = "gepackte Daten beschädigt, unvollständig oder zu groß";
      return result;
    }
    // bytes now views text, which outlives the reader below; the result keeps only copies.
    bytes = text;
  }
  result.status = SecondReader(bytes, second, result).run();
  return result;
}

void AppendSecondProfile(TProfile& p, const TDKP2Type& second, int count, std::string_view totalTime,
                         std::string_view ridingTime) {
  THRMGenType& h = p.header;
  // Sums in seconds: 5400 plus 2700 gives the clock text for 8100 seconds.
  h.TotalTime = SecondsToClock(SecondsOrZero(h.TotalTime) + SecondsOrZero(totalTime));
  h.RidingTime = SecondsToClock(SecondsOrZero(h.RidingTime) + SecondsOrZero(ridingTime));

  TDKPType& s = p.series;
  const int first = p.LastIndex + 1;
  long long clock = s.DaySeconds[p.LastIndex];
  for (int i = 0; i < count; ++i) {
    const int k = first + i;
    s.Speed[k] = second.Speed[i];
    s.Altitude[k] = second.Altitude[i];
    s.Temperature[k] = second.Temperature[i];
    s.Pulse[k] = second.Pulse[i];
    s.PointLabel[k] = second.PointLabel[i];
    s.Surface[k] = second.Surface[i];
    s.Symbol[k] = second.Symbol[i];
    s.Cadence[k] = second.Cadence[i];
    // Offsets use the header's TotalDistance, not the last point: a total of 42.5 and a
    // second-tour distance of 3.2 give 45.7.
    s.Distance[k] = h.TotalDistance + second.Distance[i];
    if (i + 1 < count) {
      long long step = second.DaySeconds[i + 1] - second.DaySeconds[i];
      // The second tour passed midnight between these two points.
      if (step < 0) step += kSecondsPerDay;
      clock = WrapClock(clock + step);
    }
    s.DaySeconds[k] = static_cast<std::int32_t>(clock);
    s.TimeText[k] = SecondsToClock(clock);
  }
  p.LastIndex += count;

  THRMType& m = p.import;
  // The whole series is copied from index 0, so the import buffer matches it again after the join.
  for (int i = 0; i <= p.LastIndex; ++i) {
    m.Pulse[i] = s.Pulse[i];
    m.Speed[i] = s.Speed[i];
    m.Distance[i] = s.Distance[i];
    m.Altitude[i] = s.Altitude[i];
    m.Cadence[i] = s.Cadence[i];
    m.TimeText[i] = s.TimeText[i];
    m.PointLabel[i] = s.PointLabel[i];
    m.Temperature[i] = s.Temperature[i];
  }
}

}  // namespace alt
