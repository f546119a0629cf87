#pragma once
// A small list of drawing items (lines, texts, rectangles) that an axis routine produces and that
// is then painted in order. Tests read the list; the painter turns it into pixels.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <variant>
#include <vector>

class QPainter;

namespace alt {

// A solid line covers both of its end points. Dotted lines alternate one pixel on, one pixel off:
// drawn right or down, ink at even distances from the first point (the last point left out);
// drawn left or up, ink at odd distances, down to the last point. These are the raster engine's
// dashes, which the straight lines, written directly, reproduce.
struct LineItem {
  QPoint from;
  QPoint to;
  QColor colour;
  int width = 1;
  bool dotted = false;
};

enum class TextAlign { Left, Right, Centre };

// `at` is the top-left corner for Left, the top-right corner for Right, the top centre for Centre.
struct TextItem {
  QPoint at;
  QString text;
  QFont font;
  QColor colour;
  TextAlign align = TextAlign::Left;
};

struct RectItem {
  QRect rect;           // the outline's pixels lie on the rectangle's edges
  QColor fill;          // invalid: not filled
  QColor outline;       // invalid: no outline
};

using DisplayItem = std::variant<LineItem, TextItem, RectItem>;

struct DisplayList {
  std::vector<DisplayItem> items;

  void line(QPoint from, QPoint to, const QColor& colour, bool dotted = false, int width = 1);
  void text(QPoint at, const QString& text, const QFont& font, const QColor& colour,
            TextAlign align = TextAlign::Left);
  void rect(const QRect& rect, const QColor& fill, const QColor& outline);
  void append(const DisplayList& other);

  std::vector<LineItem> lines() const;
  std::vector<TextItem> texts() const;
  std::vector<RectItem> rects() const;
};

// The pixels a text covers when drawn at its anchor.
QRect TextBounds(const TextItem& item);

// Paints every item in order; antialiasing off.
void PaintDisplayList(QPainter& painter, const DisplayList& list);

}  // namespace alt
