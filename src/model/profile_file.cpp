/*
 * Reads a whole profile text in one forward pass through a LineCursor. The order is the magic and
 * header lines, the point lines up to the first separator, the summary section, the marker section
 * from version 5 on, and then every remaining line as a note. MainLayoutFor turns the header's
 * version into a MainLayout, which decides how many summary fields are split, whether the
 * zone-to-ISBN lines follow and whether markers are read. Each MainReader step writes straight
 * into the caller's TProfile and the ProfileReadResult and leaves its reason in `detail` on a
 * fault, so run() only maps the first failed step to a status. ReadProfileBytes unpacks a packed
 * file before reading, and ReadNotesFromBytes skips to the notes by counting separators.
 */
#include "model/profile_file.h"

#include <limits>

#include "model/packed_text.h"
#include "model/profile_fields.h"
#include "model/profile_points.h"
#include "model/zone_order.h"

namespace alt {
namespace {

// What the main reader expects of a version. Versions 12..50 come from a newer program: they are
// read like 11, the newest layout we know. Versions outside 9..50 have no zone, background and
// source lines.
struct MainLayout {
  PointLayout points;
  int summaryFields = 16;
  bool energy = false;
  bool extraLines = false;  // the zone line to MapIsbn, and the summary fields 11..15
  bool markers = false;
};

MainLayout MainLayoutFor(long long version) {
  // Versions 9 and 10 differ only in the point layout; 11 and the newer versions also carry the
  // Energy field, hence 17 summary fields.
  if (version == 9) return {{9, true, false}, 16, false, true, true};
  if (version == 10) return {{10, true, true}, 16, false, true, true};
  if (version == 11 || IsNewerProfileVersion(version)) return {{10, true, true}, 17, true, true, true};
  // Every other version, including 1..8 and those above 50, has no zone-to-ISBN lines; markers are
  // read from version 5 on.
  return {{10, true, false}, 16, false, false, version >= 5};
}

bool IsKnownSourceCode(long long code) {
  switch (code) {
    // A code outside this list fails the read in readSourceLine.
    case 0: case 2: case 3: case 5: case 11: case 12: case 16: return true;
    default: return false;
  }
}

// Reads the sections in order; each step returns false after saying in `detail` what was wrong.
class MainReader {
 public:
  MainReader(std::string_view text, TProfile& profile, ProfileReadResult& result)
      : lines_(text), p_(profile), r_(result) {}

  ProfileReadStatus run() {
    std::string_view line;
    if (!lines_.next(line) || line != kProfileMagic) return ProfileReadStatus::UnknownFormat;
    if (!readHeader()) return ProfileReadStatus::Damaged;
    // Versions 100..250 are refused once the version is known, before any header value or point is
    // parsed.
    if (r_.version >= 100 && r_.version <= 250) return ProfileReadStatus::Incompatible;
    if (!readHeaderValues() || !readPoints() || !readSummarySection()) return ProfileReadStatus::Damaged;
    if (layout_.markers && !readMarkers()) return ProfileReadStatus::Damaged;
    while (lines_.next(line)) p_.Notes.emplace_back(line);
    // readPoints has already failed on zero points, so this index is at least 0.
    p_.LastIndex = r_.pointsRead - 1;
    return ProfileReadStatus::Ok;
  }

 private:
  bool fail(std::string what) {
    // LineDetail names the line handed out last, which is the line whose field failed.
    r_.detail = LineDetail(lines_, std::move(what));
    return false;
  }
  bool notNumber(int field) { return fail("Feld " + std::to_string(field) + " ist keine gültige Zahl"); }
  bool nextLine(std::string_view& line, const char* what) {
    if (lines_.next(line)) return true;
    // This detail carries no line number, because the text has ended and there is no line to point
    // at.
    r_.detail = std::string(what) + " fehlt";
    return false;
  }

