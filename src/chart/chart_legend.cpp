/*
 * Builds the legend band under the chart. LegendItemsFor returns empty items when OPST is 0.
 * Otherwise it fills the band, adds the four surface swatches and names when Belag is set, and
 * places eight symbol entries in four columns around the horizontal centre. The rows lie at H − 60
 * and H − 40, raised 12 px when the surface legend is on. DrawLegend paints the list first and
 * then draws the sprite pictures over it.
 */
#include "chart/chart_legend.h"


namespace alt {
namespace {

// One-based slot numbers, so entry 0 reads stored slot index 2.
constexpr int kPairing[8] = {3, 2, 1, 5, 6, 7, 8, 4};
constexpr int kColumnOffsets[4] = {-280, -130, 20, 170};

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

void SurfaceLegend(LegendItems& items, const TOptions& options, const ChartFrame& frame) {
  const int W = frame.layout.W, H = frame.layout.H;
  const QColor text = frame.colors.legendFont;
  for (int j = 0; j < 4; ++j) {
    const QColor swatch = frame.colors.surface[j];
    // A black swatch gets a grey outline so that its edge still shows.
    const QColor outline = swatch == QColor(Qt::black) ? QColor(Qt::gray) : QColor(Qt::black);
    // Swatches share the symbol column offsets; each surface name sits 6 px above its swatch, 20
    // px to the right of it.
    items.list.rect(QRect(W / 2 + kColumnOffsets[j], H - 26, 12, 6), swatch, outline);
    items.list.text(QPoint(W / 2 - 260 + 150 * j, H - 32), Utf8(options.personal.SurfaceNames[j]), frame.fonts.axis,
                    text);
  }
}

}  // namespace

int LegendPictureNumber(const TPersonalSettings& personal, int entry) {
  // An entry outside 0..7 gives picture number 0.
  if (entry < 0 || entry >= 8) return 0;
  return personal.SymbolPictures[kPairing[entry] - 1];
}

LegendItems LegendItemsFor(const TOptions& options, const ChartFrame& frame) {
  LegendItems items;
  if (options.OPST == 0) return items;
  const int W = frame.layout.W, H = frame.layout.H;
  const bool surfaces = options.Belag != 0;
  // The band's right and bottom edges are its first pixels outside.
  const QRect band = surfaces ? QRect(QPoint(10, H - 75), QPoint(W - 11, H - 14))
                              : QRect(QPoint(10, H - 65), QPoint(W - 11, H - 19));
  items.list.rect(band, frame.colors.legendFill, QColor());
  if (surfaces) SurfaceLegend(items, options, frame);
  const int s = surfaces ? 12 : 0;
  for (int entry = 0; entry < 8; ++entry) {
    // With W = 800, entry 5 is placed at x = 400 − 130 = 270, y = H − 40 − s.
    const QPoint at(W / 2 + kColumnOffsets[entry % 4], (entry < 4 ? H - 60 : H - 40) - s);
    items.symbols.push_back({at, LegendPictureNumber(options.personal, entry)});
    items.list.text(at + QPoint(20, 0), Utf8(options.personal.SymbolNames[entry]), frame.fonts.axis,
                    frame.colors.legendFont);
  }
  return items;
}

void DrawLegend(QPainter& painter, const TOptions& options, const ChartFrame& frame, const MarkerSprites& sprites) {
  const LegendItems items = LegendItemsFor(options, frame);
  PaintDisplayList(painter, items.list);
  for (const LegendSymbol& symbol : items.symbols) {
    const QImage& picture = sprites.picture(symbol.pictureNumber);
    // A picture number the sprites do not hold yields a null image and draws nothing.
    if (!picture.isNull()) painter.drawImage(symbol.at, picture);
  }
}

}  // namespace alt
