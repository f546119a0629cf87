#pragma once
// Drawing steps every balance chart shares: the frame of month blocks, the marker row, texts,
// the title, the summary box and the credit line.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <functional>
#include <string>

#include "balance/balance_layout.h"
#include "balance/balance_summary.h"
#include "balance/charts/balance_chart.h"

namespace alt::balance_paint {

QString Text(const std::string& utf8);
QFont Font(int points, bool bold = false);
int Rounded(double v);

// A white picture of the input's size; null for a size no chart fits in.
QImage Blank(const BalanceInput& in);

// `text` with its top-left corner at `at` (right-aligned: its top-right corner).
void Write(QPainter& p, QPoint at, const std::string& text, const QColor& colour, const QFont& font,
           bool rightAligned = false);

using SlotX = std::function<int(int)>;

// Month names under the blocks and a tick at every block border; `slotX` maps a slot to x.
void MonthBlocks(QPainter& p, const BalanceMonths& range, int height, const SlotX& slotX);
// The marker pictures of the days of the range at (x − 7, y0 − 7).
void Markers(QPainter& p, const BalanceInput& in, const SlotX& slotX);

void Title(QPainter& p, BalanceChart chart, const BalanceInput& in, int x);
void Summary(QPainter& p, const SummaryBox& box, int width, int height);
void Credit(QPainter& p, int width, int height);

// A 4 × 4 square with rounded corners centred on (x, y).
void Dot(QPainter& p, int x, int y, const QColor& colour);
// A ribbon piece 8 px deep between two values at depth `depth`: (x + d, y − d) … (x + d + 8, y − d − 8).
void Ribbon(QPainter& p, QPoint from, QPoint to, int depth, const QColor& fill, const QColor& outline);

}  // namespace alt::balance_paint
