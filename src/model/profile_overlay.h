#pragma once
// Reading a second profile file beside the current one, for the comparison overlay of the chart.
// The current profile is not touched.
#include <string>
#include <string_view>

#include "model/profile_file.h"
#include "model/profile_records.h"

namespace alt {

// What the overlay box shows about the second tour.
struct OverlayTitle {
  double distance = 0;        // km, from its summary line
  std::string date;           // with the century of a two-digit year
  std::string duration;       // its TotalTime
  int startSeconds = 0;       // its StartTime as seconds since midnight
  std::string tourName;
  std::string fitness = "n.a.";  // net average speed ÷ average pulse × 100 − 10, "0.0"
};

struct OverlayReadResult {
  // Incompatible: a file of the former product (versions 100..250), Error-Code 2102.
  ProfileReadStatus status = ProfileReadStatus::Damaged;
  long long version = 0;
  int pointCount = 0;  // points 0..pointCount − 1 of the overlay series hold the tour
  int interval = -1;   // its recording interval, s; −1 when the file does not say
  OverlayTitle title;
  std::string detail;

  bool ok() const { return status == ProfileReadStatus::Ok; }
  bool newerVersion() const { return IsNewerProfileVersion(version); }
};

// `overlay` must be empty (freshly made). Versions 9..50 are read with the point layout of the
// main reader; any other version with the old layout of 7 fields without times.
OverlayReadResult ReadOverlayBytes(std::string_view bytes, TDKP2Type& overlay);

// "n.a." when the average pulse is 60 or less or the net average speed 0, else the fitness index.
std::string OverlayFitness(double netAvgSpeed, int avgPulse);

}  // namespace alt
