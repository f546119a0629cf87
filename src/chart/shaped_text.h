#pragma once
// Chart labels repeat from one redraw to the next (axis numbers, legend names, the footer), and
// shaping a text is what a label costs most. Each (font, text) is measured and laid out once per
// thread and then drawn from its layout, which gives the pixels of QPainter::drawText with a
// rectangle, left and top aligned, on one line.
#include <QFont>
#include <QRect>
#include <QString>
#include <QTextLayout>

class QPainter;

namespace alt {

struct ShapedText {
  int width = 0;   // QFontMetrics::horizontalAdvance
  int height = 0;  // QFontMetrics::height
  QTextLayout layout;  // one line at the origin
  QRectF advanceBox;   // what the line's advances cover, from the origin
};

// The shaped text, kept for the thread's later calls. The reference stays valid until the next
// call on this thread.
const ShapedText& ShapeText(const QFont& font, const QString& text);

// Draws as drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text) would: clipped
// to the box only when the text's advances leave it.
void DrawShapedText(QPainter& painter, const QRect& box, const ShapedText& shaped);

}  // namespace alt
