/*
 * Plays a tour range back in a dialog. A QTimer drives Tick, which takes the next SequenceFrame
 * from the SequencePlayer and spreads it over value labels, a scrolling trace view and three
 * dials, with sounds for the player's events. The slider speed is turned into the timer interval
 * by TraceInterval. The timer starts when the dialog is shown and stops in done, which also stores
 * the speed under SEQ for the next dialog.
 */
#include "analysis/ui/sequence_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "platform/config_store.h"
#include "platform/cp1252.h"
#include "platform/number_format.h"
#include "platform/prompter.h"

namespace alt {
namespace {

constexpr const char* kSpeedValue = "SEQ";
// The trace view keeps at most this many points.
constexpr std::size_t kTraceSamples = 300;
const QColor kTraceColours[3] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 128, 0)};

QLabel* Named(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

SequenceTraceView::SequenceTraceView(QWidget* parent) : QWidget(parent) { setMinimumSize(420, 160); }

void SequenceTraceView::add(double speed, double pulse, double altitude) {
  values_.push_back({speed, pulse, altitude});
  // Once a 301st point arrives, the oldest is dropped, so memory stays bounded.
  if (values_.size() > kTraceSamples) values_.pop_front();
  update();
}

void SequenceTraceView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (values_.size() < 2) return;
  // Speed, heart rate − 100 and the altitude share all fit a scale of 0..120.
  const double xs = static_cast<double>(width()) / kTraceSamples;
  const double ys = height() / 120.0;
  for (int series = 0; series < 3; ++series) {
    p.setPen(kTraceColours[series]);
    // Fewer points than the capacity are pushed to the right. With 100 points the first is drawn
    // at 200 · xs and the newest at 299 · xs.
    const double offset = kTraceSamples - values_.size();
    for (std::size_t k = 1; k < values_.size(); ++k) {
      // The y axis is flipped: 0 sits on the bottom edge and 120 on the top edge.
      const QPointF a((offset + k - 1) * xs, height() - values_[k - 1][series] * ys);
      const QPointF b((offset + k) * xs, height() - values_[k][series] * ys);
      p.drawLine(a, b);
    }
  }
}

SequenceGauge::SequenceGauge(const QString& title, double maximum, QWidget* parent)
    : QWidget(parent), title_(title), maximum_(maximum) {
  setMinimumSize(130, 130);
}

void SequenceGauge::setValue(double value) {
  value_ = value;
  update();
}

void SequenceGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The dial is the largest centred square, 8 pixels smaller than the shorter side.
  const int side = std::min(width(), height()) - 8;
  const QRect dial((width() - side) / 2, (height() - side) / 2, side, side);
  p.setBrush(Qt::white);
  p.setPen(Qt::black);
  p.drawEllipse(dial);
  p.drawText(dial.adjusted(0, side / 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, title_);
  // The needle sweeps 270° clockwise from the lower left.
  const double share = maximum_ > 0 ? std::clamp(value_ / maximum_, 0.0, 1.0) : 0;
  // Share 0 points at 225° (lower left), 0.5 at 90° (straight up) and 1 at −45° (lower right). A
  // maximum of 0 or less leaves the needle at share 0.
  const double angle = (225 - 270 * share) * M_PI / 180;
  const QPointF centre = QRectF(dial).center();
  p.setPen(QPen(Qt::red, 2));
  // Screen y grows downward, so the sine is negated; the needle stops 6 pixels short of the rim.
  p.drawLine(centre, centre + QPointF(std::cos(angle), -std::sin(angle)) * (side / 2.0 - 6));
}

