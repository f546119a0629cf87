// The histograms against a plain reading of their rules, point by point, on random tours: the
// counting in the program is arranged for speed, and must not count differently.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include "analysis/histograms.h"
#include "model/profile_records.h"

namespace alt {
namespace {

// For each kind, the expected shares in percent, in the order the histograms come back; then the
// kilometres per speed class and per gradient class.
struct Reference {
  std::vector<double> share[kHistogramKinds];
  std::vector<double> speedKm, gradientKm;
};

// Counts point by point as the rules read. Every share divides by all points, whether or not a
// point landed in a class.
Reference Plain(const TProfile& p) {
  const TDKPType& s = p.series;
  const int last = p.LastIndex;
  const double n = last + 1;
  Reference r;
  std::vector<int> pulse(22), power(21), speed(22), gradient(26), cadence(21), climb(26);
  r.speedKm.assign(22, 0);
  r.gradientKm.assign(31, 0);
  double highest = 0;
  // The power class width comes from the highest power, with NaN read as 0: classes of 10 under
  // 210 W, 25 under 525 W, 50 above.
  for (int i = 0; i <= last; ++i) highest = std::max(highest, std::isnan(s.Power[i]) ? 0.0 : s.Power[i]);
  const int powerWidth = highest < 210 ? 10 : highest < 525 ? 25 : 50;
  const double v = p.header.MaxSpeed;
  // The speed width follows the header maximum, not the points, so a faster point can fall past
  // the last class.
  const int speedWidth = v < 22 ? 1 : v < 44 ? 2 : v < 66 ? 3 : 5;
  for (int i = 0; i <= last; ++i) {
    const int bpm = s.Pulse[i];
    if (p.header.MaxPulse >= 140) {
      // From a maximum pulse of 140 up, the classes are 10 wide from 0; below that they are 5 wide
      // from 30.
      if (bpm < 220) ++pulse[bpm / 10];
    } else if (bpm >= 30 && bpm < 140) {
      ++pulse[(bpm - 30) / 5];
    }
    // Under 1 W counts as no power; NaN fails both tests and is not counted.
    if (s.Power[i] >= 1 && std::trunc(s.Power[i]) < 21 * powerWidth) ++power[static_cast<int>(s.Power[i]) / powerWidth];
    if (s.Cadence[i] < 210) ++cadence[s.Cadence[i] / 10];
    const double step = i > 0 ? s.Distance[i] - s.Distance[i - 1] : 0;
    // A speed between -1 and 0 truncates into the first class; NaN is left out.
    if (s.Speed[i] > -1 && std::trunc(s.Speed[i]) < 22 * speedWidth) {
      const int k = static_cast<int>(s.Speed[i]) / speedWidth;
      ++speed[k];
      r.speedKm[k] += step;
    }
    if (i == 0) continue;
    const double rise = static_cast<double>(s.Altitude[i]) - s.Altitude[i - 1];
    if (step > 0) {
      // Rise in metres over step in kilometres gives percent, rounded half away from zero: 1 m
      // over 0.2 km is 0.5 %, which counts as 1.
      const double g = std::round(rise * 100 / (step * 1000));
      if (g >= 0 && g <= 51) ++gradient[static_cast<int>(g) / 2];
      // The kilometre chart covers -30..31 % in 31 classes of 2 and adds the step length, not a
      // count.
      if (g >= -30 && g <= 31) r.gradientKm[static_cast<int>(g + 30) / 2] += step;
    }
    long long dt = static_cast<long long>(s.DaySeconds[i]) - s.DaySeconds[i - 1];
    // A time that goes backwards is taken as a pass through midnight.
    if (dt < 0) dt += 86400;
    if (dt > 0) {
      // Metres per minute, rounded half away from zero; pairs with no time between them add
      // nothing.
      const double rate = rise == 0 ? 0 : std::round(rise * 60 / static_cast<double>(dt));
      if (rate >= 0 && rate <= 51) ++climb[static_cast<int>(rate) / 2];
    }
  }
  const std::vector<int>* counts[] = {&pulse, &power, &speed, &gradient, &cadence, &climb};
  for (int k = 0; k < kHistogramKinds; ++k) {
    for (int c : *counts[k]) r.share[k].push_back(c * 100.0 / n);
  }
  return r;
}

// A tour of `points` points whose steps mix the ordinary with what the classes must sort out:
// gradients on the half-percent boundaries, standstills, equal times, midnight, missing and
// out-of-range values.
std::unique_ptr<TProfile> RandomTour(std::mt19937& rng, int points) {
  auto p = std::make_unique<TProfile>();
  TDKPType& s = p->series;
  std::uniform_int_distribution<int> pick(0, 99);
  auto chance = [&](int percent) { return pick(rng) < percent; };
  std::uniform_real_distribution<double> unit(0, 1);
  s.Distance[0] = 10 * unit(rng);
  s.Altitude[0] = 500;
  // The tour starts within ten minutes of midnight on either side, so its times wrap.
  s.DaySeconds[0] = 86400 - 600 + static_cast<int>(1200 * unit(rng)) % 1200;
  s.DaySeconds[0] %= 86400;
  for (int i = 0; i < points; ++i) {
    if (i > 0) {
      const int kind = pick(rng);
      // 0.2 km makes an odd climb a gradient of exactly x.5 %
      const double step = kind < 10 ? 0 : kind < 25 ? 0.2 : kind < 30 ? 0.001 : kind < 32 ? -0.01 : 0.05 * unit(rng);
      s.Distance[i] = s.Distance[i - 1] + step;
      const int rise = chance(5) ? static_cast<int>(400 * unit(rng)) - 200 : static_cast<int>(21 * unit(rng)) - 10;
      s.Altitude[i] = s.Altitude[i - 1] + rise;
      s.DaySeconds[i] = (s.DaySeconds[i - 1] + (chance(5) ? 0 : 1 + static_cast<int>(30 * unit(rng)))) % 86400;
    }
    s.Pulse[i] = static_cast<std::uint16_t>(chance(10) ? 0 : 20 + 240 * unit(rng));
    s.Cadence[i] = static_cast<std::uint16_t>(chance(10) ? 0 : 250 * unit(rng));
    // Products of two uniform draws push power and speed toward low values, so every class gets
    // hits.
    s.Power[i] = chance(10) ? 0 : chance(3) ? std::numeric_limits<double>::quiet_NaN() : 1200 * unit(rng) * unit(rng);
    s.Speed[i] = chance(3) ? std::numeric_limits<double>::quiet_NaN() : -3 + 130 * unit(rng) * unit(rng);
  }
  p->LastIndex = points - 1;
  // Either value for the maximum pulse picks one of the two pulse class layouts.
  p->header.MaxPulse = chance(50) ? 139 : 180;
  p->header.MaxSpeed = 80 * unit(rng);
  return p;
}

TEST(HistogramReference, RandomToursCountAsThePlainRules) {
  // A fixed seed makes every run draw the same tours.
  std::mt19937 rng(20261215);
  for (int tour = 0; tour < 40; ++tour) {
    // The first five tours have 1, 3, 4, 5 and 6 points; the rest have 1 to 5000.
    const int points = tour == 0 ? 1 : tour < 5 ? 2 + tour : 1 + static_cast<int>(rng() % 5000);
    const auto p = RandomTour(rng, points);
    const Reference want = Plain(*p);
    const std::vector<Histogram> got = BuildEveryHistogramForm(*p);
    ASSERT_EQ(got.size(), 8u);
    for (int k = 0; k < kHistogramKinds; ++k) {
      // The shares must match exactly; the kilometre sums below are compared within 1e-9.
      EXPECT_EQ(got[k].values, want.share[k]) << got[k].title << ", tour " << tour;
    }
    ASSERT_EQ(got[6].values.size(), want.speedKm.size());
    ASSERT_EQ(got[7].values.size(), want.gradientKm.size());
    for (std::size_t c = 0; c < want.speedKm.size(); ++c)
      EXPECT_NEAR(got[6].values[c], want.speedKm[c], 1e-9) << "speed class " << c << ", tour " << tour;
    for (std::size_t c = 0; c < want.gradientKm.size(); ++c)
      EXPECT_NEAR(got[7].values[c], want.gradientKm[c], 1e-9) << "gradient class " << c << ", tour " << tour;
  }
}

}  // namespace
}  // namespace alt
