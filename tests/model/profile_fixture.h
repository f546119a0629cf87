#pragma once
// Small profiles built in code for the computation tests.
#include <initializer_list>
#include <memory>
#include <string>

#include "model/profile_records.h"
#include "model/time_arithmetic.h"

namespace alt::testing {

struct Point {
  double km = 0;
  int altitude = 0;
  std::string time = "10:00:00";
  int pulse = 0;
  double speed = 0;
};

// The records are large; keep them off the stack.
inline std::unique_ptr<TProfile> MakeProfile(std::initializer_list<Point> points) {
  auto p = std::make_unique<TProfile>();
  int i = 0;
  for (const Point& pt : points) {
    TDKPType& s = p->series;
    s.Distance[i] = pt.km;
    s.Altitude[i] = pt.altitude;
    s.TimeText[i] = pt.time;
    s.DaySeconds[i] = ClockToSeconds(pt.time).value_or(0);
    s.Pulse[i] = static_cast<std::uint16_t>(pt.pulse);
    s.Speed[i] = pt.speed;
    ++i;
  }
  p->LastIndex = i > 0 ? i - 1 : 0;
  return p;
}

// A profile whose points carry only altitudes, one kilometre apart.
inline std::unique_ptr<TProfile> MakeAltitudes(std::initializer_list<int> altitudes) {
  auto p = std::make_unique<TProfile>();
  int i = 0;
  for (int a : altitudes) {
    p->series.Distance[i] = i;
    p->series.Altitude[i] = a;
    ++i;
  }
  p->LastIndex = i - 1;
  return p;
}

}  // namespace alt::testing