  bool readHeader() {
    std::string_view line;
    if (!nextLine(line, "Kopfzeile")) return false;
    // The eight views point into the text and stay in header_ until readHeaderValues parses them
    // after the version check.
    SplitFields(line, header_, 8);
    if (!ParseInt64Field(header_[0], r_.version)) return notNumber(0);
    layout_ = MainLayoutFor(r_.version);
    return true;
  }

  bool readHeaderValues() {
    ProfileChart& c = r_.chart;
    if (!ParseIntField(header_[1], p_.header.MaxAltitude)) return notNumber(1);
    if (!ParseIntField(header_[2], p_.header.MinAltitude)) return notNumber(2);
    if (!ParseIntField(header_[3], c.Phoehe)) return notNumber(3);
    if (!ParseIntField(header_[4], c.Pbreite)) return notNumber(4);
    if (!ParseDecimalField(header_[5], c.XSkala)) return notNumber(5);
    if (!ParseIntField(header_[6], c.YSkala)) return notNumber(6);
    if (!ParseScaledField(header_[7], 100, c.SF)) return notNumber(7);
    return true;
  }

  bool readPoints() {
    std::string_view line;
    int clock = 0;
    int n = 0;
    // Each point line fills index n of the series. The first separator ends the section, and so
    // does the end of the text.
    while (lines_.next(line) && line != kSectionEnd) {
      // The series has no slot beyond 25000; a longer file is not one we wrote.
      if (n == kProfileSlots) return fail("mehr als " + std::to_string(kProfileSlots) + " Punkte");
      // ReadPointLine returns the number of the first bad field, or a negative value for a good
      // line; the same `clock` is passed to every call of the loop.
      if (const int bad = ReadPointLine(line, layout_.points, p_.series, n, clock); bad >= 0) return notNumber(bad);
      // Each point is copied into the import record as soon as it is read, so both records hold
      // the same points.
      mirror(n);
      ++n;
    }
    r_.pointsRead = n;
    if (n == 0) return fail("keine Punkte");
    return true;
  }

  void mirror(int i) {
    const TDKPType& s = p_.series;
    THRMType& m = p_.import;
    m.Pulse[i] = s.Pulse[i];
    m.Speed[i] = s.Speed[i];
    m.Distance[i] = s.Distance[i];
    m.Altitude[i] = s.Altitude[i];
    m.Cadence[i] = s.Cadence[i];
    m.TimeText[i] = s.TimeText[i];
    m.PointLabel[i] = s.PointLabel[i];
    m.Temperature[i] = s.Temperature[i];
  }

  // Normally one pass: summary line, text line and, from version 9 on, five more lines. A file
  // that ends before its summary line was cut short (a half-copied file): it must not load as a
  // whole tour that a later save would then write over the original.
  bool readSummarySection() {
    std::string_view line;
    if (!nextLine(line, "Zusammenfassungszeile")) return false;
    // Normally the loop runs once, because the line after the extra lines is the separator. If
    // further lines come before it, each is taken as another summary group that overwrites the
    // header fields; a text ending there is still accepted.
    while (line != kSectionEnd) {
      if (!readSummaryLine(line) || !readTextLine()) return false;
      if (layout_.extraLines && !readExtraLines()) return false;
      if (!lines_.next(line)) break;
    }
    return true;
  }