TFormSequenzanalyse::TFormSequenzanalyse(const TProfile& profile, const ZoomWindow& zoom, ConfigStore* store,
                                         Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      profile_(profile),
      store_(store),
      prompter_(prompter),
      player_(profile, PlaybackRangeOf(profile, zoom)) {
  setWindowTitle("Sequenzanalyse");
  setObjectName("TFormSequenzanalyse");
  traces_ = new SequenceTraceView(this);
  // The altitude dial takes its maximum from the profile; the other two use fixed constants.
  gauges_ = {new SequenceGauge("Tacho", kTachoMax, this), new SequenceGauge("HRM", kHrmMax, this),
             new SequenceGauge("Alti", AltiMax(profile), this)};
  auto* values = new QGridLayout;
  const std::pair<const char*, const char*> fields[] = {
      {"Distanz:", "distance"}, {"Puls:", "pulse"}, {"Tempo:", "speed"}, {"Höhe:", "altitude"}};
  int row = 0;
  for (const auto& [caption, name] : fields) {
    values->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
    values->addWidget(Named(name, this), row++, 1);
  }
  values->addWidget(new QLabel("Letzte Marke:", this), row, 0);
  values->addWidget(Named("comment", this), row, 1);

  int seq = kDefaultSequenceSpeed;
  if (store_) {
    // A stored speed that is missing or not a number leaves the default. Values outside
    // 0..kMaxSequenceSpeed are clamped when the slider is set.
    if (const auto stored = store_->read("", kSpeedValue)) seq = parseInt(*stored).value_or(seq);
  }
  speed_ = new QSlider(Qt::Horizontal, this);
  speed_->setObjectName("speed");
  speed_->setRange(0, kMaxSequenceSpeed);
  speed_->setValue(std::clamp(seq, 0, kMaxSequenceSpeed));
  // The value is set before this connect, so the stored speed does not pass through SpeedChange.
  // The timer interval is set by hand just after.
  connect(speed_, &QSlider::valueChanged, this, [this](int v) { SpeedChange(v); });
  timer_.setInterval(TraceInterval(speed_->value()));
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });

  auto* gaugeRow = new QHBoxLayout;
  for (SequenceGauge* g : gauges_) gaugeRow->addWidget(g);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(traces_, 1);
  layout->addLayout(gaugeRow);
  layout->addLayout(values);
  layout->addWidget(speed_);
}

void TFormSequenzanalyse::Tick() {
  const SequenceFrame f = player_.Tick();
  findChild<QLabel*>("distance")->setText(QString::fromStdString(f.distance));
  findChild<QLabel*>("pulse")->setText(QString::fromStdString(f.pulse));
  findChild<QLabel*>("speed")->setText(QString::fromStdString(f.speed));
  findChild<QLabel*>("altitude")->setText(QString::fromStdString(f.altitude));
  traces_->add(f.speedTrace, f.pulseTrace, f.altitudeTrace);
  gauges_[0]->setValue(f.speedGauge);
  gauges_[1]->setValue(f.pulseGauge);
  gauges_[2]->setValue(f.altitudeGauge);
  const SequenceEvents& e = player_.events();
  if (e.restarted) prompter_.sound(SoundEvent::Paging);  // the range starts again before its point shows
  if (e.comment) {
    // Comments arrive as CP1252 and are converted to UTF-8 for the label.
    findChild<QLabel*>("comment")->setText(QString::fromStdString(cp1252ToUtf8(player_.lastComment())));
    prompter_.sound(SoundEvent::Click);
  }
  if (e.highestPoint) prompter_.sound(SoundEvent::Done);
}

void TFormSequenzanalyse::SpeedChange(int seq) {
  // Lets callers set the speed directly. When the slider calls this itself, the value already
  // matches and no second signal fires.
  if (speed_->value() != seq) speed_->setValue(seq);
  timer_.setInterval(TraceInterval(seq));
}

int TFormSequenzanalyse::speed() const { return speed_->value(); }

QString TFormSequenzanalyse::text(const char* field) const {
  const auto* label = findChild<QLabel*>(field);
  return label ? label->text() : QString();
}

void TFormSequenzanalyse::showEvent(QShowEvent* event) {
  // Playback runs only while the dialog is shown; done stops it.
  timer_.start();
  QDialog::showEvent(event);
}

void TFormSequenzanalyse::done(int result) {
  timer_.stop();
  if (store_) {
    // The speed is written on every close, accepted or not, and synced at once.
    store_->writeInt("", kSpeedValue, speed_->value());
    store_->sync();
  }
  QDialog::done(result);
}

}  // namespace alt
