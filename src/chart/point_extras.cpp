/*
 * Works out as plain data where each extra goes (comments, the maximum-altitude label and the
 * symbols), then draws them. Each builder walks ForEachExtrasPoint over the pass's coordinate
 * buffer, taking x from the buffer and the height h from HeightAboveStart, so y0 − h is the
 * point's screen row. DrawPointExtras draws in a fixed order, which puts the symbols on top.
 */
#include "chart/point_extras.h"

#include <algorithm>

#include "chart/chart_curves.h"
#include "chart/curve_values.h"
#include "chart/shaped_text.h"
#include "platform/cp1252.h"

namespace alt {
namespace {

// A symbol fills the 14 rows above its point, so a comment's guide line starts that much higher.
constexpr int kSymbolLift = 14;
constexpr int kRibbonRise = 20;  // a comment's guide line starts above the point's symbol

QString FromRecord(const std::string& bytes) { return QString::fromStdString(cp1252ToUtf8(bytes)); }

// y of the comments' guide-line tops: the axis top's height.
int CommentTop(const ChartLayout& l) { return AltitudeToAxisY(l, l.axisTop); }

}  // namespace

std::vector<PointComment> PointComments(const ProfilePass& pass) {
  std::vector<PointComment> comments;
  // Comments are off when option WE[2] is 0.
  if (pass.options.WE[2] == 0) return comments;
  const ChartLayout& l = pass.layout();
  const TDKPType& s = pass.profile.series;
  const int top = CommentTop(l);
  // the 3D chart's road rises 20 px into the depth; its comments stand above it
  const int textLift = l.kind == ChartKind::ThreeD ? kRibbonRise : 0;
  ForEachExtrasPoint(pass.buffer, [&](int k) {
    if (!CommentVisible(s.PointLabel[k])) return;
    const int x = pass.buffer.x[k];
    const int h = HeightAboveStart(l, s.Altitude[k]);
    const int lift = SymbolDrawable(s.Symbol[k]) ? kSymbolLift : 0;
    // With y0 = 300, h = 100 and a symbol, the line runs up from y 184 (300 − 2 − 100 − 14) to the
    // axis top. The text starts 4 px left of the point and 15 px above that top.
    comments.push_back({k, FromRecord(s.PointLabel[k]), QPoint(x - 4, top - 15 - textLift), QPoint(x, l.y0 - 2 - h - lift),
                        QPoint(x, top)});
  });
  return comments;
}

std::optional<MaxAltitudeLabel> MaxAltitudeLabelFor(const ProfilePass& pass) {
  if (pass.options.WE[1] == 0 || pass.layout().kind == ChartKind::ThreeD) return std::nullopt;
  const ChartLayout& l = pass.layout();
  const TDKPType& s = pass.profile.series;
  const std::int32_t max = pass.profile.header.MaxAltitude;
  std::optional<MaxAltitudeLabel> label;
  ForEachExtrasPoint(pass.buffer, [&](int k) {
    // Keeps the first drawn point whose altitude exactly equals the header's maximum; later points
    // with the same altitude are skipped.
    if (label || s.Altitude[k] != max) return;
    const int h = HeightAboveStart(l, max);
    // The label goes 5 px right of the point and 18 px above it.
    label = MaxAltitudeLabel{k, QString::number(max) + QStringLiteral(" m"), QPoint(pass.buffer.x[k] + 5, l.y0 - 18 - h)};
  });
  return label;
}

std::vector<PlacedSymbol> PlacedSymbols(const ProfilePass& pass) {
  std::vector<PlacedSymbol> symbols;
  const ChartLayout& l = pass.layout();
  const TDKPType& s = pass.profile.series;
  ForEachExtrasPoint(pass.buffer, [&](int k) {
    const int code = s.Symbol[k];
    if (!SymbolDrawable(code)) return;
    const int h = HeightAboveStart(l, s.Altitude[k]);
    // x − 7 centres the 15 px picture on the point. Its top is 14 px above the point but no lower
    // than profileFloor − 16, so its bottom row stays at or above profileFloor − 2.
    symbols.push_back({k, code - 1, QPoint(pass.buffer.x[k] - 7, std::min(l.y0 - 14 - h, l.profileFloor - 16))});
  });
  return symbols;
}

void DrawPointComments(QPainter& painter, const ProfilePass& pass) {
  const auto comments = PointComments(pass);
  if (comments.empty()) return;
  painter.save();
  painter.setFont(pass.fonts().comment);
  for (const PointComment& c : comments) {
    // Set inside the loop; the inner save comes after it, so each restore returns to this pen.
    painter.setPen(QPen(pass.colors().axis, 1));
    painter.drawLine(c.lineFrom, c.lineTo);
    painter.save();
    painter.translate(c.textAt);
    // A negative angle turns the text counter-clockwise by DW degrees about its start point.
    painter.rotate(-pass.options.DW);
    painter.setPen(pass.colors().commentFont);
    // The box is anchored at the translated start point and is far larger than any comment.
    DrawShapedText(painter, QRect(0, 0, 4000, 400), ShapeText(pass.fonts().comment, c.text));
    painter.restore();
  }
  painter.restore();
}

void DrawMaxAltitudeLabel(QPainter& painter, const ProfilePass& pass) {
  const auto label = MaxAltitudeLabelFor(pass);
  if (!label) return;
  DisplayList list;
  list.text(label->at, label->text, pass.fonts().axis, pass.colors().maxAltitude);
  PaintDisplayList(painter, list);
}

void DrawSymbols(QPainter& painter, const ProfilePass& pass, const MarkerSprites& sprites) {
  for (const PlacedSymbol& s : PlacedSymbols(pass)) painter.drawImage(s.at, sprites.at(s.sprite));
}

void DrawPointExtras(QPainter& painter, const ProfilePass& pass, const MarkerSprites& sprites) {
  // Each later step draws over the earlier ones.
  DrawPointComments(painter, pass);
  DrawCurves(painter, pass);
  DrawMaxAltitudeLabel(painter, pass);
  DrawSymbols(painter, pass, sprites);
}

}  // namespace alt
