#include "analysis/power_estimate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "model/options.h"
#include "model/profile_records.h"

namespace alt {
namespace {

constexpr double kGravity = 9.81;

// Power needed on the flat, W, at the speeds of the table (km/h); straight lines between them.
struct SpeedPoint {
  double speed;
  double watts;
};
constexpr std::array<SpeedPoint, 9> kSpeedCurve{{
    {0, 0}, {15, 40}, {28, 120}, {37, 200}, {44, 280}, {50, 360}, {55, 440}, {60, 520}, {255, 5575}}};

// For a moving point (v > 0).
double speedTerm(double v) {
  if (!(v < kSpeedCurve.back().speed)) return 0;  // beyond the table: a recording fault rather than a rider
  std::size_t i = 1;
  while (v >= kSpeedCurve[i].speed) ++i;
  const SpeedPoint lo = kSpeedCurve[i - 1];
  const SpeedPoint hi = kSpeedCurve[i];
  return lo.watts + (v - lo.speed) * (hi.watts - lo.watts) / (hi.speed - lo.speed);
}

// The last three raw values since the last point without one; their mean smooths the curve.
class Ring {
 public:
  void push(double value) {
    older_ = previous_;
    previous_ = newest_;
    newest_ = value;
    if (count_ < 3) ++count_;
  }
  void clear() { count_ = 0; }
  double mean() const {
    switch (count_) {
      case 1: return newest_;
      case 2: return (newest_ + previous_) / 2;
      default: return (newest_ + previous_ + older_) / 3;
    }
  }

 private:
  double newest_ = 0, previous_ = 0, older_ = 0;
  int count_ = 0;
};

class PointPower {
 public:
  explicit PointPower(const PowerChannels& c) : c_(c), weight_(std::round(c.weight)) {}

  // One pass with step `s` from point `from` on: every s-th point is estimated against the
  // point s before it.
  void pass(int s, int from) {
    Ring ring;
    for (int k = from; k <= c_.lastIndex; k += s) {
      c_.power[k] = 0;
      if (const auto r = raw(k, s)) {
        ring.push(*r);
        c_.power[k] = ring.mean();
      } else {
        ring.clear();
      }
      if (s > 1) interpolateBefore(k, s);
    }
  }

 private:
  std::optional<double> raw(int k, int s) const {
    const double v = c_.speed[k];
    if (!(v > 0)) return std::nullopt;
    const double r = std::round(speedTerm(v) + climbTerm(k, s));
    return std::max(r, 0.0);
  }

  double climbTerm(int k, int s) const {
    const double dt = static_cast<double>(c_.daySeconds[k]) - c_.daySeconds[k - s];
    if (dt < 1) return 0;
    const double dh = static_cast<double>(c_.altitude[k]) - c_.altitude[k - s];
    return dh * weight_ * kGravity / dt;
  }

  void interpolateBefore(int k, int s) {
    const double now = c_.power[k];
    const double before = c_.power[k - s];
    for (int j = 1; j < s; ++j) c_.power[k - j] = now - j * (now - before) / s;
  }

  const PowerChannels& c_;
  double weight_;
};

}  // namespace

void EstimatePointPower(const PowerChannels& channels) {
  if (channels.lastIndex < 0) return;
  std::fill(channels.power, channels.power + channels.lastIndex + 1, 0.0);
  PointPower estimate(channels);
  const int step = channels.interval > 9 ? 1 : 4;
  if (!channels.hasPulse && step != 1) {
    // A tour without heart rate gets a pass over every point first. The every-fourth pass below
    // overwrites all of it except the points after the last multiple of 4, so only those and
    // the two points their smoothing reaches back to are worth computing.
    const int lastFourth = channels.lastIndex / step * step;
    estimate.pass(1, std::max(1, lastFourth - 1));
  }
  estimate.pass(step, step);
}

namespace {

// Records read from files may claim more points than the channels hold.
int boundedLastIndex(int lastIndex, std::size_t slots) {
  return std::min(lastIndex, static_cast<int>(slots) - 1);
}

}  // namespace

void EstimateProfilePower(TProfile& profile, const TOptions& options) {
  TDKPType& s = profile.series;
  PowerChannels c;
  c.speed = s.Speed.data();
  c.altitude = s.Altitude.data();
  c.daySeconds = s.DaySeconds.data();
  c.power = s.Power.data();
  c.lastIndex = boundedLastIndex(profile.LastIndex, s.Power.size());
  c.interval = profile.header.Interval;
  c.hasPulse = profile.header.AvgPulse != 0;
  c.weight = options.personal.Weight;
  EstimatePointPower(c);
}

void EstimateOverlayPower(TDKP2Type& overlay, int lastIndex, int interval, const TOptions& options) {
  PowerChannels c;
  c.speed = overlay.Speed.data();
  c.altitude = overlay.Altitude.data();
  c.daySeconds = overlay.DaySeconds.data();
  c.power = overlay.Power.data();
  c.lastIndex = boundedLastIndex(lastIndex, overlay.Power.size());
  c.interval = interval;
  // An overlay carries no header; its average heart rate is 0 exactly when no point has one.
  const auto pulseEnd = overlay.Pulse.begin() + std::max(c.lastIndex + 1, 0);
  c.hasPulse = std::any_of(overlay.Pulse.begin(), pulseEnd, [](std::uint16_t p) { return p > 0; });
  c.weight = options.personal.Weight;
  EstimatePointPower(c);
}

namespace {

// Points 1..LastIndex − 1: the first and the last point never count.
template <typename T, typename Pred>
int countInner(const TProfile& profile, const std::vector<T>& channel, Pred pred) {
  const int last = boundedLastIndex(profile.LastIndex, channel.size());
  int n = 0;
  for (int k = 1; k < last; ++k) n += pred(channel[k]) ? 1 : 0;
  return n;
}

}  // namespace

bool HasPower(const TProfile& profile) {
  return countInner(profile, profile.series.Power, [](double w) { return w > 0; }) > 0;
}

bool HasCadence(const TProfile& profile) {
  return countInner(profile, profile.series.Cadence, [](std::uint16_t c) { return c > 0; }) > 6;
}

}  // namespace alt
