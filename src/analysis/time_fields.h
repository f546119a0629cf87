#pragma once
// The three fields of a duration (hours, minutes, seconds) as the climbing-power windows step
// them: a field stepped past its end rolls over into the next larger one.
#include <string>

namespace alt {

struct TimeFields {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  bool operator==(const TimeFields&) const = default;
};

// Seconds past 59 become 0 and add a minute, below 0 become 59 and take one; minutes likewise
// against the hours; hours below 0 become 0 with the minutes at 59.
TimeFields NormaliseTimeFields(TimeFields fields);

long long TotalSeconds(const TimeFields& fields);
TimeFields SplitSeconds(long long seconds);

// A field as shown: at least two digits.
std::string TimeFieldText(int value);

}  // namespace alt
