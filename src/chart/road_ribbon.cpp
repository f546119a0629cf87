/*
 * Draws the 3D chart's road from the coordinate buffer. RibbonWalk turns the drawn points that the
 * pixel columns keep into coloured pieces. RibbonPainting draws one piece as a quadrilateral with
 * an optional back edge and an optional stripe. RibbonStamps keeps per-thread recordings of those
 * shapes, keyed by step, so DrawRibbon can copy pixels instead of asking QPainter again. When the
 * painter has no image to write into, DrawRibbon falls back to DrawRibbonPiecewise. DrawFrontFace
 * and DrawRibbonDepth add the fill under the ribbon, the baseline, the front edge, the right end
 * cap and the depth lines.
 */
#include "chart/road_ribbon.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "chart/chart_axes.h"
#include "chart/column_spans.h"
#include "chart/curve_values.h"
#include "chart/pixel_stamp.h"
#include "chart/profile_fill.h"
#include "chart/profile_surfaces.h"

namespace alt {
namespace {

// Background colour indices that RibbonBackEdgeColour compares against to pick the contrasting
// grey.
constexpr int kSilverIndex = 6, kGrayIndex = 5, kSecondGrayIndex = 13;
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGray(0x80, 0x80, 0x80);

// Walks every drawn point for the surface in force and hands on the points the columns keep.
class RibbonWalk {
 public:
  // legend_ selects the surface colours when options.Belag is nonzero; otherwise pieces are
  // coloured by whether the altitude falls.
  RibbonWalk(const ProfilePass& pass, std::vector<RibbonPiece>& out)
      : pass_(pass), b_(pass.buffer), legend_(pass.options.Belag != 0), out_(out) {}

  void run() {
    const auto& alt = pass_.profile.series.Altitude;
    // The first piece starts at the left plot edge at the height of the first drawn point, not at
    // that point's own x.
    from_ = QPoint(kPlotLeft, b_.y[b_.first]);
    fromAltitude_ = alt[b_.first];
    for (const PointColumn& c : b_.columns) {
      const auto kept = KeptPoints(c);
      std::size_t next = 0;
      for (int k = c.first; k <= c.last; ++k) {
        // The surface is updated at every point, kept or not, so a piece carries the surface of
        // the last segment before its end; the buffer's first point takes the surface carried in
        // from before the window.
        surface_ = SegmentSurface(k == b_.first ? b_.carriedSurface : b_.surface[k - 1], surface_, legend_);
        // Consecutive equal entries in the kept list are skipped together, so a point kept twice
        // yields one piece.
        if (next < kept.size() && kept[next] == k) {
          while (next < kept.size() && kept[next] == k) ++next;
          piece(b_.point(k), alt[k]);
        }
      }
    }
    // When the tour goes on past the window, a last level piece runs to the right plot edge at the
    // last drawn height, with the last segment's surface.
    if (b_.beyond >= 0) {
      surface_ = SegmentSurface(b_.surface[b_.last], surface_, legend_);
      piece(QPoint(pass_.layout().plotRight(), b_.y[b_.last]), alt[b_.last]);
    }
  }

