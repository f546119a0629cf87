#include "chart/display_list.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>

namespace alt {
namespace {

QImage Canvas() {
  QImage image(1000, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// What QPainter draws for the line with the pen the list describes.
QImage DrawnByQt(const LineItem& line) {
  QImage image = Canvas();
  QPainter painter(&image);
  QPen pen(line.colour, line.width);
  pen.setCapStyle(Qt::SquareCap);
  if (line.dotted) {
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({1.0 / line.width, 1.0 / line.width});
  }
  painter.setPen(pen);
  if (line.from == line.to) {
    painter.drawPoint(line.from);
  } else {
    painter.drawLine(line.from, line.to);
  }
  return image;
}

TEST(DisplayListLines, StraightLinesGetThePixelsOfQPainter) {
  // rows and columns both ways, even and odd lengths, points, lines leaving the picture, a long
  // grid line, a slanted line and a wide pen (those two are drawn by QPainter itself)
  const QPoint starts[] = {{10, 20}, {990, 5}, {3, 55}};
  const int lengths[] = {0, 1, 2, 3, 4, 7, 30, 977};
  for (const bool dotted : {false, true}) {
    for (const QPoint from : starts) {
      for (const int length : lengths) {
        for (const QPoint direction : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const LineItem line{from, from + direction * length, QColor(30, 60, 200), 1, dotted};
          SCOPED_TRACE(testing::Message() << dotted << " " << from.x() << "," << from.y() << " to " << line.to.x()
                                          << "," << line.to.y());
          DisplayList list;
          list.line(line.from, line.to, line.colour, line.dotted, line.width);
          QImage ours = Canvas();
          QPainter painter(&ours);
          PaintDisplayList(painter, list);
          painter.end();
          EXPECT_EQ(ours, DrawnByQt(line));
        }
      }
    }
  }
  for (const LineItem& line : {LineItem{{5, 5}, {80, 40}, Qt::black, 1, true}, LineItem{{5, 30}, {300, 30}, Qt::red, 3, true},
                               LineItem{{5, 30}, {300, 30}, Qt::red, 2, false}}) {
    DisplayList list;
    list.line(line.from, line.to, line.colour, line.dotted, line.width);
    QImage ours = Canvas();
    QPainter painter(&ours);
    PaintDisplayList(painter, list);
    painter.end();
    EXPECT_EQ(ours, DrawnByQt(line));
  }
}

}  // namespace
}  // namespace alt