  bool readSummaryLine(std::string_view line) {
    std::string_view f[17];
    // f has room for 17 fields. Only 16 are split for versions without Energy, so f[16] is read
    // only when layout_.energy is set. Field 7, the stored last index, is never read, because
    // LastIndex comes from the points.
    SplitFields(line, f, layout_.summaryFields);
    THRMGenType& h = p_.header;
    // In files without the extra lines, fields 11..15 are not read, whatever the split leaves in
    // them.
    if (layout_.extraLines) {
      if (layout_.energy && !ParseIntField(f[16], h.Energy)) return notNumber(16);
      // The temperatures never fail the read: an unreadable one becomes 0.
      h.MinTemperature = DecimalOrZero(f[11]);
      h.MaxTemperature = DecimalOrZero(f[12]);
      if (!ParseIntField(f[13], r_.chart.LowestAltitude)) return notNumber(13);
      h.RidingTime.assign(f[14]);
      if (!ParseDecimalField(f[15], h.NetAvgSpeed)) return notNumber(15);
    }
    if (!ParseScaledField(f[0], 100, h.TotalDistance)) return notNumber(0);
    if (!ParseIntField(f[1], h.Climb)) return notNumber(1);
    if (!ParseIntField(f[2], h.Descent)) return notNumber(2);
    if (!ParseScaledField(f[3], 100, h.MaxSpeed)) return notNumber(3);
    if (!ParseScaledField(f[4], 100, h.AvgSpeed)) return notNumber(4);
    if (!ParseIntField(f[5], h.AvgPulse)) return notNumber(5);
    if (!ParseIntField(f[6], h.MaxPulse)) return notNumber(6);
    if (!ParseIntField(f[8], h.MaxPulsePercent)) return notNumber(8);
    if (!ParseIntField(f[9], h.AvgPulsePercent)) return notNumber(9);
    if (!ParseIntField(f[10], h.UserMaxPulse)) return notNumber(10);
    return true;
  }

  static float DecimalOrZero(std::string_view field) {
    double v = 0;
    if (!ParseDecimalField(field, v)) return 0;
    return static_cast<float>(v);
  }

  bool readTextLine() {
    std::string_view line;
    if (!nextLine(line, "Textzeile")) return false;
    std::string_view f[6];
    SplitFields(line, f, 6);
    THRMGenType& h = p_.header;
    // A two-digit year gets its century here; any other date text is kept as written.
    h.TourDate = WidenTwoDigitYear(f[0]);
    h.StartTime.assign(f[1]);
    h.TotalTime.assign(f[2]);
    // Difficulty and category fall back to 0 instead of failing, unlike the numbers of the summary
    // line.
    if (!ParseIntField(f[3], h.Difficulty)) h.Difficulty = 0;
    if (!ParseIntField(f[4], h.Category)) h.Category = 0;
    h.TourName.assign(f[5]);
    return true;
  }

  bool readExtraLines() {
    std::string_view line;
    if (!nextLine(line, "Zonenzeile")) return false;
    std::string_view f[5];
    SplitFields(line, f, 5);
    ZoneLine zones{};
    for (int k = 0; k < 5; ++k) {
      // All five zone values must be numbers; the counters that CountersFromZoneLine makes from
      // them become ZoneSeconds.
      if (!ParseIntField(f[k], zones[k])) return notNumber(k);
    }
    p_.ZoneSeconds = CountersFromZoneLine(zones);

    if (!nextLine(line, "Hintergrundzeile")) return false;
    SplitFields(line, f, 2);
    // The first field of the background line is not used; only the file name in the second field
    // is kept.
    r_.chart.Background.assign(f[1]);

    if (!nextLine(line, "Quellzeile") || !readSourceLine(line)) return false;
    if (!nextLine(line, "Kartenname")) return false;
    // The map name and the ISBN are taken as whole lines, tabs included.
    p_.header.MapName.assign(line);
    if (!nextLine(line, "ISBN-Zeile")) return false;
    p_.header.MapIsbn.assign(line);
    return true;
  }

  // Older files end the source line after the source code; the splitter then leaves the code in
  // the last of three fields, so such a line is split into two instead.
  bool readSourceLine(std::string_view line) {
    std::string_view f[3];
    SplitFields(line, f, 3);
    long long code = 0;
    std::string_view url = f[2];
    if (!ParseInt64Field(f[1], code)) {
      // Example: splitting "5\t3" into three gives "5", an empty field and "3", so the code does
      // not parse. Splitting it into two gives "5" and "3", and the line has no URL.
      SplitFields(line, f, 2);
      url = {};
      if (!ParseInt64Field(f[1], code)) return notNumber(1);
    }
    long long interval = 0;
    if (!ParseInt64Field(f[0], interval)) return notNumber(0);
    if (!IsKnownSourceCode(code)) return fail("unbekannter Quellcode " + std::to_string(code));
    // An interval outside 0..500 is stored as 0 rather than refused, while an unknown code has
    // already failed the read above.
    p_.header.Interval = (interval < 0 || interval > 500) ? 0 : static_cast<std::uint16_t>(interval);
    r_.storedSourceCode = static_cast<std::uint8_t>(code);
    p_.header.TourUrl.assign(url);
    return true;
  }

