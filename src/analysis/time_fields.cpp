/*
 * Handles hour, minute and second fields. NormaliseTimeFields carries a single step over or under
 * a field into the next field, TotalSeconds and SplitSeconds convert to and from a second count,
 * and TimeFieldText pads a field to two digits.
 */
#include "analysis/time_fields.h"

namespace alt {

TimeFields NormaliseTimeFields(TimeFields f) {
  if (f.seconds > 59) {
    f.seconds = 0;
    ++f.minutes;
  } else if (f.seconds < 0) {
    f.seconds = 59;
    --f.minutes;
  }
  if (f.minutes > 59) {
    f.minutes = 0;
    ++f.hours;
  } else if (f.minutes < 0) {
    f.minutes = 59;
    --f.hours;
  }
  // Below zero hours the fields stop at 0:59, so 0:00:00 minus one second gives 0:59:59.
  if (f.hours < 0) {
    f.hours = 0;
    f.minutes = 59;
  }
  return f;
}

long long TotalSeconds(const TimeFields& f) { return f.hours * 3600LL + f.minutes * 60LL + f.seconds; }

TimeFields SplitSeconds(long long seconds) {
  if (seconds < 0) seconds = 0;
  return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)};
}

std::string TimeFieldText(int value) {
  std::string text = std::to_string(value);
  // Negative values are left unpadded.
  if (value >= 0 && text.size() < 2) text.insert(0, "0");
  return text;
}

}  // namespace alt
