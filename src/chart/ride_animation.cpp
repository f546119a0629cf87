/*
 * Runs the ride animation over a finished profile chart. RideAnimation walks the profile's points;
 * each call to next yields one AnimationFrame with the rider, the optional comparison rider and
 * any change of looping sound. AnimationCanvas keeps a copy of the chart; for every frame it
 * restores the areas the previous riders covered and then paints the new ones. The free functions
 * map the frame-rate factor to a step and a pause and handle speed keys and menu entries. A caller
 * calls next, paints the frame, waits pauseMs and repeats; it finishes with restore.
 */
#include "chart/ride_animation.h"

#include <QPainter>
#include <algorithm>

#include "chart/coordinate_buffer.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr int kLookAhead = 20;  // the climbing sound looks this many points ahead

QString SpeedText(double kmh) { return QString::fromStdString(formatFixed(kmh, 2)) + QStringLiteral(" km/h"); }
QString PulseText(int bpm) { return QString::number(bpm) + QStringLiteral(" P/min"); }

// The rider stands 15 px above the profile line.
int RiderY(const ChartLayout& l, double altitude) {
  return RoundPixel(l.H - l.M - 35 - altitude * l.SF) + l.startOffset;
}

int LastPoint(const TProfile& p) {
  // The last index is capped by the shorter of Distance and Altitude, so no frame reads past
  // either series.
  const int size = static_cast<int>(std::min(p.series.Distance.size(), p.series.Altitude.size()));
  return std::min(p.LastIndex, size - 1);
}

}  // namespace

FrameTiming FrameTimingFor(int factor) {
  // From -200 to 0 every point is shown; the pause is 3 ms at 0, else -5 × factor, so -40 gives
  // 200 ms. A positive factor such as 5 shows every fifth point with a 1 ms pause, and a factor
  // below -200 gets step 1 with 1 ms.
  if (factor >= kMinFrameFactor && factor <= 0) return {1, factor == 0 ? 3 : -5 * factor};
  return {std::max(1, factor), 1};
}

int StandInterval(int recordingInterval) {
  // Intervals 6..14 and above 20 fall through to the result 2.
  if (recordingInterval < 6) return 20;
  if (recordingInterval >= 15 && recordingInterval <= 20) return 7;
  return 2;
}

int FactorAfterKey(int factor, SpeedKey key, int defaultFactor) {
  switch (key) {
    case SpeedKey::PageUp:
      if (factor < kMaxFrameFactor) factor += 10;
      break;
    case SpeedKey::PageDown:
      // Keys lower the factor only from -99 upward, so keys alone never go below -109.
      if (factor >= -99) factor -= 10;
      break;
    case SpeedKey::Right:
      if (factor < kMaxFrameFactor) factor += 1;
      break;
    case SpeedKey::Left:
      if (factor >= -99) factor -= 1;
      break;
    case SpeedKey::Up: factor = defaultFactor; break;
  }
  // PageUp from 91..99 would leave the range the settings store
  return std::clamp(factor, kMinFrameFactor, kMaxFrameFactor);
}

std::vector<int> FactorMenuEntries() {
  std::vector<int> entries;
  // 25, 20, … down to -40: fourteen entries.
  for (int f = 25; f >= -40; f -= 5) entries.push_back(f);
  return entries;
}

QString FrameRateStatus(int factor) { return QStringLiteral("Framerate: ") + QString::number(factor); }

AnimationSettings AnimationSettingsFrom(const TOptions& o) { return {o.AText, o.APuls, o.SB}; }