  bool readMarkers() {
    std::string_view line;
    while (lines_.next(line) && line != kSectionEnd) {
      std::string_view f[3];
      SplitFields(line, f, 3);
      // f[2] is empty both for an empty marker text and for a line with fewer than three fields.
      if (f[2].empty()) {
        // An empty text ends the list; the lines up to the separator are markers, not notes.
        while (lines_.next(line) && line != kSectionEnd) {
        }
        return true;
      }
      if (p_.MarkerCount == kMaxMarkers) return fail("mehr als " + std::to_string(kMaxMarkers) + " Markierungen");
      // Markers occupy slots from 1 on, so the slot is MarkerCount + 1; the check above keeps it
      // at kMaxMarkers or below.
      const int slot = p_.MarkerCount + 1;
      if (!ParseScaledField(f[0], 100, p_.series.MarkerPos[slot])) return notNumber(0);
      if (!ParseIntField(f[1], p_.series.MarkerHeight[slot])) return notNumber(1);
      p_.series.MarkerText[slot].assign(f[2]);
      p_.MarkerCount = static_cast<std::uint16_t>(slot);
    }
    return true;
  }

  LineCursor lines_;
  TProfile& p_;
  ProfileReadResult& r_;
  std::string_view header_[8];
  MainLayout layout_;
};

}  // namespace

ProfileReadResult ReadProfileText(std::string_view text, TProfile& profile) {
  ProfileReadResult result;
  result.status = MainReader(text, profile, result).run();
  return result;
}

ProfileReadResult ReadProfileBytes(std::string_view bytes, TProfile& profile) {
  // A plain text is read in place. A packed one is unpacked into a local string that lives until
  // the reader has finished.
  if (!IsPacked(bytes)) return ReadProfileText(bytes, profile);
  std::string text;
  if (!Unpack(bytes, text)) {
    ProfileReadResult result;
    result.status = ProfileReadStatus::Damaged;
    result.detail = "gepackte Daten beschädigt, unvollständig oder zu groß";
    return result;
  }
  return ReadProfileText(text, profile);
}

std::vector<std::string> ReadNotesFromBytes(std::string_view bytes) {
  std::string unpacked;
  if (IsPacked(bytes)) {
    if (!Unpack(bytes, unpacked)) return {};
    // `bytes` now views `unpacked`, which stays alive for the rest of the function.
    bytes = unpacked;
  }
  LineCursor lines(bytes);
  std::string_view line;
  if (!lines.next(line) || line != kProfileMagic || !lines.next(line)) return {};
  std::string_view header[2];
  SplitFields(line, header, 2);
  long long version = 0;
  if (!ParseInt64Field(header[0], version)) return {};
  // Skips the point lines up to the first separator.
  while (lines.next(line) && line != kSectionEnd) {
  }
  // The summary and text lines, then the separators before the notes.
  if (!lines.next(line) || !lines.next(line)) return {};
  // Files of version 4 and older have no marker section, so one separator comes before the notes.
  // Later versions need two, and the zone-to-ISBN lines and the markers before the second
  // separator are skipped on the way.
  for (int separators = version <= 4 ? 1 : 2; separators > 0;) {
    if (!lines.next(line)) return {};
    if (line == kSectionEnd) --separators;
  }
  std::vector<std::string> notes;
  while (lines.next(line)) {
    // Unlike the main reader, this drops separator lines that appear among the notes.
    if (line != kSectionEnd) notes.emplace_back(line);
  }
  return notes;
}

}  // namespace alt
