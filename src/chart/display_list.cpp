#include "chart/display_list.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

#include "chart/shaped_text.h"
#include "chart/solid_rects.h"

namespace alt {
namespace {

template <typename T>
std::vector<T> itemsOf(const std::vector<DisplayItem>& items) {
  std::vector<T> out;
  for (const auto& item : items) {
    if (const auto* p = std::get_if<T>(&item)) out.push_back(*p);
  }
  return out;
}

// The pixels the raster engine gives a one-pixel line along a row or a column: a solid line
// covers both ends. A dotted one drawn right or down has ink on its first pixel and every second
// one after it, the last pixel left out; drawn left or up, the first pixel is left out and every
// second one after it has ink, down to the last.
std::vector<QRect> StraightLinePixels(const LineItem& line) {
  const QPoint low(std::min(line.from.x(), line.to.x()), std::min(line.from.y(), line.to.y()));
  const QPoint high(std::max(line.from.x(), line.to.x()), std::max(line.from.y(), line.to.y()));
  if (!line.dotted || line.from == line.to) return {QRect(low, high)};
  const QPoint step = line.to.x() != line.from.x() ? QPoint(line.to.x() > line.from.x() ? 1 : -1, 0)
                                                   : QPoint(0, line.to.y() > line.from.y() ? 1 : -1);
  const bool forward = step.x() + step.y() > 0;
  const int length = std::max(high.x() - low.x(), high.y() - low.y());
  std::vector<QRect> dots;
  dots.reserve(static_cast<std::size_t>(length / 2 + 1));
  for (int k = forward ? 0 : 1; forward ? k < length : k <= length; k += 2) dots.push_back(QRect(line.from + step * k, QSize(1, 1)));
  return dots;
}

// Grid lines run across the whole chart, and the dash stroker costs far more than their pixels:
// lines along a row or a column are written as rectangles where that gives the same pixels.
bool PaintStraightLine(QPainter& painter, const LineItem& line) {
  if (line.width != 1 || (line.from.x() != line.to.x() && line.from.y() != line.to.y())) return false;
  if (!FillsDirectly(painter, line.colour)) return false;
  const std::vector<QRect> pixels = StraightLinePixels(line);
  FillSolidRects(painter, pixels.data(), static_cast<int>(pixels.size()), line.colour);
  return true;
}

void paintLine(QPainter& painter, const LineItem& line) {
  if (PaintStraightLine(painter, line)) return;
  QPen pen(line.colour, line.width);
  // a solid line covers both of its end points; the square cap is what makes the raster engine
  // draw the last one
  pen.setCapStyle(Qt::SquareCap);
  if (line.dotted) {
    // one on, one off in pixels regardless of the pen width
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({1.0 / line.width, 1.0 / line.width});
  }
  painter.setPen(pen);
  if (line.from == line.to) {
    painter.drawPoint(line.from);
  } else {
    painter.drawLine(line.from, line.to);
  }
}

QRect BoundsOf(const TextItem& item, const ShapedText& shaped) {
  int left = item.at.x();
  if (item.align == TextAlign::Right) left -= shaped.width;
  if (item.align == TextAlign::Centre) left -= shaped.width / 2;
  return QRect(left, item.at.y(), shaped.width, shaped.height);
}

void paintText(QPainter& painter, const TextItem& text) {
  const ShapedText& shaped = ShapeText(text.font, text.text);
  painter.setPen(text.colour);
  DrawShapedText(painter, BoundsOf(text, shaped), shaped);
}

void paintRect(QPainter& painter, const RectItem& rect) {
  if (rect.fill.isValid()) painter.fillRect(rect.rect, rect.fill);
  if (rect.outline.isValid()) {
    painter.setPen(QPen(rect.outline, 1));
    painter.setBrush(Qt::NoBrush);
    // drawRect with a 1-pixel pen covers width + 1 pixels; adjust to stay on the rectangle
    painter.drawRect(rect.rect.adjusted(0, 0, -1, -1));
  }
}

}  // namespace

void DisplayList::line(QPoint from, QPoint to, const QColor& colour, bool dotted, int width) {
  items.emplace_back(LineItem{from, to, colour, width, dotted});
}

void DisplayList::text(QPoint at, const QString& text, const QFont& font, const QColor& colour, TextAlign align) {
  items.emplace_back(TextItem{at, text, font, colour, align});
}

void DisplayList::rect(const QRect& r, const QColor& fill, const QColor& outline) {
  items.emplace_back(RectItem{r, fill, outline});
}

void DisplayList::append(const DisplayList& other) {
  items.insert(items.end(), other.items.begin(), other.items.end());
}

std::vector<LineItem> DisplayList::lines() const { return itemsOf<LineItem>(items); }
std::vector<TextItem> DisplayList::texts() const { return itemsOf<TextItem>(items); }
std::vector<RectItem> DisplayList::rects() const { return itemsOf<RectItem>(items); }

QRect TextBounds(const TextItem& item) { return BoundsOf(item, ShapeText(item.font, item.text)); }

void PaintDisplayList(QPainter& painter, const DisplayList& list) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBackgroundMode(Qt::TransparentMode);
  for (const auto& item : list.items) {
    std::visit(
        [&](const auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, LineItem>) paintLine(painter, it);
          if constexpr (std::is_same_v<T, TextItem>) paintText(painter, it);
          if constexpr (std::is_same_v<T, RectItem>) paintRect(painter, it);
        },
        item);
  }
  painter.restore();
}

}  // namespace alt
