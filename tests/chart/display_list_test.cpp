#include "chart/display_list.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace alt {
namespace {

// The line painted by the display list. With `throughQPainter` a clip covering the whole picture
// keeps the painter from the direct writes, so the pen draws the line.
QImage Painted(const LineItem& line, bool throughQPainter) {
  QImage image(1000, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  DisplayList list;
  list.line(line.from, line.to, line.colour, line.dotted, line.width);
  QPainter painter(&image);
  if (throughQPainter) painter.setClipRect(image.rect());
  PaintDisplayList(painter, list);
  return image;
}

TEST(DisplayListLines, StraightLinesGetThePixelsOfThePen) {
  // rows and columns both ways, even and odd lengths, points, lines leaving the picture and a
  // long grid line; a slanted line and wide pens are drawn by the pen either way
  std::vector<LineItem> lines = {{{5, 5}, {80, 40}, Qt::black, 1, true},
                                 {{5, 30}, {300, 30}, Qt::red, 3, true},
                                 {{5, 30}, {300, 30}, Qt::red, 2, false}};
  for (const bool dotted : {false, true}) {
    for (const QPoint from : {QPoint(10, 20), QPoint(990, 5), QPoint(3, 55)}) {
      for (const int length : {0, 1, 2, 3, 4, 7, 30, 977}) {
        for (const QPoint direction : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          lines.push_back({from, from + direction * length, QColor(30, 60, 200), 1, dotted});
        }
      }
    }
  }
  for (const LineItem& line : lines) {
    SCOPED_TRACE(testing::Message() << line.dotted << " " << line.from.x() << "," << line.from.y() << " to "
                                    << line.to.x() << "," << line.to.y() << " width " << line.width);
    EXPECT_EQ(Painted(line, false), Painted(line, true));
  }
}

}  // namespace
}  // namespace alt
