/*
 * Paints the heart-zone diagram into a new fixed-size RGB32 image, in a set order: coloured bands
 * first, then axes and tick labels over them, then the title, and only when rows are given the
 * rate polyline, its labels and the rotated signature. Positions come from the shared chart
 * geometry (HeartChartX, HeartChartY and the kHeartChart constants) plus fixed pixel offsets.
 * Antialiasing is off, so lines stay one pixel sharp. Nothing is kept between calls.
 */
#include "analysis/ui/heart_chart_image.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "analysis/heart_chart_geometry.h"
#include "analysis/ui/zone_colours.h"

namespace alt {
namespace {

// Fonts are sized in pixels, not points, so the drawing comes out the same on any screen dpi.
QFont arial(int pixelSize, bool bold) {
  QFont f("Arial");
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

constexpr int kSmallText = 11;   // 8 pt at 96 dpi
constexpr int kBandText = 16;    // 12 pt
constexpr int kNoWrap = 400;     // wider than any text of the diagram

// Text whose top-left corner is (x, y), or whose top-right corner when `rightAligned`.
void textAt(QPainter& p, int x, int y, const QString& text, bool rightAligned = false) {
  // The box is one line high and kNoWrap wide. When right-aligned it extends kNoWrap to the left
  // of x, so the text ends at x: x 28 gives a box from -372 to 28.
  const int h = p.fontMetrics().height();
  const QRect box = rightAligned ? QRect(x - kNoWrap, y, kNoWrap, h) : QRect(x, y, kNoWrap, h);
  p.drawText(box, (rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, text);
}

// Rounds to nearest, halves away from zero: 12.5 becomes 13 where a plain cast would give 12.
int px(double v) { return static_cast<int>(std::lround(v)); }

void drawBands(QPainter& p) {
  for (const HeartChartBand& band : HeartChartBands()) {
    // The top is taken at fromPercent + 10, the band's upper bound, so a band from 60 starts at
    // HeartChartY(70). Its height is the fixed kHeartChartBandHeight, not the distance to the next
    // band.
    const int top = px(HeartChartY(band.fromPercent + 10));
    // The fill starts one pixel right of the axis line at kHeartChartAxisX and reaches
    // kHeartChartRight.
    p.fillRect(QRect(kHeartChartAxisX + 1, top, kHeartChartRight - kHeartChartAxisX, kHeartChartBandHeight),
               zone_colours::ofBand(band.colour));
    // Unnamed bands get colour only, no label.
    if (band.name.empty()) continue;
    p.setFont(arial(kBandText, true));
    p.setPen(band.darkText ? Qt::black : Qt::white);
    textAt(p, 40, top + 5, QString::fromStdString(band.name));
  }
}

void drawAxes(QPainter& p) {
  p.setFont(arial(kSmallText, false));
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(kHeartChartAxisX, kHeartChartTop, kHeartChartAxisX, kHeartChartAxisY);
  p.drawLine(kHeartChartAxisX, kHeartChartAxisY, kHeartChartRight, kHeartChartAxisY);
  // Percent labels 50 to 100 in steps of 10, each right-aligned so that it ends at x 28.
  for (int percent = 50; percent <= 100; percent += 10) {
    textAt(p, 28, px(HeartChartY(percent)), QString::number(percent), true);
  }
  textAt(p, 28, 235, "%", true);
  textAt(p, 28, 261, "HFZ", true);

  // Rate labels alternate between rows 250 and 261, the first one on 250.
  bool low = false;
  for (int hr : HeartChartTickRates()) {
    const int x = px(HeartChartX(hr));
    // The dotted grid line stops one pixel above the x axis. The short solid tick below the axis
    // is drawn separately.
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawLine(x, kHeartChartTop, x, kHeartChartAxisY - 1);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(x, kHeartChartAxisY, x, kHeartChartAxisY + 4);
    const QString label = QString::number(hr);
    // Centred on the tick by shifting left half the label's advance width.
    textAt(p, x - p.fontMetrics().horizontalAdvance(label) / 2, low ? 261 : 250, label);
    low = !low;
  }
}

void drawTitle(QPainter& p, HeartFormula formula) {
  p.setFont(arial(kBandText, true));
  p.setPen(Qt::black);
  if (formula == HeartFormula::Karvonen) textAt(p, 65, 10, "HFZ-Zonen gemäß Karvonenformel");
  else textAt(p, 70, 10, "HFZ-Zonen gemäß Altersformel");
}

int rateOf(const HeartZoneRow& row, HeartFormula formula) {
  return formula == HeartFormula::Karvonen ? row.karvonen : row.ageFormula;
}

void drawRates(QPainter& p, const HeartZoneRows& rows, HeartFormula formula) {
  QPolygonF line;
  for (const HeartZoneRow& row : rows) {
    // Only rows from 40 % up join the line. Its points stay fractional, unlike the rounded text
    // positions.
    if (row.percent >= 40) line << QPointF(HeartChartX(rateOf(row, formula)), HeartChartY(row.percent));
  }
  p.setPen(QPen(Qt::black, 4));
  p.drawPolyline(line);
  p.setFont(arial(kSmallText, true));
  for (const HeartZoneRow& row : rows) {
    if (row.percent < 50) continue;
    const int hr = rateOf(row, formula);
    // The label's right edge is computed directly as hr * 1.8 - 12, not through HeartChartX: a
    // rate of 150 ends at x 258. Labels start at 50 %, although the line starts at 40 %.
    textAt(p, px(hr * 1.8 - 12), px(HeartChartY(row.percent)), QString::number(hr), true);
  }
}

void drawSignature(QPainter& p) {
  // save and restore keep the translation and rotation from affecting later painting.
  p.save();
  p.setFont(arial(kSmallText, false));
  p.setPen(Qt::black);
  // After the translation and the -90° turn, text origin (0, 0) is at (360, 246).
  p.translate(360, 246);
  p.rotate(-90);  // reads upwards
  textAt(p, 0, 0, "Heartchart created by Altimara");
  p.restore();
}

}  // namespace

QImage RenderHeartChart(const HeartZoneRows* rows, HeartFormula formula) {
  // The white fill is needed because a new QImage's pixels are not initialised.
  QImage image(kHeartChartWidth, kHeartChartHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  drawBands(p);
  drawAxes(p);
  drawTitle(p, formula);
  if (rows) {
    drawRates(p, *rows, formula);
    drawSignature(p);
  }
  return image;
}

}  // namespace alt
