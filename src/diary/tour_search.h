#pragma once
// The searches of the tour browser: the extended search by bounds on the record fields, the
// keyword search through the profile files and the map-link search. A hit keeps its profile
// file and database as data; the result line is only for showing.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "diary/tour_database.h"

namespace alt {

struct SearchHit {
  std::string line;         // "file / date / 12,34 km / database / number" (UTF-8)
  std::string profileFile;  // UTF-8
  std::string database;
  int number = 0;           // record number from 1
};

// The line of a hit: profile file, widened date, distance "0.00" + " km", database, number.
std::string HitLine(const std::string& profileFile, const std::string& date, double km, const std::string& database,
                    int number);

// Lower and upper bounds of the extended search; an empty text takes the default bound.
enum SearchField : int {
  kSearchDistance = 0, kSearchDuration, kSearchClimb, kSearchDescent, kSearchAvgPulse, kSearchAltitude,
  kSearchAvgSpeed, kSearchMaxSpeed,
};
inline constexpr int kSearchFields = 8;

struct ExtendedBounds {
  std::array<std::string, 2 * kSearchFields> bounds;  // lower, upper of each field in SearchField order
  // Difficulty and category from/to; −1 for no choice.
  int difficultyFrom = -1, difficultyTo = -1, categoryFrom = -1, categoryTo = -1;
};

// The 20 comma-separated fields stored as "EW" and "P0".."P9", and back.
std::string BoundsText(const ExtendedBounds& bounds);
ExtendedBounds BoundsFromText(const std::string& text);

struct SearchLimits {
  std::array<double, kSearchFields> lo{}, hi{};
  int difficultyLo = 0, difficultyHi = 9, categoryLo = 0, categoryHi = 9;
};
// nullopt when a given bound is no number.
std::optional<SearchLimits> LimitsOf(const ExtendedBounds& bounds);

// Whether the 96 bytes of a record lie within the limits.
bool MatchesLimits(std::string_view recordBytes, const SearchLimits& limits);

// Runs the extended search over the records of a database file, appending the hits.
void ExtendedSearch(const TourDbFile& file, const std::string& database, const SearchLimits& limits,
                    std::vector<SearchHit>& hits);

// Called every fifth record with the database being searched; false cancels the search, which
// keeps the hits found so far.
using SearchProgress = std::function<bool(const std::string& database)>;

// The keyword search through the profile files of the databases, in list order. A profile
// matches when the keyword occurs (without regard to case) in its tour name or in a line after
// the tour's text line.
std::vector<SearchHit> KeywordSearch(const TourDbStore& store, const std::vector<std::string>& databases,
                                     const std::string& keyword, const SearchProgress& progress = {});

// Every record whose map picture exists.
std::vector<SearchHit> MapLinkSearch(const TourDbStore& store, const std::vector<std::string>& databases);

// The keyword history: a keyword with hits moves to the top; at most 20 entries.
void RememberKeyword(std::vector<std::string>& history, const std::string& keyword);

}  // namespace alt
