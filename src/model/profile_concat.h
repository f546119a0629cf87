#pragma once
// Appending a second profile file to the current profile: reading it into a second series, then
// joining its points on behind the current last point.
#include <optional>
#include <string>
#include <string_view>

#include "model/profile_file.h"
#include "model/profile_records.h"

namespace alt {

struct SecondProfileResult {
  // Incompatible: versions 51..100, Error-Code 2102.
  ProfileReadStatus status = ProfileReadStatus::Damaged;
  long long version = 0;
  // Every point line counts, also those beyond the series' capacity, which are not stored:
  // the limit check needs the whole number.
  int pointCount = 0;
  std::string totalTime;   // its TotalTime
  std::string ridingTime;  // its RidingTime
  std::optional<int> interval;  // from its source line, when it has one
  std::string detail;

  bool ok() const { return status == ProfileReadStatus::Ok; }
  bool newerVersion() const { return IsNewerProfileVersion(version); }
  bool fitsInSeries() const { return pointCount <= kProfileSlots; }
};

// `second` must be empty (freshly made). Versions up to 9 (and 0, and above 100) are read with
// 9 fields per point, 10 and 11 (and newer ones up to 50) with the cadence field.
SecondProfileResult ReadSecondProfileBytes(std::string_view bytes, TDKP2Type& second);

// Joins points 0..count − 1 of `second` on behind the current last point (the caller has checked
// that they fit): distances continue from `TotalDistance`, the clock continues from the current
// last point with the steps of the second tour, `TotalTime` and `RidingTime` become the sums of
// both. Every point is mirrored into the import buffer. The totals are left to the caller.
void AppendSecondProfile(TProfile& profile, const TDKP2Type& second, int count, std::string_view totalTime,
                         std::string_view ridingTime);

}  // namespace alt
