/*
 * Pure rules of the takeover form: choose the time base, fill a missing distance or speed from the
 * other value and the time, and check an ISBN-10 written with separators.
 */
#include "diary/takeover_rules.h"

#include <cmath>

#include "diary/tour_texts.h"

namespace alt {

long long TakeoverSeconds(std::string_view riding, std::string_view duration) {
  // An empty riding time also falls back to the duration.
  const std::string_view chosen = (riding.empty() || riding == "00:00:00") ? duration : riding;
  return DurationSecondsOrZero(chosen);
}

std::optional<double> DerivedDistance(double distance, double speed, long long seconds) {
  // The condition is negated as a whole, so a NaN input also yields nullopt. At 7200 s and 15.5
  // km/h the distance becomes 31.00.
  if (!(distance <= 0.1 && speed > 0.5)) return std::nullopt;
  return std::round(double(seconds) * speed / 3600.0 * 100.0) / 100.0;
}

std::optional<double> DerivedSpeed(double distance, double speed, long long seconds) {
  if (!(speed <= 0.1 && distance > 0.5)) return std::nullopt;
  return seconds > 0 ? distance * 3600.0 / double(seconds) : 0.0;
}

bool IsbnValid(std::string_view isbn) {
  if (isbn.size() != 13) return false;
  const char check = isbn[12];
  if (!(check >= '0' && check <= '9') && check != 'X' && check != 'x') return false;
  int digits[9];
  int found = 0;
  // Only the first 11 characters are scanned. Non-digits there are skipped as separators, and a
  // tenth digit rejects at once.
  for (std::size_t i = 0; i < 11; ++i) {
    const char c = isbn[i];
    if (c < '0' || c > '9') continue;
    if (found == 9) return false;
    digits[found++] = c - '0';
  }
  if (found != 9) return false;
  int sum = (check == 'X' || check == 'x') ? 10 : check - '0';
  for (int i = 0; i < 9; ++i) sum += digits[i] * (10 - i);
  return sum % 11 == 0;
}

}  // namespace alt
