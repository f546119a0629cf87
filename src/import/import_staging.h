#pragma once
// The profile that an import decodes into before it becomes the current profile. It can be kept
// from one import to the next (the raw-data flow decodes a few dozen tours of one dump), and is
// then cleared only as far as the previous import wrote it: a fresh 25001-slot profile for each
// would cost more than the decoding.
#include <algorithm>
#include <memory>

#include "model/profile_records.h"

namespace alt {

class ImportStaging {
 public:
  // The profile, as fresh as a newly made one.
  TProfile& Cleared();
  // Slots 0..points-1 may now differ from a fresh profile.
  void Written(int points) { written_ = std::max(written_, points); }
  const TProfile& Profile() const { return *profile_; }
  // Gives the profile away; the next Cleared() makes a new one.
  std::unique_ptr<TProfile> Take();
  // Exchanges the profile with `current`: the decoded tour becomes the current one, and the
  // former current profile, written anywhere, is cleared whole by the next Cleared().
  void SwapWith(TProfile& current);

 private:
  std::unique_ptr<TProfile> profile_;
  int written_ = 0;
};

}  // namespace alt
