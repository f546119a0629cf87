/*
 * Builds the display list for section mode. SectionStep picks the spacing, and SectionBoundaries
 * walks the points once to find the first point at or past each boundary. SectionGradient and
 * SectionGradientText turn each pair of neighbouring boundaries into a label that fits between
 * them. SectionItems adds the boundary lines and the distance labels, and gives nothing on a time
 * axis or without a span.
 */
#include "chart/chart_sections.h"

#include <QFontMetrics>
#include <cmath>

#include "chart/chart_axes.h"
#include "chart/chart_fonts.h"
#include "chart/curve_values.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr int kBlackIndex = 0, kNavyIndex = 3;
constexpr int kGrayWhite = 16, kNavyWhite = 20;

// Clamps LastIndex so indexes never pass the series arrays' kProfileSlots entries.
int LastPoint(const TProfile& p) { return std::min(p.LastIndex, kProfileSlots - 1); }

QString Fixed(double v, int decimals) { return QString::fromStdString(formatFixed(v, decimals)); }

}  // namespace

double SectionStep(double grid, double distanceStep) {
  if (!std::isfinite(grid) || grid <= 0) return 0;
  // Example: a grid of 5 and a distance step of 2 give 2; a grid of 1 gives 1; a missing or zero
  // distance step leaves the grid as it is.
  if (std::isfinite(distanceStep) && distanceStep > 0 && grid > distanceStep) return distanceStep;
  return grid;
}

std::vector<SectionBoundary> SectionBoundaries(const TProfile& profile, const ChartLayout& l, double step) {
  std::vector<SectionBoundary> out;
  if (!(step > 0) || l.timeAxis) return out;
  const auto& d = profile.series.Distance;
  const int last = LastPoint(profile);
  // Rounds the window start to a whole kilometre: 12.6 gives 13, so with step 2 and window end 20
  // the boundaries are 13, 15, 17 and 19.
  const double s0 = std::trunc(l.windowStart + 0.5);
  int i = 0;
  for (int k = 0; k < kMaxAxisSteps; ++k) {
    const double at = s0 + k * step;
    if (!(at <= l.windowEnd)) break;
    while (i <= last && d[i] < at) ++i;
    if (i > last) break;
    out.push_back({at, i});
  }
  return out;
}

std::optional<double> SectionGradient(const TProfile& profile, int from, int to) {
  const double run = profile.series.Distance[to] - profile.series.Distance[from];
  if (!(run > 0)) return std::nullopt;
  const double g = SeriesGradient(profile.series, from, to);
  if (!std::isfinite(g)) return std::nullopt;
  return g;
}

QString SectionGradientText(double gradient, int sectionPixels, const TextWidth& width) {
  const QString fine = Fixed(gradient, 1);
  // Example: in a 30-pixel section "12.4" must be under 29 pixels wide, else "12" is tried, else
  // the section stays unlabelled.
  if (width(fine) < sectionPixels - 1) return fine;
  const QString coarse = Fixed(gradient, 0);
  if (width(coarse) < sectionPixels - 1) return coarse;
  return {};
}

QColor SectionTextColour(const ChartColors& c, ChartKind kind, int fill3DIndex) {
  if (kind == ChartKind::ThreeD) {
    const bool dark = fill3DIndex == kBlackIndex || fill3DIndex == kNavyIndex;
    return dark ? Qt::white : Qt::black;
  }
  const int fill = c.profileFillIndex;
  const bool dark = fill == kGrayWhite || fill == kNavyWhite || fill == kBlackIndex || fill == kNavyIndex;
  return dark ? Qt::white : Qt::black;
}

DisplayList SectionItems(const ProfilePass& pass, double step, bool partialView) {
  DisplayList list;
  const ChartLayout& l = pass.layout();
  if (l.timeAxis || !l.hasSpan) return list;
  const TDKPType& s = pass.profile.series;
  const QColor textColour = SectionTextColour(pass.colors(), l.kind, pass.options.FRP);
  const QFont font = ChartFont("Arial", 7, true, pass.options.SMF);
  const QFontMetrics metrics(font);
  const TextWidth width = [&metrics](const QString& t) { return metrics.horizontalAdvance(t); };

  const auto boundaries = SectionBoundaries(pass.profile, l, SectionStep(step, l.distanceStep));
  int previousX = 0;
  for (std::size_t k = 0; k < boundaries.size(); ++k) {
    const int i = boundaries[k].index;
    const int x = DistanceToX(l, s.Distance[i]);
    list.line({x, l.y0}, {x, AltitudeToY(l, s.Altitude[i])}, pass.colors().altitudeLines);
    if (k > 0) {
      if (const auto g = SectionGradient(pass.profile, boundaries[k - 1].index, i)) {
        const QString text = SectionGradientText(*g, x - previousX, width);
        // Each label sits 2 pixels right of the previous boundary, in the row 33 pixels above the
        // bottom margin, and describes the section ending at the current boundary.
        if (!text.isEmpty()) list.text({previousX + 2, l.H - l.M - 33}, text, font, textColour);
      }
    }
    previousX = x;
  }

  const int row = l.H - l.M - 13;
  for (const double at : DistanceLabelPositions(l)) {
    // Labels count from the window start unless the view is partial, where they show absolute
    // distance.
    const double shown = partialView ? at : at - l.windowStart;
    const QString text = l.integerLabels ? QString::number(std::llround(shown)) : Fixed(shown, 1);
    const int x = DistanceToX(l, at);
    // Labels of 10 and above shift 7 pixels left and smaller ones 4, to sit roughly centred on
    // their position.
    list.text({x - (shown >= 10 ? 7 : 4), row}, text, pass.fonts().axis, pass.colors().axisFont);
  }
  return list;
}

}  // namespace alt