 private:
  void piece(QPoint to, std::int32_t altitude) {
    // A piece of zero length is dropped, but its end still becomes the next start, so the altitude
    // used for the colour comparison still advances.
    if (to != from_) {
      // Without the legend, the start altitude is compared with the end altitude: 500 to 480 gives
      // grey, while 480 to 500 or 500 to 500 gives silver.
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
  // An empty buffer gives no pieces; RibbonWalk reads the first point without checking and needs
  // at least one.
  if (pass.buffer.empty()) return pieces;
  // The reservation is an estimate; push_back grows the vector past it if more pieces come.
  pieces.reserve(4 * pass.buffer.columns.size() + 2);
  RibbonWalk(pass, pieces).run();
  return pieces;
}

QPolygon RibbonQuad(QPoint from, QPoint to) {
  // Each back corner is its front corner offset by kRibbonDepth.
  return QPolygon({to, to + kRibbonDepth, from + kRibbonDepth, from});
}

QColor RibbonBackEdgeColour(const ChartColors& c) {
  if (c.backgroundIndex == kSilverIndex) return kGray;
  if (c.backgroundIndex == kGrayIndex || c.backgroundIndex == kSecondGrayIndex) return kSilver;
  // A default QColor is invalid, which the painting code tests to skip the back edge entirely.
  return {};
}

namespace {

// Both offsets straddle (15, -10), half of kRibbonDepth, so the stripe is a band two pixels wide
// along the middle of the ribbon.
const QPoint kStripeFront{14, -9}, kStripeBack{16, -11};

QPolygon StripeQuad(QPoint from, QPoint to) {
  return QPolygon({to + kStripeFront, to + kStripeBack, from + kStripeBack, from + kStripeFront});
}

// How one piece is painted: the quadrilateral filled and outlined in its colour, the back edge,
// the centre stripe in white.
struct RibbonPainting {
  QColor backEdge;
  bool stripe = false;

  void quad(QPainter& painter, QPoint from, QPoint to, const QColor& colour) const {
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    painter.drawPolygon(RibbonQuad(from, to));
  }
  void edge(QPainter& painter, QPoint from, QPoint to) const {
    painter.setPen(QPen(backEdge, 1));
    painter.drawLine(to + kRibbonDepth, from + kRibbonDepth);
  }
  void centre(QPainter& painter, QPoint from, QPoint to) const {
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(StripeQuad(from, to));
  }
  void piece(QPainter& painter, const RibbonPiece& p) const {
    quad(painter, p.from, p.to, p.colour);
    // The back edge and stripe are drawn after the fill, so they lie over it.
    if (backEdge.isValid()) edge(painter, p.from, p.to);
    if (stripe) centre(painter, p.from, p.to);
  }
};

// The recorded pixels of a piece's three shapes, which depend only on the step from its start to
// its end and on which of the shapes are drawn: a long tour repeats a few dozen steps thousands
// of times, and the next drawing of the chart the same steps again.
struct PieceStamps {
  PixelStamp quad, edge, centre;
  QRect reach;  // every pixel of the three, relative to the piece's start
};

class RibbonStamps {
 public:
  // The four kept sets are indexed by Form, so stamps recorded for one choice of back edge and
  // stripe are never used for another; a set grown past kMostRuns is emptied before this drawing
  // uses it.
  explicit RibbonStamps(const RibbonPainting& how) : how_(how), kept_(Kept()[Form(how)]) {
    if (kept_.runs > kMostRuns) kept_ = {};
  }

  const PieceStamps& forStep(QPoint step) {
    // x goes in the high 32 bits and y in the low ones, through unsigned casts so that negative
    // steps keep distinct keys: (5, -3) becomes 0x00000005FFFFFFFD.
    const auto key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(step.x())) << 32) |
                     static_cast<std::uint32_t>(step.y());
    auto found = kept_.stamps.find(key);
    if (found == kept_.stamps.end()) {
      found = kept_.stamps.emplace(key, record(step)).first;
      const PieceStamps& s = found->second;
      // runs grows with each new step; the constructor of a later drawing compares it with
      // kMostRuns.
      kept_.runs += s.quad.runCount() + s.edge.runCount() + s.centre.runCount();
    }
    return found->second;
  }

 private:
  struct Stamps {
    std::unordered_map<std::uint64_t, PieceStamps> stamps;
    std::size_t runs = 0;
  };
  // Room for the steps of several charts of any shape, a few megabytes; a drawing that finds more
  // starts afresh.
  static constexpr std::size_t kMostRuns = 400000;

  // One set per thread, so that a chart drawn in the background never waits for another.
  static std::array<Stamps, 4>& Kept() {
    thread_local std::array<Stamps, 4> kept;
    return kept;
  }
  // Two bits, 2 for a back edge and 1 for a stripe, give 0 to 3, one for each of the four sets.
  static int Form(const RibbonPainting& how) { return (how.backEdge.isValid() ? 2 : 0) + (how.stripe ? 1 : 0); }

  PieceStamps record(QPoint step) const {
    const QPoint origin(0, 0);
    // The box covers the front line from the origin to the step and the back line shifted by
    // kRibbonDepth, widened by 2 px on each side for the pen.
    const QRect box = QRect(origin, step).normalized().united(QRect(kRibbonDepth, step + kRibbonDepth).normalized())
                          .adjusted(-2, -2, 2, 2);
    RibbonPainting white = how_;
    // Every shape is recorded in white and given its colour only when painted, so one recording
    // serves pieces of any colour.
    white.backEdge = Qt::white;
    PieceStamps s;
    s.quad = PixelStamp::Record(box, [&](QPainter& p) { white.quad(p, origin, step, Qt::white); });
    if (how_.backEdge.isValid()) s.edge = PixelStamp::Record(box, [&](QPainter& p) { white.edge(p, origin, step); });
    if (how_.stripe) s.centre = PixelStamp::Record(box, [&](QPainter& p) { white.centre(p, origin, step); });
    s.reach = s.quad.bounds() | s.edge.bounds() | s.centre.bounds();
    return s;
  }

  const RibbonPainting& how_;
  Stamps& kept_;
};

}  // namespace

void DrawRibbon(QPainter& painter, const ProfilePass& pass) {
  const std::vector<RibbonPiece> pieces = RibbonPieces(pass);
  const RibbonPainting how{RibbonBackEdgeColour(pass.colors()), pass.options.KMH[2] != 0};
  QImage* target = DirectTarget(painter);
  // Without an image to write into, the pieces are drawn through QPainter and no stamps are
  // recorded.
  if (target == nullptr) {
    DrawRibbonPiecewise(painter, pass);
    return;
  }
  RibbonStamps stamps(how);
  const QRect canvas = target->rect();
  const QRgb edgeColour = how.backEdge.rgb(), white = qRgb(255, 255, 255);
  // The state is saved because the fallback how.piece changes the pen and brush.
  painter.save();
  for (const RibbonPiece& p : pieces) {
    const PieceStamps& s = stamps.forStep(p.to - p.from);
    // a see-through colour would blend with what lies under it, which a copied pixel does not
    if (!canvas.contains(s.reach.translated(p.from)) || p.colour.alpha() != 255) {
      how.piece(painter, p);
      continue;
    }
    // The shapes go down in the same order as in RibbonPainting::piece, so the edge and stripe
    // land over the fill.
    s.quad.paint(*target, p.from, p.colour.rgb());
    if (how.backEdge.isValid()) s.edge.paint(*target, p.from, edgeColour);
    if (how.stripe) s.centre.paint(*target, p.from, white);
  }
  painter.restore();
}

void DrawRibbonPiecewise(QPainter& painter, const ProfilePass& pass) {
  const RibbonPainting how{RibbonBackEdgeColour(pass.colors()), pass.options.KMH[2] != 0};
  painter.save();
  for (const RibbonPiece& p : RibbonPieces(pass)) how.piece(painter, p);
  painter.restore();
}

void DrawFrontFace(QPainter& painter, const ProfilePass& pass) {
  const CoordinateBuffer& b = pass.buffer;
  const ChartLayout& l = pass.layout();
  // The fill is skipped for an empty buffer or the clear pattern, but the baseline and front edge
  // are drawn in every case.
  if (!b.empty() && pass.colors().fillPattern != kFillClear) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(pass.colors().fill3D, FillPatternStyle(pass.colors().fillPattern)));
    // Anchoring the pattern at 0, 0 keeps it aligned the same way on every redraw.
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
  // The end cap spans from the baseline to the last drawn height at the right plot edge, together
  // with its copy shifted back by kRibbonDepth.
  painter.drawPolygon(QPolygon({QPoint(R, l.y0), QPoint(R, l.y0) + kRibbonDepth, QPoint(R, yL) + kRibbonDepth,
                                QPoint(R, yL)}));
  painter.restore();

  DisplayList list;
  const int top = TopLabelY(l);
  // Verticals at the right edge, front and back, run from the top of the axis down to the last
  // drawn height.
  list.line({R, top}, {R, yL}, pass.colors().altitudeLines, true);
  list.line(QPoint(R, top) + kRibbonDepth, QPoint(R, yL) + kRibbonDepth, pass.colors().altitudeLines, true);
  // A zero or negative step would never reach axisTop, so it draws no altitude lines.
  if (l.flags.altitudeLines && l.altitudeStep > 0) {
    int count = 0;
    // long long keeps the sum from overflowing, and kMaxAxisSteps caps the count; with start 200,
    // step 100 and top 600, lines sit at 300, 400, 500 and 600.
    for (long long v = static_cast<long long>(l.startAltitude) + l.altitudeStep; v <= l.axisTop && count < kMaxAxisSteps;
         v += l.altitudeStep, ++count) {
      const int y = AltitudeToAxisY(l, static_cast<double>(v));
      list.line({R, y}, QPoint(R, y) + kRibbonDepth, pass.colors().altitudeLines, true);
    }
  }
  PaintDisplayList(painter, list);
}

}  // namespace alt
