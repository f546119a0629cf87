#pragma once
// The per-point power channel: an estimate from speed, climb and the stored body weight, made
// after every totals computation so that the power curve and the power histogram can draw it.
// No power meter is involved; the figures are what a rider of that weight needed, roughly.
#include <cstdint>

namespace alt {

struct TProfile;
struct TDKP2Type;
struct TOptions;

// The channels one estimate reads and writes. All arrays hold at least `lastIndex` + 1 values.
struct PowerChannels {
  const double* speed = nullptr;             // km/h
  const std::int32_t* altitude = nullptr;    // m
  const std::int32_t* daySeconds = nullptr;  // clock time, s since midnight
  double* power = nullptr;                   // W, written
  int lastIndex = 0;
  int interval = 0;        // recording interval, s
  bool hasPulse = false;   // false: the tour has no heart rate
  double weight = 0;       // body weight, kg
};

// Fills power[1..lastIndex]; power[0] stays 0. Every slot 0..lastIndex is zeroed first, so a slot
// the estimate does not reach never shows the values of a tour estimated before.
void EstimatePointPower(const PowerChannels& channels);

// The current profile's `Power` channel, for points 0..LastIndex.
void EstimateProfilePower(TProfile& profile, const TOptions& options);
// The same for a second series read beside the current one.
void EstimateOverlayPower(TDKP2Type& overlay, int lastIndex, int interval, const TOptions& options);

// Whether the power curve has anything to show: a point 1..LastIndex − 1 with power above 0.
bool HasPower(const TProfile& profile);
// Whether more than 6 of the points 1..LastIndex − 1 carry a cadence.
bool HasCadence(const TProfile& profile);

}  // namespace alt
