/*
 * Keeps, per thread, the measurements and the single-line QTextLayout of each font and text pair,
 * and draws a kept layout at a box's top left. ShapeText builds an entry through LayOut on its
 * first request, and DrawShapedText takes that result. Reaching kMaxShapedTexts clears the cache
 * and frees earlier entries, so a result must be used before the next ShapeText call.
 */
#include "chart/shaped_text.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>
#include <memory>
#include <unordered_map>

namespace alt {
namespace {

// Enough for every label of a few charts; a tour with many distinct comments starts over.
constexpr std::size_t kMaxShapedTexts = 4096;
// drawText lays a line out this wide when it does not wrap
constexpr qreal kUnwrappedLineWidth = 0x01000000;

struct ShapeKey {
  QFont font;
  QString text;
  bool operator==(const ShapeKey& other) const { return text == other.text && font == other.font; }
};

struct ShapeKeyHash {
  // The font's hash seeds the text's hash, so the same text in two fonts hashes differently as a
  // rule.
  std::size_t operator()(const ShapeKey& k) const noexcept { return qHash(k.text, qHash(k.font)); }
};

void LayOut(ShapedText& shaped, const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  shaped.width = metrics.horizontalAdvance(text);
  shaped.height = metrics.height();
  QTextOption option;
  option.setWrapMode(QTextOption::ManualWrap);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  QString line = text;
  // Newlines become spaces so the whole text lays out on one line, as Qt::TextSingleLine would.
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  shaped.layout.setText(line);
  shaped.layout.setFont(font);
  shaped.layout.setTextOption(option);
  shaped.layout.setCacheEnabled(true);
  shaped.layout.beginLayout();
  QTextLine first = shaped.layout.createLine();
  if (first.isValid()) {
    // With manual wrap and this width, the line never breaks.
    first.setLineWidth(kUnwrappedLineWidth);
    first.setPosition(QPointF(0, 0));
  }
  shaped.layout.endLayout();
  // When no line was created, advanceBox keeps its default empty rectangle.
  if (first.isValid()) shaped.advanceBox = QRectF(0, 0, first.naturalTextWidth(), first.ascent() + first.descent());
}

}  // namespace

const ShapedText& ShapeText(const QFont& font, const QString& text) {
  thread_local std::unordered_map<ShapeKey, std::unique_ptr<ShapedText>, ShapeKeyHash> cache;
  ShapeKey key{font, text};
  if (const auto found = cache.find(key); found != cache.end()) return *found->second;
  if (cache.size() >= kMaxShapedTexts) cache.clear();
  // unique_ptr keeps each entry at a fixed address while the map grows.
  auto shaped = std::make_unique<ShapedText>();
  LayOut(*shaped, font, text);
  return *cache.emplace(std::move(key), std::move(shaped)).first->second;
}

void DrawShapedText(QPainter& painter, const QRect& box, const ShapedText& shaped) {
  if (shaped.layout.lineCount() == 0 || shaped.layout.text().isEmpty()) return;
  const QRectF area(box);
  const QPointF origin = area.topLeft();
  // When the advances fit inside the box, no clip is set; otherwise save and restore confine the
  // clip to this one draw.
  if (area.contains(shaped.advanceBox.translated(origin))) {
    shaped.layout.lineAt(0).draw(&painter, origin);
    return;
  }
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  shaped.layout.lineAt(0).draw(&painter, origin);
  painter.restore();
}

}  // namespace alt
