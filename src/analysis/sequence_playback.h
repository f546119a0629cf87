#pragma once
// "Sequenzanalyse": the visible part of the tour played back point by point. Each tick shows the
// next point on three traces (speed, heart rate − 100, altitude as a share of the highest) and three
// gauges, and says when a comment, the highest point or the end of the range comes by.
#include <string>

#include "model/profile_records.h"
#include "model/window_stats.h"

namespace alt {

// The playback speed slider `SEQ`: 0..50; the traces tick every value + 1 ms.
inline constexpr int kMaxSequenceSpeed = 50;
inline constexpr int kDefaultSequenceSpeed = 10;
int TraceInterval(int seq);

struct PlaybackRange {
  int first = 0;
  int last = 0;
  bool operator==(const PlaybackRange&) const = default;
};

// From the first point at or after the window start to the first point at or after the window
// end; the last point when none reaches the end, or when the tour has no distance.
PlaybackRange PlaybackRangeOf(const TProfile& profile, const ZoomWindow& zoom);

// The gauges' upper ends: "Tacho" 0..100 km/h, "HRM" 0..220, "Alti" 0..the tour's highest altitude
// (500 when that is 0 or less).
inline constexpr double kTachoMax = 100;
inline constexpr double kHrmMax = 220;
double AltiMax(const TProfile& profile);

struct SequenceFrame {
  int point = 0;
  std::string distance;  // "12,3 km"
  std::string pulse;     // "134 P/min"
  std::string speed;     // "23,4 km/h"
  std::string altitude;  // "812 hm"
  double speedTrace = 0;
  double pulseTrace = 0;     // heart rate − 100
  double altitudeTrace = 0;  // percent of the highest altitude, the altitude itself without one
  double speedGauge = 0, pulseGauge = 0, altitudeGauge = 0;
  std::string comment;       // Windows-1252; empty when the point has none
};

SequenceFrame FrameOf(const TProfile& profile, int point);

// What a tick brought beside the frame; each comes with a sound.
struct SequenceEvents {
  bool comment = false;      // the point carries a comment: "Letzte Marke:" shows it
  bool highestPoint = false; // the tour's highest altitude was reached (once per playback)
  bool restarted = false;    // the range was played to its end and starts again
};

class SequencePlayer {
 public:
  SequencePlayer(const TProfile& profile, PlaybackRange range);

  // The next point of the range; after the last the first again.
  SequenceFrame Tick();
  const SequenceEvents& events() const { return events_; }
  const std::string& lastComment() const { return lastComment_; }
  int next() const { return next_; }

 private:
  const TProfile& profile_;
  PlaybackRange range_;
  int next_;
  bool highestPlayed_ = false;
  SequenceEvents events_;
  std::string lastComment_;
};

}  // namespace alt
