/*
 * Finds tour records across databases in three ways. The extended search filters each slot's raw
 * bytes against numeric bounds. The keyword search reads each record's profile file and looks for
 * the case-folded keyword. The map-link search lists records whose map picture exists. All three
 * append SearchHit entries whose text comes from HitLine, and they number records as slot − 1. The
 * bounds are stored as one comma-separated text, and recent keywords are kept as a short history.
 */
#include "diary/tour_search.h"

#include <algorithm>
#include <cmath>

#include "diary/le_bytes.h"
#include "diary/text_fold.h"
#include "diary/tour_texts.h"
#include "model/packed_text.h"
#include "model/read_list.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/number_format.h"
#include "platform/safe_name.h"

namespace alt {
namespace {

// Defaults of an empty bound, per field.
constexpr std::array<double, kSearchFields> kDefaultHi{9999, 999999, 999999, 999999, 999999, 9999, 9999, 9999};
// The number of keywords RememberKeyword keeps.
constexpr std::size_t kHistoryLimit = 20;
// Profile files are small; a much larger one is not read by the search.
constexpr std::size_t kProfileFileLimit = std::size_t(32) << 20;

// Record offsets the search reads straight from the bytes.
constexpr std::size_t rDistance = 44, rDuration = 59, rDifficulty = 68, rCategory = 69, rAvgSpeed = 72,
                      rMaxSpeed = 76, rAvgPulse = 80, rClimb = 82, rDescent = 84, rMaxAltitude = 86;

// Reads the hour digits before the first ':' of the length-prefixed duration. For example,
// "12:34:56" gives 12. A non-digit before the colon gives 0, and the length byte is capped at 8.
long long durationHours(std::string_view bytes) {
  const std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(bytes[rDuration]), kTourDurationCapacity);
  long long h = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = bytes[rDuration + 1 + i];
    if (c == ':') break;
    if (c < '0' || c > '9') return 0;
    h = h * 10 + (c - '0');
  }
  return h;
}

bool within(double v, double lo, double hi) { return v >= lo && v <= hi; }

// Always returns at least one field. For example, "a,,b" gives "a", "", "b", and an empty line
// gives one empty field, which is why front() can be used on the result.
std::vector<std::string> splitFields(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const auto at = line.find(sep, start);
    out.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

struct ProfileMatch {
  bool matched = false;
  double km = 0;
  std::string date;
};

// Reads the distance, the date and the tour name of a profile file and looks for the keyword.
ProfileMatch matchProfile(const std::filesystem::path& path, const std::string& foldedKeyword) {
  ProfileMatch m;
  std::string bytes;
  if (!readWholeFile(path, bytes, kProfileFileLimit) || !UnpackIfPacked(bytes)) return m;
  const std::vector<std::string> lines = SplitLines(bytes);
  auto stars = std::find(lines.begin(), lines.end(), "***");
  // A profile needs a "***" line followed by at least the summary line and the text line.
  if (stars == lines.end() || lines.end() - stars < 3) return m;
  const std::vector<std::string> summary = splitFields(*(stars + 1), '\t');
  // The first summary field is in hundredths. For example, "12345" gives 123.45 km, and an
  // unparseable field gives 0.
  m.km = parseDecimal(summary.front()).value_or(0) / 100;
  const std::vector<std::string> texts = splitFields(*(stars + 2), '\t');
  m.date = texts.front();
  // The sixth text field is checked first. After that, every line behind the text line is searched
  // until one matches.
  if (texts.size() > 5 && ContainsFolded(texts[5], foldedKeyword)) {
    m.matched = true;
    return m;
  }
  for (auto it = stars + 3; it != lines.end() && !m.matched; ++it) m.matched = ContainsFolded(*it, foldedKeyword);
  return m;
}

}  // namespace

std::string HitLine(const std::string& profileFile, const std::string& date, double km, const std::string& database,
                    int number) {
  // The layout is profile / date / km with two decimals / database / record number.
  return profileFile + " / " + cp1252ToUtf8(WidenTourDate(date)) + " / " + formatFixed(km, 2) + " km / " + database +
         " / " + std::to_string(number);
}

std::string BoundsText(const ExtendedBounds& b) {
  std::string text;
  // Each bound is followed by a comma, then the four difficulty and category choices, which
  // BoundsFromText reads back from fields 16 to 19.
  for (const std::string& bound : b.bounds) text += bound + ",";
  return text + std::to_string(b.difficultyFrom) + "," + std::to_string(b.difficultyTo) + "," +
         std::to_string(b.categoryFrom) + "," + std::to_string(b.categoryTo);
}

ExtendedBounds BoundsFromText(const std::string& text) {
  ExtendedBounds b;
  const std::vector<std::string> fields = splitFields(text, ',');
  for (std::size_t i = 0; i < b.bounds.size() && i < fields.size(); ++i) b.bounds[i] = std::string(trim(fields[i]));
  auto choice = [&](std::size_t i) {
    // A missing or unparseable choice becomes −1, which means no choice. Values are held to −1..9.
    return i < fields.size() ? std::clamp(parseInt(fields[i]).value_or(-1), -1, 9) : -1;
  };
  b.difficultyFrom = choice(16);
  b.difficultyTo = choice(17);
  b.categoryFrom = choice(18);
  b.categoryTo = choice(19);
  return b;
}

