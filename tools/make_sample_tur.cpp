// Writes "Zel4.tur", the sample tour that the first-steps assistant imports: a ride of about
// 27 km and two hours over one climb, recorded every 10 seconds.
#include <cmath>
#include <iostream>

#include "platform/atomic_file.h"
#include "tour_file_builders.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_sample_tur OUT.tur\n";
    return 2;
  }
  alt::testing::TurSpec spec;
  spec.name = "Beispieltour";
  spec.date = "12.06.2007";
  spec.start = "09:30";
  spec.notes = {"Beispieltour des Erste-Schritte-Assistenten"};
  // 720 records 10 s apart span two hours.
  const int count = 720;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    alt::testing::TurRecord r;
    r.seconds = static_cast<unsigned>(i) * 10;
    // Rises linearly toward 2700 with a sine wobble that grows with t.
    r.distance = static_cast<unsigned>(std::lround(2700.0 * t + 40.0 * std::sin(t * 31.0) * t));
    // A bump of 560 over a base of 420, peaking at t = 0.45 (record 324), plus a ripple of 15.
    r.altitude = static_cast<int>(std::lround(420 + 560 * std::exp(-std::pow((t - 0.45) / 0.18, 2)) + 15 * std::sin(t * 40)));
    // Peaks near 158 at t = 0.4, with a small ripple.
    r.pulse = static_cast<std::uint8_t>(std::lround(118 + 40 * std::exp(-std::pow((t - 0.4) / 0.2, 2)) + 4 * std::sin(t * 90)));
    // Cycles through 72 to 86.
    r.cadence = static_cast<std::uint8_t>(72 + (i * 7) % 15);
    // Climbs from 14 to 20 over the ride.
    r.temperature = 14 + static_cast<int>(std::lround(6 * t));
    spec.records.push_back(r);
  }
  spec.markers = {{"2400", "Pass"}};
  std::string error;
  if (!alt::writeFileAtomic(argv[1], alt::testing::BuildTur(spec), &error)) {
    std::cerr << error << '\n';
    return 1;
  }
  return 0;
}
