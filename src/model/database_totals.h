#pragma once
// TTotType: the totals of the current tour database in memory, the header of its file widened to
// whole numbers and doubles. The workspace owns one for the whole run; opening a database loads
// it, every change of the database leaves it equal to the header just written. Operations compute
// in these and round once when the header is written.
#include <cstdint>
#include <string>

namespace alt {

inline constexpr int kNoMinAltitude = 9999;
inline constexpr float kNoMinTemperature = 90.0f;
inline constexpr float kNoMaxTemperature = -40.0f;
inline constexpr char kZeroDuration[] = "00:00:00";

struct TTotType {
  std::int32_t Climb = 0;
  std::int32_t Descent = 0;
  std::int32_t MaxAltitude = 0;
  std::int32_t MinAltitude = kNoMinAltitude;
  std::int32_t MaxPulse = 0;
  std::int32_t PulseSum = 0;
  std::int32_t Count = 0;  // 0: no database open, or an empty one
  double Distance = 0;
  double MaxSpeed = 0;
  double SpeedSum = 0;
  double MinTemperature = kNoMinTemperature;
  double MaxTemperature = kNoMaxTemperature;
  std::string Duration = kZeroDuration;

  bool operator==(const TTotType&) const = default;
};

}  // namespace alt