std::optional<SearchLimits> LimitsOf(const ExtendedBounds& b) {
  SearchLimits l;
  for (int f = 0; f < kSearchFields; ++f) {
    const std::string_view lo = trim(b.bounds[2 * f]), hi = trim(b.bounds[2 * f + 1]);
    // An empty lower bound means 0, and an empty upper bound means the field's default. Any bound
    // that does not parse makes the whole set invalid.
    const auto loValue = lo.empty() ? std::optional<double>(0) : parseDecimal(lo);
    const auto hiValue = hi.empty() ? std::optional<double>(kDefaultHi[f]) : parseDecimal(hi);
    if (!loValue || !hiValue) return std::nullopt;
    l.lo[f] = *loValue;
    // An upper bound of 0 for the duration means no limit.
    l.hi[f] = (f == kSearchDuration && *hiValue == 0) ? HUGE_VAL : *hiValue;
  }
  // A choice of −1 leaves the limit's own default in place.
  if (b.difficultyFrom >= 0) l.difficultyLo = b.difficultyFrom;
  if (b.difficultyTo >= 0) l.difficultyHi = b.difficultyTo;
  if (b.categoryFrom >= 0) l.categoryLo = b.categoryFrom;
  if (b.categoryTo >= 0) l.categoryHi = b.categoryTo;
  return l;
}

bool MatchesLimits(std::string_view r, const SearchLimits& l) {
  const int difficulty = le::u8(r, rDifficulty), category = le::u8(r, rCategory);
  // The fields are read straight from the bytes without decoding the texts. The duration is
  // compared in whole hours, so "2:59:00" counts as 2.
  return within(le::f32(r, rDistance), l.lo[kSearchDistance], l.hi[kSearchDistance]) &&
         within(double(durationHours(r)), l.lo[kSearchDuration], l.hi[kSearchDuration]) &&
         difficulty >= l.difficultyLo && difficulty <= l.difficultyHi && category >= l.categoryLo &&
         category <= l.categoryHi && within(le::u16(r, rClimb), l.lo[kSearchClimb], l.hi[kSearchClimb]) &&
         within(le::u16(r, rDescent), l.lo[kSearchDescent], l.hi[kSearchDescent]) &&
         within(le::u8(r, rAvgPulse), l.lo[kSearchAvgPulse], l.hi[kSearchAvgPulse]) &&
         within(le::u16(r, rMaxAltitude), l.lo[kSearchAltitude], l.hi[kSearchAltitude]) &&
         within(le::f32(r, rAvgSpeed), l.lo[kSearchAvgSpeed], l.hi[kSearchAvgSpeed]) &&
         within(le::f32(r, rMaxSpeed), l.lo[kSearchMaxSpeed], l.hi[kSearchMaxSpeed]);
}

void ExtendedSearch(const TourDbFile& file, const std::string& database, const SearchLimits& limits,
                    std::vector<SearchHit>& hits) {
  for (int slot = kFirstTourSlot; slot <= file.LastSlot(); ++slot) {
    const std::string_view bytes = file.SlotBytes(slot);
    if (!MatchesLimits(bytes, limits)) continue;
    const TourRecord r = DecodeTourRecord(bytes);
    const std::string profile = cp1252ToUtf8(r.ProfileFile);
    hits.push_back({HitLine(profile, r.TourDate, r.Distance, database, slot - 1), profile, database, slot - 1});
  }
}

std::vector<SearchHit> KeywordSearch(const TourDbStore& store, const std::vector<std::string>& databases,
                                     const std::string& keyword, const SearchProgress& progress) {
  std::vector<SearchHit> hits;
  // The keyword is converted to Windows-1252 and folded once, so each profile text is compared in
  // the encoding it is stored in.
  const std::string folded = FoldCase(utf8ToCp1252(keyword));
  int visited = 0;
  for (const std::string& db : databases) {
    TourDbFile file;
    if (store.Read(db, file) != TourDbReadStatus::Ok) continue;
    for (int slot = kFirstTourSlot; slot <= file.LastSlot(); ++slot) {
      // The callback runs on every fifth record. If it returns false, the search stops and returns
      // the hits found so far. An empty callback never stops it.
      if (++visited % 5 == 0 && progress && !progress(db)) return hits;
      const std::string profile = cp1252ToUtf8(file.Record(slot).ProfileFile);
      // The profile is looked up in the profile folder, ignoring case. A name that is no plain
      // file name, or one that is not there, is skipped.
      const auto path = FindInFolderIgnoringCase(store.Folders().profile, profile);
      if (!path) continue;
      const ProfileMatch m = matchProfile(*path, folded);
      if (m.matched) hits.push_back({HitLine(profile, m.date, m.km, db, slot - 1), profile, db, slot - 1});
    }
  }
  return hits;
}

std::vector<SearchHit> MapLinkSearch(const TourDbStore& store, const std::vector<std::string>& databases) {
  std::vector<SearchHit> hits;
  for (const std::string& db : databases) {
    TourDbFile file;
    if (store.Read(db, file) != TourDbReadStatus::Ok) continue;
    for (int slot = kFirstTourSlot; slot <= file.LastSlot(); ++slot) {
      const TourRecord r = file.Record(slot);
      const std::string profile = cp1252ToUtf8(r.ProfileFile);
      // The name must pass the file-name check before it is used to look for the map picture.
      if (!isSafeFileName(profile) || !store.MapPicture(profile)) continue;
      hits.push_back({HitLine(profile, r.TourDate, r.Distance, db, slot - 1), profile, db, slot - 1});
    }
  }
  return hits;
}

void RememberKeyword(std::vector<std::string>& history, const std::string& keyword) {
  // A repeated keyword moves to the front instead of appearing twice, and the list is cut to
  // kHistoryLimit entries.
  std::erase(history, keyword);
  history.insert(history.begin(), keyword);
  if (history.size() > kHistoryLimit) history.resize(kHistoryLimit);
}

}  // namespace alt
