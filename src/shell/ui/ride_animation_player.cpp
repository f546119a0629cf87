/*
 * Plays the ride animation on the chart view and makes the sounds that go with it. MakeRideSound
 * picks QtRideSound when a default audio output exists; its three tones are generated as WAV data
 * and written to temporary files for QSoundEffect. Otherwise it falls back to the silent variant.
 * start builds the RideAnimation and AnimationCanvas, installs an application-wide event filter
 * and arms a single-shot timer. Each tick draws one frame through ChartView::changePicture and
 * re-arms the timer with the pause for the current factor. stop undoes all of this and emits
 * finished once per run, because it returns early when nothing is running.
 */
#include "shell/ui/ride_animation_player.h"

#include <QApplication>
#include <QDir>
#include <QUrl>
#include <QAudioDevice>
#include <QKeyEvent>
#include <QWidget>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QtEndian>
#include <cmath>

#include "shell/ui/chart_view.h"

namespace alt {
namespace {

// The looping sounds are made rather than shipped: a short hum, a higher one when the road climbs.
QByteArray ToneWave(double frequency, int milliseconds) {
  // The result is mono 16-bit PCM at 22050 Hz. For example, 400 ms gives 22050 × 400 / 1000 = 8820
  // samples, which is 17640 bytes. The 0.25 amplitude keeps peaks near 8191 of 32767.
  constexpr int kRate = 22050;
  const int samples = kRate * milliseconds / 1000;
  QByteArray pcm(samples * 2, Qt::Uninitialized);
  for (int i = 0; i < samples; ++i) {
    const double v = 0.25 * std::sin(2 * M_PI * frequency * i / kRate);
    qToLittleEndian<qint16>(static_cast<qint16>(v * 32767), pcm.data() + 2 * i);
  }
  QByteArray wav;
  auto u32 = [&wav](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
  auto u16 = [&wav](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
  // A 44-byte RIFF header is written. The RIFF size is 36 plus the data size. The fmt chunk holds
  // 16 bytes: format 1 (PCM), one channel, the rate, a byte rate of rate × 2, a block align of 2
  // and 16 bits.
  wav.append("RIFF");
  u32(36 + pcm.size());
  wav.append("WAVEfmt ");
  u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
  wav.append("data");
  u32(pcm.size());
  wav.append(pcm);
  return wav;
}

class QtRideSound : public RideSound {
 public:
  // The two hums loop without end and the click plays once. An effect whose file could not be
  // written stays null, and every method skips null effects.
  explicit QtRideSound(QObject* parent) {
    level_ = effect(parent, ToneWave(110, 400), QSoundEffect::Infinite);
    climb_ = effect(parent, ToneWave(165, 400), QSoundEffect::Infinite);
    click_ = effect(parent, ToneWave(880, 30), 1);
  }
  // None leaves the current hum playing. Any sound other than Climb selects the level hum, and the
  // other hum is stopped first, so the two never play together.
  void loop(LoopSound sound) override {
    if (sound == LoopSound::None) return;
    QSoundEffect* on = sound == LoopSound::Climb ? climb_ : level_;
    QSoundEffect* off = sound == LoopSound::Climb ? level_ : climb_;
    if (off) off->stop();
    if (on) on->play();
  }
  void click() override {
    if (click_) click_->play();
  }
  void stopAll() override {
    for (QSoundEffect* e : {level_, climb_, click_}) {
      if (e) e->stop();
    }
  }

 private:
  QSoundEffect* effect(QObject* parent, const QByteArray& wave, int loops) {
    // The temporary file is parented to `parent` rather than kept local, because the effect plays
    // from that file on disk after this method returns.
    auto* file = new QTemporaryFile(parent);
    file->setFileTemplate(QDir::tempPath() + QStringLiteral("/altimara-XXXXXX.wav"));
    if (!file->open() || file->write(wave) != wave.size() || !file->flush()) return nullptr;
    auto* e = new QSoundEffect(parent);
    e->setSource(QUrl::fromLocalFile(file->fileName()));
    e->setLoopCount(loops);
    return e;
  }
  QSoundEffect* level_ = nullptr;
  QSoundEffect* climb_ = nullptr;
  QSoundEffect* click_ = nullptr;
};

// The five Qt keys map to SpeedKey values. For any other key it returns false and leaves `out`
// untouched.
bool IsSpeedKey(int key, SpeedKey& out) {
  switch (key) {
    case Qt::Key_PageUp: out = SpeedKey::PageUp; return true;
    case Qt::Key_PageDown: out = SpeedKey::PageDown; return true;
    case Qt::Key_Right: out = SpeedKey::Right; return true;
    case Qt::Key_Left: out = SpeedKey::Left; return true;
    case Qt::Key_Up: out = SpeedKey::Up; return true;
    default: return false;
  }
}

}  // namespace

std::unique_ptr<RideSound> MakeRideSound(QObject* parent) {
  if (QMediaDevices::defaultAudioOutput().isNull()) return std::make_unique<SilentRideSound>();
  return std::make_unique<QtRideSound>(parent);
}

RideAnimationPlayer::RideAnimationPlayer(ChartView& view, RidePlayback playback, RideSound& sound, QObject* parent)
    : QObject(parent), view_(view), playback_(playback), sound_(sound) {
  // Single-shot: each tick re-arms the timer through schedule, so a new factor's pause applies
  // from the next frame, and a paused tick simply does not re-arm.
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &RideAnimationPlayer::tick);
}

// A player that is still running stops without restoring the chart; after a normal stop this call
// does nothing.
RideAnimationPlayer::~RideAnimationPlayer() { stop(false); }

void RideAnimationPlayer::start() {
  // The profile and factor pointers must be set; a second start while running is ignored.
  if (running_ || !playback_.profile || !playback_.factor) return;
  animation_ = std::make_unique<RideAnimation>(*playback_.profile, playback_.layout, playback_.settings,
                                               playback_.comparison);
  canvas_ = std::make_unique<AnimationCanvas>(view_.picture(), ChartFont("Arial", 8, true, playback_.smoothFont));
  running_ = true;
  paused_ = false;
  frames_ = 0;
  seenFactor_ = *playback_.factor;
  if (onStatus) onStatus(FrameRateStatus(seenFactor_));
  if (playback_.settings.sounds) sound_.loop(LoopSound::Level);
  // A pictureChanged that did not come from the player's own drawing (drawing_ false) means the
  // chart was redrawn. The player then stops without painting the old picture back over the new
  // one.
  redrawWatch_ = connect(&view_, &ChartView::pictureChanged, this, [this] {
    if (!drawing_) stop(false);
  });
  qApp->installEventFilter(this);
  schedule();
}

void RideAnimationPlayer::schedule() {
  timer_.start(FrameTimingFor(*playback_.factor).pauseMs);
}

void RideAnimationPlayer::tick() {
  if (!running_ || paused_) return;
  if (*playback_.factor != seenFactor_) {
    seenFactor_ = *playback_.factor;
    if (onStatus) onStatus(FrameRateStatus(seenFactor_));
  }
  // An empty frame marks the end of the animation, and stop(true) then restores the chart.
  const auto frame = animation_->next(seenFactor_);
  if (!frame) {
    stop(true);
    return;
  }
  lastIndex_ = frame->index;
  ++frames_;
  if (playback_.settings.sounds && frame->sound != LoopSound::None) sound_.loop(frame->sound);
  drawing_ = true;
  // The canvas paints the frame into the shown image and returns the changed region. Its
  // rectangles do not overlap, so their areas add up; for example, 10×20 plus 5×5 gives 225.
  view_.changePicture([&](QImage& display) {
    const QRegion changed = canvas_->paint(display, *frame, sprites_);
    int area = 0;
    for (const QRect& r : changed) area += r.width() * r.height();
    largestArea_ = std::max(largestArea_, area);
    return changed;
  });
  drawing_ = false;
  schedule();
}

void RideAnimationPlayer::stop(bool restoreChart) {
  if (!running_) return;
  running_ = false;
  paused_ = false;
  timer_.stop();
  // Removing the filter and the redraw watch before the restoring draw keeps it from being taken
  // for a chart redraw or a stop request.
  qApp->removeEventFilter(this);
  disconnect(redrawWatch_);
  sound_.stopAll();
  if (restoreChart && canvas_) {
    drawing_ = true;
    view_.changePicture([&](QImage& display) { return canvas_->restore(display); });
    drawing_ = false;
  }
  canvas_.reset();
  animation_.reset();
  emit finished();
}

void RideAnimationPlayer::togglePause() {
  if (!running_) return;
  paused_ = !paused_;
  // Resuming re-arms the timer. Pausing leaves any pending shot alone, because that tick returns
  // early while paused_ is set.
  if (!paused_) schedule();
}

void RideAnimationPlayer::speedKey(SpeedKey key) {
  if (!running_) return;
  *playback_.factor = FactorAfterKey(*playback_.factor, key, playback_.defaultFactor);
  sound_.click();
}

bool RideAnimationPlayer::eventFilter(QObject* watched, QEvent* event) {
  if (!running_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    // While playing, every key press is consumed and never reaches the focused widget. An
    // auto-repeated Space is ignored so that holding it does not keep toggling, but the speed keys
    // do repeat.
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      SpeedKey speed;
      if (key->key() == Qt::Key_Space) {
        if (!key->isAutoRepeat()) togglePause();
      } else if (IsSpeedKey(key->key(), speed)) {
        speedKey(speed);
      } else {
        stop(true);
      }
      return true;
    }
    // A mouse press stops the playback and is still passed on, so the click reaches its target.
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
      stop(true);
      return false;
    case QEvent::Close:
      // a window closing (the main window, a dialog) ends the playback first
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) stop(true);
      return false;
    default: return QObject::eventFilter(watched, event);
  }
}

}  // namespace alt
