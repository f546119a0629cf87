#include "chart/road_ribbon.h"

#include "chart/chart_axes.h"
#include "chart/column_spans.h"
#include "chart/curve_values.h"
#include "chart/profile_fill.h"
#include "chart/profile_surfaces.h"

namespace alt {
namespace {

constexpr int kSilverIndex = 6, kGrayIndex = 5, kSecondGrayIndex = 13;
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGray(0x80, 0x80, 0x80);

// Walks every drawn point for the surface in force and hands on the points the columns keep.
class RibbonWalk {
 public:
  RibbonWalk(const ProfilePass& pass, std::vector<RibbonPiece>& out)
      : pass_(pass), b_(pass.buffer), legend_(pass.options.Belag != 0), out_(out) {}

  void run() {
    const auto& alt = pass_.profile.series.Altitude;
    from_ = QPoint(kPlotLeft, b_.y[b_.first]);
    fromAltitude_ = alt[b_.first];
    for (const PointColumn& c : b_.columns) {
      const auto kept = KeptPoints(c);
      std::size_t next = 0;
      for (int k = c.first; k <= c.last; ++k) {
        surface_ = SegmentSurface(k == b_.first ? b_.carriedSurface : b_.surface[k - 1], surface_, legend_);
        if (next < kept.size() && kept[next] == k) {
          while (next < kept.size() && kept[next] == k) ++next;
          piece(b_.point(k), alt[k]);
        }
      }
    }
    if (b_.beyond >= 0) {
      surface_ = SegmentSurface(b_.surface[b_.last], surface_, legend_);
      piece(QPoint(pass_.layout().plotRight(), b_.y[b_.last]), alt[b_.last]);
    }
  }

 private:
  void piece(QPoint to, std::int32_t altitude) {
    if (to != from_) {
      const QColor colour = legend_ ? pass_.colors().surface[surface_] : RibbonColour(fromAltitude_, altitude);
      out_.push_back({from_, to, colour});
    }
    from_ = to;
    fromAltitude_ = altitude;
  }

  const ProfilePass& pass_;
  const CoordinateBuffer& b_;
  bool legend_;
  std::vector<RibbonPiece>& out_;
  int surface_ = 0;
  QPoint from_;
  std::int32_t fromAltitude_ = 0;
};

int TopLabelY(const ChartLayout& l) { return AltitudeToAxisY(l, l.axisTop); }

}  // namespace

QColor RibbonColour(std::int32_t fromAltitude, std::int32_t toAltitude) {
  return toAltitude < fromAltitude ? kGray : kSilver;
}

std::vector<RibbonPiece> RibbonPieces(const ProfilePass& pass) {
  std::vector<RibbonPiece> pieces;
  if (pass.buffer.empty()) return pieces;
  pieces.reserve(4 * pass.buffer.columns.size() + 2);
  RibbonWalk(pass, pieces).run();
  return pieces;
}

QPolygon RibbonQuad(QPoint from, QPoint to) {
  return QPolygon({to, to + kRibbonDepth, from + kRibbonDepth, from});
}

QColor RibbonBackEdgeColour(const ChartColors& c) {
  if (c.backgroundIndex == kSilverIndex) return kGray;
  if (c.backgroundIndex == kGrayIndex || c.backgroundIndex == kSecondGrayIndex) return kSilver;
  return {};
}

void DrawRibbon(QPainter& painter, const ProfilePass& pass) {
  const std::vector<RibbonPiece> pieces = RibbonPieces(pass);
  const QColor backEdge = RibbonBackEdgeColour(pass.colors());
  const bool stripe = pass.options.KMH[2] != 0;
  painter.save();
  for (const RibbonPiece& p : pieces) {
    painter.setPen(QPen(p.colour, 1));
    painter.setBrush(p.colour);
    painter.drawPolygon(RibbonQuad(p.from, p.to));
    if (backEdge.isValid()) {
      painter.setPen(QPen(backEdge, 1));
      painter.drawLine(p.to + kRibbonDepth, p.from + kRibbonDepth);
    }
    if (stripe) {
      painter.setPen(QPen(Qt::white, 1));
      painter.setBrush(Qt::white);
      painter.drawPolygon(QPolygon({p.to + QPoint(14, -9), p.to + QPoint(16, -11), p.from + QPoint(16, -11),
                                    p.from + QPoint(14, -9)}));
    }
  }
  painter.restore();
}

void DrawFrontFace(QPainter& painter, const ProfilePass& pass) {
  const CoordinateBuffer& b = pass.buffer;
  const ChartLayout& l = pass.layout();
  if (!b.empty() && pass.colors().fillPattern != kFillClear) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(pass.colors().fill3D, FillPatternStyle(pass.colors().fillPattern)));
    painter.setBrushOrigin(0, 0);
    painter.drawPolygon(ProfileOutline(b, l));
    painter.restore();
  }
  painter.setPen(QPen(pass.colors().axis, 1));
  painter.drawLine(kPlotLeft, l.y0, l.plotRight(), l.y0);
  const QPen edge(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  for (const SurfaceRun& run : SurfaceRuns(b, l, false)) DrawColumnPolyline(painter, run.line, edge);
}

void DrawRibbonDepth(QPainter& painter, const ProfilePass& pass) {
  const CoordinateBuffer& b = pass.buffer;
  const ChartLayout& l = pass.layout();
  if (b.empty()) return;
  const int R = l.plotRight();
  const int yL = b.y[b.last];
  painter.save();
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(kGray);
  painter.drawPolygon(QPolygon({QPoint(R, l.y0), QPoint(R, l.y0) + kRibbonDepth, QPoint(R, yL) + kRibbonDepth,
                                QPoint(R, yL)}));
  painter.restore();

  DisplayList list;
  const int top = TopLabelY(l);
  list.line({R, top}, {R, yL}, pass.colors().altitudeLines, true);
  list.line(QPoint(R, top) + kRibbonDepth, QPoint(R, yL) + kRibbonDepth, pass.colors().altitudeLines, true);
  if (l.flags.altitudeLines && l.altitudeStep > 0) {
    int count = 0;
    for (long long v = static_cast<long long>(l.startAltitude) + l.altitudeStep; v <= l.axisTop && count < kMaxAxisSteps;
         v += l.altitudeStep, ++count) {
      const int y = AltitudeToAxisY(l, static_cast<double>(v));
      list.line({R, y}, QPoint(R, y) + kRibbonDepth, pass.colors().altitudeLines, true);
    }
  }
  PaintDisplayList(painter, list);
}

}  // namespace alt
