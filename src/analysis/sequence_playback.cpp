/*
 * Plays a point range of the profile back: PlaybackRangeOf turns the visible zoom window into a
 * first and last point index, FrameOf formats one point as texts, trace values and clamped gauge
 * values, and SequencePlayer steps through the range one Tick at a time. The player holds a
 * reference to the profile, so the profile must outlive it. events() describes only the most
 * recent Tick, and the highest-point event fires at most once per player.
 */
#include "analysis/sequence_playback.h"

#include <algorithm>

#include "model/time_arithmetic.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr double kAltiFallback = 500;

// Clamping LastIndex to the storage slots keeps every index used below inside the arrays, even
// when LastIndex is negative or too large.
int Last(const TProfile& p) { return std::clamp(p.LastIndex, 0, kProfileSlots - 1); }

}  // namespace

int TraceInterval(int seq) { return std::clamp(seq, 0, kMaxSequenceSpeed) + 1; }

PlaybackRange PlaybackRangeOf(const TProfile& p, const ZoomWindow& zoom) {
  const TDKPType& s = p.series;
  const int last = Last(p);
  // Seconds after the tour start, or km, of point i.
  auto position = [&](int i) -> double {
    if (!zoom.timeAxis) return s.Distance[i];
    // On a time axis, a clock time below the tour start means the tour passed midnight, so a day
    // is added: 00:10 after a 23:50 start gives 1200 s.
    long long r = static_cast<long long>(s.DaySeconds[i]) - zoom.tourStartSeconds;
    if (r < 0) r += kSecondsPerDay;
    return static_cast<double>(r);
  };
  const double start = zoom.timeAxis ? zoom.startSeconds : zoom.startKm;
  const double end = zoom.timeAxis ? zoom.endSeconds : zoom.endKm;
  PlaybackRange range{0, last};
  int i = 0;
  while (i < last && position(i) < start) ++i;
  range.first = i;
  // A km window cannot be matched when the last point has no distance, so the range keeps its
  // default end and plays to the last point.
  const bool noDistance = !zoom.timeAxis && !(s.Distance[last] > 0);
  if (!noDistance) {
    while (i < last && position(i) < end) ++i;
    range.last = i;
  }
  return range;
}

double AltiMax(const TProfile& p) { return p.header.MaxAltitude > 0 ? p.header.MaxAltitude : kAltiFallback; }

SequenceFrame FrameOf(const TProfile& p, int i) {
  const TDKPType& s = p.series;
  i = std::clamp(i, 0, Last(p));
  SequenceFrame f;
  f.point = i;
  f.distance = formatFixed(s.Distance[i], 1) + " km";
  f.pulse = std::to_string(s.Pulse[i]) + " P/min";
  f.speed = formatFixed(s.Speed[i], 1) + " km/h";
  f.altitude = std::to_string(s.Altitude[i]) + " hm";
  const int highest = p.header.MaxAltitude;
  f.speedTrace = s.Speed[i];
  f.pulseTrace = s.Pulse[i] - 100.0;
  // Altitude 600 with a highest altitude of 1200 gives a trace value of 50.
  f.altitudeTrace = highest > 0 ? s.Altitude[i] * 100.0 / highest : s.Altitude[i];
  f.speedGauge = std::clamp(s.Speed[i], 0.0, kTachoMax);
  f.pulseGauge = std::clamp<double>(s.Pulse[i], 0, kHrmMax);
  f.altitudeGauge = std::clamp<double>(s.Altitude[i], 0, AltiMax(p));
  f.comment = s.PointLabel[i];
  return f;
}

SequencePlayer::SequencePlayer(const TProfile& profile, PlaybackRange range)
    : profile_(profile), range_(range), next_(range.first) {
  // `last` is clamped first so that `first` can be bounded by it, which leaves first ≤ last.
  // `next_` is set again because its initializer used the unclamped first.
  range_.last = std::clamp(range_.last, 0, Last(profile));
  range_.first = std::clamp(range_.first, 0, range_.last);
  next_ = range_.first;
}

SequenceFrame SequencePlayer::Tick() {
  events_ = {};
  // The wrap happens before formatting, so the restarting tick shows the first point with
  // `restarted` set.
  if (next_ > range_.last) {
    next_ = range_.first;
    events_.restarted = true;
  }
  const SequenceFrame frame = FrameOf(profile_, next_++);
  if (!frame.comment.empty()) {
    events_.comment = true;
    lastComment_ = frame.comment;
  }
  // Only the first played point that reaches the header's highest altitude raises the event, so
  // later passes and restarts stay silent.
  if (!highestPlayed_ && profile_.header.MaxAltitude > -1000 &&
      profile_.series.Altitude[frame.point] >= profile_.header.MaxAltitude) {
    events_.highestPoint = true;
    highestPlayed_ = true;
  }
  return frame;
}

}  // namespace alt
