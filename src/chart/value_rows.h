#pragma once
// The two value rows beneath the chart: the climb summed from the first drawn point ("hm") and
// the running average speed ("km/h"), written every W / 9 + 25 px as the surface pass goes along
// the points.
#include <cstdint>
#include <optional>

#include "chart/display_list.h"
#include "chart/profile_pass.h"
#include "model/climb.h"

namespace alt {

struct ValueRowSample {
  int x = 0;                // where the values are centred
  long long climb = 0;      // m since the first drawn point
  double speed = 0;         // km/h since the first drawn point
};

// Follows the drawn points in order. The climb counts with the dead band; the speed is taken over
// the elapsed time, which passes midnight rather than going negative, and repeats the previous
// value while no time has passed.
class ValueRowTracker {
 public:
  ValueRowTracker(int imageWidth, int deadBand);

  // A sample when x reached the next multiple of the spacing.
  std::optional<ValueRowSample> point(int x, double distance, std::int32_t altitude, std::int32_t daySeconds);

  double spacing() const { return spacing_; }

 private:
  double spacing_;
  int deadBand_;
  bool started_ = false;
  ClimbState climb_;
  double firstDistance_ = 0;
  std::int32_t firstSeconds_ = 0;
  double next_ = 0;
  double speed_ = 0;
};

// Rows of the headers and the values; nothing when neither row is on.
struct ValueRowPlaces {
  std::optional<int> climbY;
  std::optional<int> speedY;
};
ValueRowPlaces ValueRowPlacesFor(const ChartLayout& layout);

DisplayList ValueRowHeaderItems(const ProfilePass& pass);
DisplayList ValueRowSampleItems(const ProfilePass& pass, const ValueRowSample& sample);

// The dead band of the climb row for the current profile.
int ValueRowDeadBand(const TOptions& options);

}  // namespace alt
