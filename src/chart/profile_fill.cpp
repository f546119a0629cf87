/*
 * Fills the area under the profile line. ProfileFillBrush picks the brush, which is either nothing
 * for the clear pattern, a one-pixel-wide gradient column image, a texture, or the fill colour
 * with a pattern. ProfileOutline builds the polygon from the coordinate buffer. FillProfile draws
 * that polygon with no pen, so only its inside changes.
 */
#include "chart/profile_fill.h"

#include "chart/column_reduction.h"
#include "chart/fill_gradients.h"
#include "chart/fill_textures.h"

namespace alt {
namespace {

// "abgestufte Verlaufsfüllung" is stored inverted: a checked box stores 0.
bool SteppedGradient(const TOptions& options) { return options.CST == 0; }

}  // namespace

QPolygon ProfileOutline(const CoordinateBuffer& b, const ChartLayout& layout) {
  QPolygon outline;
  if (b.empty()) return outline;
  outline.reserve(4 * layout.plotWidth + 8);
  // The outline opens at the baseline on the plot's left edge.
  outline << QPoint(kPlotLeft, layout.y0);
  {
    // The block ends the reducer before the closing baseline corner is appended after the reduced
    // profile points.
    ColumnReducer reducer(outline);
    // The left edge rises straight up to the first point's y, and later the last point's y runs
    // straight to the right edge.
    reducer.add(QPoint(kPlotLeft, b.y[b.first]));
    for (const PointColumn& column : b.columns) {
      for (const int k : KeptPoints(column)) reducer.add(b.point(k));
    }
    reducer.add(QPoint(layout.plotRight(), b.y[b.last]));
  }
  outline << QPoint(layout.plotRight(), layout.y0);
  return outline;
}

QImage FillGradientColumn(int index, bool stepped, int maxAltitudeY, const ChartLayout& layout) {
  // At least one row, so a zero-height layout still yields a valid image.
  QImage column(1, std::max(1, layout.H), QImage::Format_RGB32);
  // Bands start 5 px below the maximum's y; with the maximum at y 100 and the baseline at 300, top
  // is 105 and the span 195. A maximum at or below the baseline gives a span of 0.
  const int top = maxAltitudeY + 5;
  const int span = std::max(0, layout.y0 - top);
  auto colourOf = [&](int b) { return stepped ? SteppedFillBandColour(index, b) : FillBandColour(index, b); };
  int b = 0;
  for (int row = 0; row < column.height(); ++row) {
    while (b < kGradientBands - 1 && row >= BandEdge(top, span, b + 1)) ++b;
    column.setPixel(0, row, colourOf(b));
  }
  return column;
}

std::optional<QBrush> ProfileFillBrush(const ProfilePass& pass) {
  const ChartColors& c = pass.colors();
  const ChartLayout& l = pass.layout();
  if (c.fillPattern == kFillClear) return std::nullopt;
  if (IsFillGradient(c.profileFillIndex)) {
    const int maxY = AltitudeToY(l, pass.profile.header.MaxAltitude);
    return QBrush(FillGradientColumn(c.profileFillIndex, SteppedGradient(pass.options), maxY, l));
  }
  if (IsFillTexture(c.profileFillIndex)) return QBrush(FillTexture(c.profileFillIndex, QSize(l.W, l.H)));
  return QBrush(c.profileFill, FillPatternStyle(c.fillPattern));
}

void FillProfile(QPainter& painter, const ProfilePass& pass) {
  if (pass.buffer.empty()) return;
  const auto brush = ProfileFillBrush(pass);
  if (!brush) return;
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(*brush);
  // Pins the brush pattern to the chart's origin, so the gradient rows line up with chart rows.
  painter.setBrushOrigin(0, 0);
  painter.drawPolygon(ProfileOutline(pass.buffer, pass.layout()));
  painter.restore();
}

}  // namespace alt
