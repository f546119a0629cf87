#pragma once
// Columns the point exports compute rather than copy: the riding time and the gradient.
#include <string>
#include <string_view>

#include "model/profile_records.h"

namespace alt {

// The gradient in percent from point i-1 to point i; 0 for point 0 and where the distance does
// not grow.
double GradientAt(const TDKPType& series, int i);

// The riding time of each exported point, fed in index order. c is the point's clock time less
// the start, a day later when the clock lies before the start; the running value grows by the
// step from the previous c, or by c itself when c fell below it (a gap the clock jumped back
// over). Both start at 0, so the first point adds its own distance from the start. A clock text
// that does not read leaves the value as it was.
class RidingTimeColumn {
 public:
  explicit RidingTimeColumn(int startSeconds) : start_(startSeconds) {}
  // The running value after the point with this clock text, as "hh:mm:ss".
  std::string Next(std::string_view clockText);
  long long Seconds() const { return running_; }

 private:
  int start_;
  long long running_ = 0, previous_ = 0;
};

}  // namespace alt
