#pragma once
// Plays the ride animation on the chart view: a timer whose interval is the frame pause drives
// RideAnimation; each frame changes only the riders' small areas of the shown picture. Keys and
// clicks anywhere in the program are watched while it runs: the speed keys change the frame-rate
// factor, Space pauses and resumes, any other key or a mouse button stops it, and so do a redrawn
// chart (without restoring the old picture) and a closing window.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "chart/chart_fonts.h"
#include "chart/ride_animation.h"

namespace alt {

class ChartView;

// The looping sounds and the click of the speed keys. The program's sounds play through Qt
// Multimedia; without an audio device, or in tests, a silent one is used.
class RideSound {
 public:
  virtual ~RideSound() = default;
  virtual void loop(LoopSound sound) = 0;
  virtual void click() = 0;
  virtual void stopAll() = 0;
};

class SilentRideSound : public RideSound {
 public:
  void loop(LoopSound) override {}
  void click() override {}
  void stopAll() override {}
};

// Sounds through QSoundEffect; silent when no audio output is there.
std::unique_ptr<RideSound> MakeRideSound(QObject* parent);

struct RidePlayback {
  const TProfile* profile = nullptr;
  ChartLayout layout;
  AnimationSettings settings;
  const ComparisonTour* comparison = nullptr;
  int* factor = nullptr;       // `FRate`, changed by the speed keys
  int defaultFactor = 0;       // second value of `GH`
  bool smoothFont = false;
};

class RideAnimationPlayer : public QObject {
  Q_OBJECT
 public:
  RideAnimationPlayer(ChartView& view, RidePlayback playback, RideSound& sound, QObject* parent = nullptr);
  ~RideAnimationPlayer() override;

  void start();
  // The stop request; `restoreChart` false when the chart was redrawn meanwhile.
  void stop(bool restoreChart = true);
  bool running() const { return running_; }
  bool paused() const { return paused_; }
  void togglePause();
  // A speed key while running; the factor changes and a click sounds.
  void speedKey(SpeedKey key);

  int framesShown() const { return frames_; }
  int lastIndex() const { return lastIndex_; }
  // The largest area one frame repainted.
  int largestFrameArea() const { return largestArea_; }

  // Told the status text ("Framerate: ...") whenever the factor changes.
  std::function<void(const QString&)> onStatus;

 signals:
  void finished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void tick();
  void schedule();

  ChartView& view_;
  RidePlayback playback_;
  RideSound& sound_;
  std::unique_ptr<RideAnimation> animation_;
  std::unique_ptr<AnimationCanvas> canvas_;
  MarkerSprites sprites_;
  QTimer timer_;
  bool running_ = false;
  bool paused_ = false;
  bool drawing_ = false;  // our own change of the picture is not a redraw of the chart
  int seenFactor_ = 0;
  int frames_ = 0;
  int lastIndex_ = -1;
  int largestArea_ = 0;
  QMetaObject::Connection redrawWatch_;
};

}  // namespace alt
