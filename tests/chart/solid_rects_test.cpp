#include "chart/solid_rects.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

namespace alt {
namespace {

// Rectangles inside, across every edge of and wholly outside a 40 × 30 picture, one given with a
// negative size.
const std::vector<QRect> kRects = {
    {5, 5, 3, 2}, {-4, 10, 8, 3}, {35, -2, 10, 5}, {20, 25, 2, 9}, {50, 50, 4, 4}, {12, 14, -3, -2}, {0, 0, 1, 1},
};

QImage Canvas(QImage::Format format) {
  QImage image(40, 30, format);
  image.fill(QColor(10, 200, 30));
  return image;
}

// The same rectangles through FillSolidRects and through QPainter, with the painter set up by
// `setUp`.
void ExpectSameAsQPainter(QImage::Format format, const QColor& colour, const std::function<void(QPainter&)>& setUp) {
  QImage ours = Canvas(format), theirs = Canvas(format);
  {
    QPainter painter(&ours);
    setUp(painter);
    FillSolidRects(painter, kRects.data(), static_cast<int>(kRects.size()), colour);
  }
  {
    QPainter painter(&theirs);
    setUp(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRects(kRects.data(), static_cast<int>(kRects.size()));
  }
  EXPECT_EQ(ours, theirs);
}

TEST(SolidRects, FillsTheSamePixelsAsQPainter) {
  const auto plain = [](QPainter&) {};
  const auto shifted = [](QPainter& p) { p.translate(3, -2); };
  const auto clipped = [](QPainter& p) { p.setClipRect(QRect(4, 4, 20, 15)); };
  const auto scaled = [](QPainter& p) { p.scale(1.5, 1.5); };
  const auto halfShift = [](QPainter& p) { p.translate(0.5, 0); };
  for (const QImage::Format format :
       {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
    SCOPED_TRACE(static_cast<int>(format));
    ExpectSameAsQPainter(format, QColor(200, 0, 100), plain);
    ExpectSameAsQPainter(format, QColor(200, 0, 100), shifted);
    ExpectSameAsQPainter(format, QColor(200, 0, 100), clipped);
    ExpectSameAsQPainter(format, QColor(200, 0, 100), scaled);
    ExpectSameAsQPainter(format, QColor(200, 0, 100), halfShift);
    ExpectSameAsQPainter(format, QColor(200, 0, 100, 120), plain);  // blended, not written over
  }
}

TEST(SolidRects, CopiesOfTheImageKeepTheirPixels) {
  // a copy taken before or while the painter works: the rectangles and what the painter draws
  // afterwards must both land in the painter's picture, and the copy must keep its own
  for (const bool copyFirst : {true, false}) {
    SCOPED_TRACE(copyFirst);
    QImage image = Canvas(QImage::Format_RGB32);
    QImage copy;
    if (copyFirst) copy = image;
    QPainter painter(&image);
    if (!copyFirst) copy = image;
    FillSolidRects(painter, kRects.data(), 1, Qt::black);
    painter.fillRect(QRect(30, 20, 1, 1), Qt::red);
    painter.end();
    EXPECT_EQ(image.pixel(6, 6), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(30, 20), qRgb(255, 0, 0));
    EXPECT_EQ(copy.pixel(6, 6), qRgb(10, 200, 30));
  }
}

}  // namespace
}  // namespace alt
