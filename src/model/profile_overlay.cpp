/*
 * Reads a profile file beside the current one into a separate overlay series and an
 * OverlayReadResult. ReadOverlayBytes first unpacks packed input into a local string. An
 * OverlayReader then moves one LineCursor through the version line, the point section, the summary
 * line, the text line and an optional source line, in that order. Point channels go into the
 * overlay; the version, point count, title, interval and any error detail go into the result.
 */
#include "model/profile_overlay.h"

#include "model/packed_text.h"
#include "model/profile_fields.h"
#include "model/profile_points.h"
#include "platform/number_format.h"

namespace alt {
namespace {

PointLayout OverlayLayoutFor(long long version) {
  // Version 9 has temperature and time but no cadence. Versions 10, 11 and newer have all ten
  // fields. Every other version uses the 7-field layout, where field 6 is the label.
  if (version == 9) return {9, true, false};
  if (version == 10 || version == 11 || IsNewerProfileVersion(version)) return {10, true, true};
  return {7, false, false};
}

class OverlayReader {
 public:
  OverlayReader(std::string_view text, TDKP2Type& overlay, OverlayReadResult& result)
      : lines_(text), s_(overlay), r_(result) {}

  ProfileReadStatus run() {
    const ProfileReadStatus opening = ReadProfileVersion(lines_, r_.version, r_.detail);
    if (opening != ProfileReadStatus::Ok) return opening;
    // The former product's versions are turned away before any point is read, so the overlay stays
    // untouched.
    if (r_.version >= 100 && r_.version <= 250) return ProfileReadStatus::Incompatible;
    if (!readPoints()) return ProfileReadStatus::Damaged;
    if (!readTitle()) return ProfileReadStatus::Damaged;
    // The overlay's power estimate wants its own interval; without a readable source line the
    // caller takes the current one.
    if (r_.version >= 9 && r_.version <= 50) {
      if (const auto interval = ReadSourceInterval(lines_).interval) r_.interval = *interval;
    }
    return ProfileReadStatus::Ok;
  }

 private:
  // Stores the message with the cursor's line position. Callers ignore the returned status and
  // return false, so run() reports Damaged.
  ProfileReadStatus fail(std::string what) {
    r_.detail = LineDetail(lines_, std::move(what));
    return ProfileReadStatus::Damaged;
  }

  bool readPoints() {
    const PointLayout layout = OverlayLayoutFor(r_.version);
    std::string_view line;
    int clock = 0;
    int n = 0;
    while (lines_.next(line) && line != kSectionEnd) {
      // The check runs before a line is parsed, so exactly kProfileSlots points are accepted and
      // only one more point line fails.
      if (n == kProfileSlots) {
        fail("mehr als " + std::to_string(kProfileSlots) + " Punkte");
        return false;
      }
      if (const int bad = ReadPointLine(line, layout, s_, n, clock); bad >= 0) {
        fail("Feld " + std::to_string(bad) + " ist keine gültige Zahl");
        return false;
      }
      ++n;
    }
    // Files before version 5 end their points with one line that is not a point.
    r_.pointCount = r_.version < 5 ? n - 1 : n;
    // An empty point section fails here. So does a pre-version-5 section that holds just its
    // closing line.
    if (r_.pointCount < 1) {
      fail("keine Punkte");
      return false;
    }
    return true;
  }

  bool readTitle() {
    std::string_view line;
    if (!lines_.next(line)) {
      fail("Zusammenfassungszeile fehlt");
      return false;
    }
    // Version 11 added a 17th field; splitting its line in 16 would glue it to field 15.
    std::string_view f[17];
    SplitFields(line, f, r_.version >= 11 && r_.version <= 50 ? 17 : 16);
    OverlayTitle& t = r_.title;
    if (!ParseScaledField(f[0], 100, t.distance)) {
      fail("Feld 0 ist keine gültige Zahl");
      return false;
    }
    int avgPulse = 0;
    double netAvgSpeed = 0;
    // A missing or unreadable pulse or speed falls back to 0, which OverlayFitness turns into
    // "n.a."; only the distance field is required.
    if (!ParseIntField(f[5], avgPulse)) avgPulse = 0;
    if (!ParseDecimalField(f[15], netAvgSpeed)) netAvgSpeed = 0;
    t.fitness = OverlayFitness(netAvgSpeed, avgPulse);

    if (!lines_.next(line)) {
      fail("Textzeile fehlt");
      return false;
    }
    std::string_view texts[6];
    SplitFields(line, texts, 6);
    t.date = WidenTwoDigitYear(texts[0]);
    // A start time that is no clock time becomes 0.
    t.startSeconds = ParseClockField(texts[1]).value_or(0);
    t.duration.assign(texts[2]);
    t.tourName.assign(texts[5]);
    return true;
  }


  LineCursor lines_;
  TDKP2Type& s_;
  OverlayReadResult& r_;
};

}  // namespace

std::string OverlayFitness(double netAvgSpeed, int avgPulse) {
  if (avgPulse <= 60 || netAvgSpeed == 0) return "n.a.";
  // For example, 25 km/h at 125 bpm gives 25 / 125 × 100 − 10 = "10.0".
  return formatFixed(netAvgSpeed / avgPulse * 100 - 10, 1);
}

OverlayReadResult ReadOverlayBytes(std::string_view bytes, TDKP2Type& overlay) {
  OverlayReadResult result;
  std::string text;
  if (IsPacked(bytes)) {
    if (!Unpack(bytes, text)) {
      // The status keeps its default, Damaged.
      result.detail = "gepackte Daten beschädigt, unvollständig oder zu groß";
      return result;
    }
    // From here bytes views the unpacked text, which lives until this function returns and so
    // outlasts the reader.
    bytes = text;
  }
  result.status = OverlayReader(bytes, overlay, result).run();
  return result;
}

}  // namespace alt