RideAnimation::RideAnimation(const TProfile& profile, const ChartLayout& layout, AnimationSettings settings,
                             const ComparisonTour* comparison)
    : profile_(profile), layout_(layout), settings_(settings), comparison_(comparison) {
  last_ = LastPoint(profile);
  first_ = FirstDrawnIndex(profile, layout_);
  i_ = first_;
  standInterval_ = StandInterval(profile.header.Interval);
  // A comparison without a series is dropped here, so next never builds a comparison rider for it.
  if (comparison_ && comparison_->series) {
    const ComparisonRange r = ComparisonRangeFor(*comparison_, layout_);
    comparisonFirst_ = r.empty() ? 0 : r.first;
    const auto& s = *comparison_->series;
    // The count is bounded by pointCount and by the shortest of the four series comparisonAt
    // reads.
    comparisonCount_ = std::clamp(comparison_->pointCount, 0, static_cast<int>(std::min(s.Distance.size(), s.Altitude.size())));
    comparisonCount_ = std::min<int>(comparisonCount_, static_cast<int>(std::min(s.Speed.size(), s.Pulse.size())));
  } else {
    comparison_ = nullptr;
  }
}

bool RideAnimation::standingTest(Rider& rider, double distance) {
  ++rider.frames;
  // The result compares against the distance stored at the previous look, before this frame may
  // store a new one. With interval 2 the first frame compares with the initial 1.0, and the second
  // frame stores its distance.
  const bool standing = rider.remembered == distance;
  if (rider.frames % standInterval_ == 0) rider.remembered = distance;
  return standing;
}

RiderMark RideAnimation::riderAt(int i) {
  const TDKPType& s = profile_.series;
  RiderMark m;
  m.at = QPoint(ClampDrawCoord(DistanceToX(layout_, s.Distance[i])), ClampDrawCoord(RiderY(layout_, s.Altitude[i])));
  m.picture = m.at - QPoint(5, 0);
  if (settings_.speedTexts) m.speed = SpeedText(s.Speed[i]);
  if (settings_.pulseTexts) m.pulse = PulseText(s.Pulse[i]);
  return m;
}

std::optional<RiderMark> RideAnimation::comparisonAt(int step) {
  // The first call starts at the window's first comparison point; later calls advance by the same
  // step as the main rider.
  comparisonIndex_ = comparisonIndex_ < 0 ? comparisonFirst_ : comparisonIndex_ + step;
  if (comparisonIndex_ >= comparisonCount_) return std::nullopt;
  const TDKP2Type& s = *comparison_->series;
  const int c = comparisonIndex_;
  // When the comparison tour starts before the window, the difference is added to the distance,
  // and the picture below is not shifted left.
  const double offset = comparison_->start - layout_.windowStart;
  double along = s.Distance[c] - s.Distance[comparisonFirst_];
  if (offset < 0) along -= offset;
  const int x = RoundPixel(along * layout_.xScale + kPlotLeft);
  // The comparison rider stops appearing within 50 px of the chart's right edge.
  if (x > layout_.W - 50) return std::nullopt;
  RiderMark m;
  m.comparison = true;
  m.at = QPoint(ClampDrawCoord(x), ClampDrawCoord(RiderY(layout_, s.Altitude[c])));
  m.picture = offset < 0 ? m.at : m.at - QPoint(5, 0);
  if (settings_.speedTexts) m.speed = SpeedText(s.Speed[c]);
  if (settings_.pulseTexts) m.pulse = PulseText(s.Pulse[c]);
  m.standing = standingTest(comparisonRider_, s.Distance[c]);
  return m;
}

