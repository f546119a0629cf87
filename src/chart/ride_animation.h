#pragma once
// The ride animation: a rider picture moving along the finished profile chart from the window's
// first drawn point to its end, labelled with speed and heart rate, with a second rider on the
// comparison tour. The chart is not redrawn: each frame restores the small areas the riders
// covered from a saved copy of the chart and paints the riders anew, so a frame costs a few small
// rectangles whatever the size of the chart.
//
// RideAnimation decides, point by point, what a frame shows (free of any clock: the caller waits
// the pause between frames); AnimationCanvas paints the frames.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <optional>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/comparison_chart.h"
#include "chart/marker_sprites.h"
#include "model/options.h"
#include "model/profile_records.h"

namespace alt {

// The frame-rate factor's range (`FRate`, the default factor in `GH`).
inline constexpr int kMinFrameFactor = -200, kMaxFrameFactor = 100;

struct FrameTiming {
  int step = 1;     // points advanced per frame
  int pauseMs = 1;  // waited per frame
  bool operator==(const FrameTiming&) const = default;
};
// −200..0: every point, 3 ms at 0, else −5 × r ms; any other factor r: every r-th point, 1 ms.
FrameTiming FrameTimingFor(int factor);

// Frames between two looks at the distance for the standing test: 20 for recordings more often
// than every 6 s, 7 for 15..20 s, 2 otherwise.
int StandInterval(int recordingInterval);

enum class SpeedKey { PageUp, PageDown, Right, Left, Up };
// The factor after a speed key; Up returns to the default factor. The result stays within
// −200..100.
int FactorAfterKey(int factor, SpeedKey key, int defaultFactor);

// The factors of the "Animationsparameter" menu: 25 down to −40 in steps of 5.
std::vector<int> FactorMenuEntries();
QString FrameRateStatus(int factor);  // "Framerate: " + factor

// The looping sound to switch to: WAVE_19 on the level or downhill, WAVE_20 when the road ahead
// climbs.
enum class LoopSound { None, Level, Climb };

struct AnimationSettings {
  bool speedTexts = true;   // `AText`
  bool pulseTexts = true;   // `APuls`
  bool sounds = true;       // `SB`
};
AnimationSettings AnimationSettingsFrom(const TOptions& options);

struct RiderMark {
  QPoint at;            // the rider's x, y (15 px above the profile)
  QPoint picture;       // top-left corner of its picture
  QString speed;        // empty when not shown
  QString pulse;
  bool standing = false;  // "Schnauf!"
  bool comparison = false;
};

struct AnimationFrame {
  int index = 0;
  std::optional<RiderMark> rider;
  std::optional<RiderMark> comparison;
  LoopSound sound = LoopSound::None;
};

class RideAnimation {
 public:
  // `comparison` may be null; it must outlive the animation, as must the profile.
  RideAnimation(const TProfile& profile, const ChartLayout& layout, AnimationSettings settings,
                const ComparisonTour* comparison = nullptr);

  // The next frame for the factor in force (the step follows it at once); nothing once the run
  // has passed the tour's last point or the window's end.
  std::optional<AnimationFrame> next(int factor);
  bool ended() const { return ended_; }
  int index() const { return i_; }

 private:
  struct Rider {
    double remembered = 1.0;  // km; the first look is at 1 km as the old program did
    int frames = 0;
  };
  RiderMark riderAt(int i);
  std::optional<RiderMark> comparisonAt(int step);
  bool standingTest(Rider& rider, double distance);

  const TProfile& profile_;
  ChartLayout layout_;
  AnimationSettings settings_;
  const ComparisonTour* comparison_;
  int last_ = -1;
  int first_ = 0;
  int i_ = 0;
  int standInterval_ = 2;
  bool ended_ = false;
  bool climbing_ = false;
  Rider rider_, comparisonRider_;
  int comparisonFirst_ = 0;
  int comparisonIndex_ = -1;
  int comparisonCount_ = 0;
};

// Paints frames over the displayed chart and restores it from the copy saved at the start.
class AnimationCanvas {
 public:
  AnimationCanvas(const QImage& chart, const QFont& font);

  // Restores the areas of the previous frame in `display` and paints `frame`; returns what
  // changed.
  QRegion paint(QImage& display, const AnimationFrame& frame, const MarkerSprites& sprites);
  // Restores the riders' areas: no rider or text remains. Returns what changed.
  QRegion restore(QImage& display);

  const QImage& saved() const { return saved_; }

  // The areas a rider's frame covers: 95 × 65 from (x − 5, y − 35); the comparison rider's 95 ×
  // 110 from (x − 5, y − 65).
  static QRect RiderArea(QPoint at);
  static QRect ComparisonArea(QPoint at);

 private:
  QRegion restoreArea(QImage& display, const QRect& area);
  void paintRider(QPainter& painter, const RiderMark& mark, const MarkerSprites& sprites);

  QImage saved_;
  QFont font_;
  QRect riderArea_;
  std::optional<QRect> comparisonArea_;
};

}  // namespace alt
