/*
 * Shared painting helpers for the balance charts. A chart starts from Blank, lays out its axes,
 * calls MonthBlocks and Markers with its own slot-to-x function, and finishes with Title, Summary
 * and Credit. The layout is in fixed pixels from the picture's bottom, with the chart baseline at
 * height − 100 and the summary box below it. Text placement goes through Write, which takes
 * top-left or top-right corners. The marker pictures are painted here as well.
 */
#include "balance/charts/balance_paint.h"

#include <QPainterPath>
#include <QPolygon>
#include <array>
#include <cmath>

#include "analysis/month_range.h"
#include "balance/balance_series.h"
#include "chart/chart_fonts.h"
#include "model/rounding.h"

namespace alt::balance_paint {
namespace {

// Applies to both width and height.
constexpr int kMinSize = 200;  // smaller pictures hold no chart
constexpr int kMarkerSize = 14;

}  // namespace

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QFont Font(int points, bool bold) { return ChartFont("Arial", points, bold); }

// Rounds half to even: 2.5 gives 2 and 3.5 gives 4.
int Rounded(double v) { return static_cast<int>(RoundHalfEven(v)); }

// A null image signals "no chart" to every Draw function, which then returns at once.
QImage Blank(const BalanceInput& in) {
  if (!in.record || in.width < kMinSize || in.height < kMinSize) return {};
  QImage image(in.width, in.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// Empty text is ignored. QPainter::drawText takes a baseline, so the font ascent is added to turn
// the top corner into that baseline. Right alignment subtracts the text's advance width.
void Write(QPainter& p, QPoint at, const std::string& text, const QColor& colour, const QFont& font, bool right) {
  if (text.empty()) return;
  p.setFont(font);
  p.setPen(colour);
  const QString t = Text(text);
  const QFontMetrics m(font);
  const int x = right ? at.x() - m.horizontalAdvance(t) : at.x();
  p.drawText(x, at.y() + m.ascent(), t);
}

// Every month is taken as 31 slots. Border ticks fall at slots 0, 31, 62, …, and each name is
// placed at slot m·31 + 16 shifted 7 px left. The baseline runs from slot 0 to Slots().
void MonthBlocks(QPainter& p, const BalanceMonths& range, int height, const SlotX& slotX) {
  const QFont font = Font(8);
  const int y0 = height - 100;
  p.setPen(QColor(0, 0, 0));
  p.drawLine(slotX(0), y0, slotX(range.Slots()), y0);
  for (int m = 0; m <= range.Months(); ++m) {
    const int border = slotX(m * 31);
    p.drawLine(border, y0, border, y0 + 5);
    if (m < range.Months()) {
      Write(p, QPoint(slotX(m * 31 + 16) - 7, height - 95), ShortMonthName(range.first + m), QColor(0, 0, 0), font);
    }
  }
}

// Slots without a diary day are skipped. Each 14 px picture is centred on the baseline at its
// slot.
void Markers(QPainter& p, const BalanceInput& in, const SlotX& slotX) {
  const int y0 = in.height - 100;
  for (int f = 1; f <= in.range.Slots(); ++f) {
    const DayEntry* d = DayOfRange(*in.record, in.range, f);
    if (!d) continue;
    if (const auto picture = MarkerPicture(*d)) p.drawImage(slotX(f) - 7, y0 - 7, BalanceMarkerPicture(*picture));
  }
}

// Only the month chart names the comparison file in its title.
void Title(QPainter& p, BalanceChart chart, const BalanceInput& in, int x) {
  const std::string comparison =
      chart == BalanceChart::Month && in.comparison ? BalanceStem(in.comparisonFileName) : std::string();
  Write(p, QPoint(x, 2), BalanceTitle(chart, BalanceStem(in.fileName), comparison, in.user), QColor(0, 0, 0),
        Font(18, true));
}

// A box from x 20 to width − 20, split into three rows by lines at height − 52 and height − 33,
// plus the box's own vertical dividers. Each column writes three label/value pairs, 2 px below the
// top of each row.
void Summary(QPainter& p, const SummaryBox& box, int width, int height) {
  p.setPen(QColor(0, 0, 0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(QPoint(20, height - 71), QPoint(width - 20, height - 13)));
  p.drawLine(20, height - 52, width - 20, height - 52);
  p.drawLine(20, height - 33, width - 20, height - 33);
  for (int x : box.dividers) p.drawLine(x, height - 71, x, height - 13);
  const QFont font = Font(8);
  const std::array<int, 3> rows{height - 69, height - 50, height - 31};
  for (const SummaryColumn& column : box.columns) {
    for (int r = 0; r < 3; ++r) {
      const SummaryLine& line = column.lines[r];
      Write(p, QPoint(column.labelX, rows[r]), line.label, balance_colours::kNavy, font);
      Write(p, QPoint(column.valueX, rows[r]), line.value, QColor(0, 0, 0), font);
    }
  }
}

// The pixel size of 15 overrides the point size. Because Write wants a top corner, the font height
// is subtracted from the intended bottom.
void Credit(QPainter& p, int width, int height) {
  QFont font = Font(8);
  font.setPixelSize(15);
  const QFontMetrics m(font);
  // right-aligned at (W − 18, H − 14): the text's bottom right corner
  Write(p, QPoint(width - 18, height - 14 - m.height()), "...created by Altimara", QColor(0, 0, 0), font, true);
}

void Dot(QPainter& p, int x, int y, const QColor& colour) {
  p.setPen(colour);
  p.setBrush(colour);
  p.drawRoundedRect(QRect(x - 2, y - 2, 4, 4), 1, 1);
  p.setBrush(Qt::NoBrush);
}

// When a equals b the polygon collapses to one 8 px diagonal segment; the day and year charts use
// this for isolated points.
void Ribbon(QPainter& p, QPoint a, QPoint b, int d, const QColor& fill, const QColor& outline) {
  const QPolygon ribbon({QPoint(a.x() + d, a.y() - d), QPoint(b.x() + d, b.y() - d), QPoint(b.x() + d + 8, b.y() - d - 8),
                         QPoint(a.x() + d + 8, a.y() - d - 8)});
  p.setPen(outline);
  p.setBrush(fill);
  p.drawPolygon(ribbon);
  p.setBrush(Qt::NoBrush);
}

}  // namespace alt::balance_paint

namespace alt {

// A 14 × 14 transparent picture. Any index other than 0–3 gets the yellow square.
QImage BalanceMarkerPicture(int index) {
  using namespace balance_colours;
  QImage picture(14, 14, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setPen(kInk);
  switch (index) {
    case 0:  // overtraining: a red warning triangle
      p.setBrush(kRed);
      p.drawPolygon(QPolygon({QPoint(7, 1), QPoint(13, 12), QPoint(1, 12)}));
      break;
    case 1:  // feeling ill: a green cross
      p.setBrush(QColor(0, 160, 0));
      p.drawRect(5, 1, 4, 12);
      p.drawRect(1, 5, 12, 4);
      break;
    case 2:  // supercompensation: a blue diamond
      p.setBrush(kBlue);
      p.drawPolygon(QPolygon({QPoint(7, 0), QPoint(13, 7), QPoint(7, 13), QPoint(0, 7)}));
      break;
    case 3:  // event 2: an orange disc
      p.setBrush(kOrange);
      p.drawEllipse(1, 1, 11, 11);
      break;
    default:  // event 1: a yellow square
      p.setBrush(kYellow);
      p.drawRect(1, 1, 11, 11);
      break;
  }
  return picture;
}

}  // namespace alt