std::optional<AnimationFrame> RideAnimation::next(int factor) {
  const TDKPType& s = profile_.series;
  const int step = FrameTimingFor(factor).step;
  while (!ended_) {
    // The negated <= also ends the run on a NaN distance.
    if (i_ > last_ || !(s.Distance[i_] <= layout_.windowEnd)) {
      ended_ = true;
      break;
    }
    const int i = i_++;
    // The step filters absolute indexes, so step 3 shows only points 0, 3, 6, … however first_
    // falls.
    if (i % step != 0) continue;
    AnimationFrame f;
    f.index = i;
    RiderMark m = riderAt(i);
    // The road counts as climbing when the altitude 20 points ahead is higher than the current
    // one.
    const bool climbingAhead = i + kLookAhead < last_ && s.Altitude[i + kLookAhead] > s.Altitude[i];
    m.standing = standingTest(rider_, s.Distance[i]);
    // A sound is emitted only on a change between level and climbing, only while the rider moves,
    // and never within the last 20 points.
    if (!m.standing && settings_.sounds && i + kLookAhead < last_) {
      if (climbingAhead && !climbing_) {
        f.sound = LoopSound::Climb;
        climbing_ = true;
      } else if (!climbingAhead && climbing_) {
        f.sound = LoopSound::Level;
        climbing_ = false;
      }
    }
    f.rider = m;
    if (comparison_) f.comparison = comparisonAt(step);
    return f;
  }
  return std::nullopt;
}

AnimationCanvas::AnimationCanvas(const QImage& chart, const QFont& font)
    : saved_(chart.copy()), font_(font), riderArea_(RiderArea(QPoint(0, 0))) {}

QRect AnimationCanvas::RiderArea(QPoint at) { return QRect(at.x() - 5, at.y() - 35, 95, 65); }
QRect AnimationCanvas::ComparisonArea(QPoint at) { return QRect(at.x() - 5, at.y() - 65, 95, 110); }

QRegion AnimationCanvas::restoreArea(QImage& display, const QRect& area) {
  // Clipping to both images makes an area partly or wholly off the image restore only what exists,
  // or nothing at all.
  const QRect r = area.intersected(display.rect()).intersected(saved_.rect());
  if (r.isEmpty()) return {};
  QPainter painter(&display);
  // Source mode copies the saved pixels exactly instead of blending them over what the frame drew.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(r.topLeft(), saved_, r);
  return QRegion(r);
}

void AnimationCanvas::paintRider(QPainter& painter, const RiderMark& m, const MarkerSprites& sprites) {
  painter.drawImage(m.picture, sprites.at(m.comparison ? kComparisonRiderSprite : kRiderSprite));
  painter.setPen(m.comparison ? QColor(Qt::blue) : QColor(Qt::black));
  // The comparison rider's speed, pulse and "Schnauf!" rows lie further from its point than the
  // main rider's.
  const int speedRow = m.comparison ? -45 : -15, pulseRow = m.comparison ? -60 : -30;
  const int standRow = m.comparison ? 25 : 10;
  const QPoint text = m.at + QPoint(5, 0);
  auto write = [&](int row, const QString& t) {
    painter.drawText(QRect(text.x(), text.y() + row, 400, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
  };
  if (!m.speed.isEmpty()) write(speedRow, m.speed);
  if (!m.pulse.isEmpty()) write(pulseRow, m.pulse);
  if (m.standing) write(standRow, QStringLiteral("Schnauf!"));
}

QRegion AnimationCanvas::paint(QImage& display, const AnimationFrame& frame, const MarkerSprites& sprites) {
  // The old areas are restored before painting, and the returned region covers both the old and
  // the new areas for the caller to repaint.
  QRegion changed = restoreArea(display, riderArea_);
  if (comparisonArea_) changed += restoreArea(display, *comparisonArea_);
  QPainter painter(&display);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setFont(font_);
  if (frame.rider) {
    paintRider(painter, *frame.rider, sprites);
    riderArea_ = RiderArea(frame.rider->at);
    changed += riderArea_.intersected(display.rect());
  }
  if (frame.comparison) {
    paintRider(painter, *frame.comparison, sprites);
    comparisonArea_ = ComparisonArea(frame.comparison->at);
    changed += comparisonArea_->intersected(display.rect());
  }
  return changed;
}

QRegion AnimationCanvas::restore(QImage& display) {
  QRegion changed = restoreArea(display, riderArea_);
  if (comparisonArea_) changed += restoreArea(display, *comparisonArea_);
  return changed;
}

}  // namespace alt
