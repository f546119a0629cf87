#pragma once
// Rules of the takeover form: values derived when a field is left, and the check of a printed
// map's ISBN.
#include <optional>
#include <string>
#include <string_view>

namespace alt {

// The time the derived values use: the net riding time unless it is "00:00:00", else the duration.
long long TakeoverSeconds(std::string_view riding, std::string_view duration);

// Leaving "ø-Speed": with a distance of at most 0.1 and a speed above 0.5 the distance becomes
// time × speed ÷ 3600, rounded to two decimals; nullopt when nothing is derived.
std::optional<double> DerivedDistance(double distance, double speed, long long seconds);
// Leaving "Distanz": with a speed of at most 0.1 and a distance above 0.5 the speed becomes
// distance × 3600 ÷ time (0 without a time).
std::optional<double> DerivedSpeed(double distance, double speed, long long seconds);

// An ISBN-10 written with two separators: 13 characters, the last a digit or "X", the first 11
// holding the other nine digits; the weighted sum (10 … 2, check value X = 10) divides by 11.
bool IsbnValid(std::string_view isbn);
inline constexpr char kInvalidIsbnText[] = "\rUngültige ISBN-Nummer!";

}  // namespace alt
