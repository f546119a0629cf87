/*
 * Builds the tour-info box as a display list. BandAndName draws the band and the tour name and
 * returns the shift e for the rows below. DistanceRows or TimeRows, chosen by the time axis, then
 * write label and value columns through a BoxWriter and store the climb and descent texts in the
 * result. Each figure comes from the part's totals when the chart shows only part of the tour, and
 * from the tour header otherwise. DrawTourInfoBox paints the finished list.
 */
#include "chart/tour_info_box.h"

#include <cmath>

#include "chart/chart_fonts.h"
#include "model/profile_overlay.h"
#include "platform/cp1252.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr int kBandSide = 120;
constexpr int kNameRowsShift = 25;
constexpr char kZeroDuration[] = "00:00:00";

QString Q(const std::string& s) { return QString::fromStdString(s); }
// Texts from the record are converted from CP1252 to UTF-8 before becoming QStrings.
QString FromRecord(const std::string& bytes) { return Q(cp1252ToUtf8(bytes)); }
QString Fixed(double v, int decimals) { return Q(formatFixed(v, decimals)); }

// Writes the box row by row: labels left-aligned, values right-aligned at their column's edge.
class BoxWriter {
 public:
  BoxWriter(DisplayList& list, const ProfilePass& pass, int e) : list_(list), pass_(pass), e_(e) {}

  // Rows are 20 px apart starting at e + 5: with e = 25, row 0 is at y 30 and row 3 at y 90.
  int row(int r) const { return e_ + 5 + 20 * r; }
  void label(int x, int r, const QString& text, bool bold = false) {
    QFont font = pass_.fonts().tourInfo;
    if (bold) font.setBold(true);
    list_.text({x, row(r)}, text, font, pass_.colors().tourInfoFont);
  }
  void value(int x, int r, const QString& text) {
    // For a value, x is the right edge its text aligns to.
    list_.text({x, row(r)}, text, pass_.fonts().tourInfo, pass_.colors().tourInfoFont, TextAlign::Right);
  }

 private:
  DisplayList& list_;
  const ProfilePass& pass_;
  int e_;
};

bool NameShown(const TOptions& o) { return o.Titel[0] != 0; }
bool InfosShown(const TOptions& o) { return o.DPAR[0] != 0; }
bool PulseShown(const TOptions& o) { return o.DPAR[1] != 0; }

// Band and tour name; returns e, the shift of the rows below the name.
int BandAndName(DisplayList& list, const ProfilePass& pass, int extraHeight) {
  const TOptions& o = pass.options;
  const ChartLayout& l = pass.layout();
  // The band is 92 px high with a name and 67 px without, plus extraHeight: 112 px with a name in
  // section mode.
  const int h = (NameShown(o) ? 92 : 67) + extraHeight;
  // The band is drawn only when the infos show and Tinfo is 0, and it spans x 120 to W − 121.
  if (InfosShown(o) && o.Tinfo == 0) {
    list.rect(QRect(QPoint(kBandSide, 0), QPoint(l.W - kBandSide - 1, h - 1)), pass.colors().legendFill, QColor());
  }
  if (!NameShown(o)) return 0;
  QFont font = pass.fonts().tourInfo;
  font.setBold(true);
  font.setPixelSize(PointsToPixels(12));
  // With the infos shown, the name starts at the left label column (x0 − 270); otherwise it starts
  // at the plot's left edge.
  const int x = InfosShown(o) ? l.W / 2 - 270 : kPlotLeft;
  list.text({x, 4}, FromRecord(pass.profile.header.TourName), font, pass.colors().tourInfoFont);
  return kNameRowsShift;
}

QString ClockText(long long seconds) {
  // Wraps any count of seconds into one day, negatives included: -3600 becomes 82800, and 90000
  // becomes 3600.
  seconds = ((seconds % 86400) + 86400) % 86400;
  return Q(formatTime(seconds));
}

void PartialColumn(BoxWriter& w, int x0, const QString& range) {
  w.label(x0 + 110, 0, QStringLiteral("Teilausschnitt:"), true);
  w.label(x0 + 110, 2, range);
}

void DistanceRows(BoxWriter& w, const ProfilePass& pass, const PartialView& part, int e, TourInfoBox& box) {
  const TOptions& o = pass.options;
  const THRMGenType& h = pass.profile.header;
  const ChartLayout& l = pass.layout();
  const int x0 = l.W / 2;
  const bool partial = part.partial;
  const WindowFigures& t = part.totals;
  // For the whole tour, the distance shown is the window's length, not a header total.
  const double distance = partial ? t.distanceKm : l.windowEnd - l.windowStart;
  const long long climb = partial ? t.climb : h.Climb;
  const long long descent = partial ? t.descent : h.Descent;
  // With NAV set, the header's riding time is shown; otherwise its total time.
  QString riding = partial ? Q(formatTime(t.ridingSeconds)) : FromRecord(o.NAV != 0 ? h.RidingTime : h.TotalTime);
  // A net average speed of 0 falls back to the plain average speed.
  const double avg = partial ? t.avgSpeed : (h.NetAvgSpeed != 0 ? h.NetAvgSpeed : h.AvgSpeed);
  const double max = partial ? t.maxSpeed : h.MaxSpeed;

  w.label(x0 - 270, 0, QStringLiteral("Distanz:"));
  w.label(x0 - 270, 1, QStringLiteral("Bergauf:"));
  w.label(x0 - 270, 2, QStringLiteral("Bergab:"));
  w.value(x0 - 130, 0, Fixed(distance, 2) + QStringLiteral(" km"));
  w.value(x0 - 130, 1, QString::number(climb) + QStringLiteral(" hm"));
  w.value(x0 - 130, 2, QString::number(descent) + QStringLiteral(" hm"));
  w.label(x0 - 100, 0, QStringLiteral("Fahrzeit:"));
  w.label(x0 - 100, 1, QStringLiteral("AV-Tempo:"));
  w.label(x0 - 100, 2, QStringLiteral("Max-Tempo:"));
  w.value(x0 + 80, 0, riding + QStringLiteral(" h"));
  w.value(x0 + 80, 1, Fixed(avg, 2) + QStringLiteral(" km/h"));
  w.value(x0 + 80, 2, Fixed(max, 2) + QStringLiteral(" km/h"));
  box.climbLabel = QString::number(climb) + QStringLiteral(" m");
  box.descentLabel = QString::number(descent) + QStringLiteral(" m");

  if (partial) {
    PartialColumn(w, x0, Fixed(l.windowStart, 2) + QStringLiteral(" - ") + Fixed(l.windowEnd, 2) + QStringLiteral(" km"));
  } else {
    // The Kategorie label moves right with e, while its value stays right-aligned at x0 + 270.
    w.label(x0 + e + 90, 0, QStringLiteral("Kategorie:"));
    w.value(x0 + 270, 0, CategoryText(h.Category));
    if (PulseShown(o)) {
      w.label(x0 + e + 90, 1, QStringLiteral("AV-Puls:"));
      w.label(x0 + e + 90, 2, QStringLiteral("Max-Puls:"));
      w.value(x0 + 270, 1, QString::number(h.AvgPulse) + QStringLiteral(" P/min"));
      w.value(x0 + 270, 2, QString::number(h.MaxPulse) + QStringLiteral(" P/min"));
    }
  }

  // the average gradient of the window; a window without length has none
  const CoordinateBuffer& b = pass.buffer;
  const double run = b.lastDistance - b.firstDistance;
  if (l.sectionMode && !b.empty() && run > 0) {
    // The altitude difference in metres over the run taken as kilometres: 50 m over 1 km gives 50
    // × 100 / 1000 = 5.0 %.
    const double gradient = (static_cast<double>(b.lastAltitude) - b.firstAltitude) * 100 / (run * 1000);
    if (std::isfinite(gradient)) {
      w.label(x0 - 270, 3, QStringLiteral("Steigung: "));
      w.value(x0 - 130, 3, Fixed(gradient, 1) + QStringLiteral(" %"));
      w.label(x0 - 100, 3, QStringLiteral("(durchschnittliche Steigung)"));
    }
  }
}

void TimeRows(BoxWriter& w, const ProfilePass& pass, const PartialView& part, int e, TourInfoBox& box) {
  const TOptions& o = pass.options;
  const THRMGenType& h = pass.profile.header;
  const ChartLayout& l = pass.layout();
  const int x0 = l.W / 2;
  const bool partial = part.partial;
  const WindowFigures& t = part.totals;
  const long long climb = partial ? t.climb : h.Climb;
  const long long descent = partial ? t.descent : h.Descent;
  QString riding;
  if (partial) {
    riding = Q(formatTime(t.ridingSeconds));
  } else {
    // A riding time of exactly "00:00:00" counts as missing, and the total time is shown instead.
    const bool net = o.NAV != 0 && h.RidingTime != kZeroDuration;
    riding = FromRecord(net ? h.RidingTime : h.TotalTime);
  }

  w.label(x0 - 270, 0, QStringLiteral("Dauer:"));
  w.label(x0 - 270, 1, QStringLiteral("Bergauf:"));
  w.label(x0 - 270, 2, QStringLiteral("Bergab:"));
  // The window span is divided by 60 and shown with no decimals: 5400 gives "ca. 90 min".
  w.value(x0 - 130, 0, QStringLiteral("ca. ") + Fixed(l.windowSpan / 60.0, 0) + QStringLiteral(" min"));
  w.value(x0 - 130, 1, QString::number(climb) + QStringLiteral(" hm"));
  w.value(x0 - 130, 2, QString::number(descent) + QStringLiteral(" hm"));
  // A tour of 0.1 or less in total distance is labelled Laufzeit instead of Fahrzeit.
  const bool walk = h.TotalDistance <= 0.1;
  w.label(x0 - 100, 0, walk ? QStringLiteral("Laufzeit:") : QStringLiteral("Fahrzeit:"));
  w.value(x0 + 80, 0, riding + QStringLiteral(" h"));
  if (PulseShown(o)) {
    // For a partial view, the pulse texts come ready-made from PartialView instead of from the
    // header's numbers.
    const QString avg = partial ? Q(part.avgPulse) : QString::number(h.AvgPulse);
    const QString max = partial ? Q(part.maxPulse) : QString::number(h.MaxPulse);
    w.label(x0 - 100, 1, QStringLiteral("AV-Puls:"));
    w.label(x0 - 100, 2, QStringLiteral("Max-Puls:"));
    w.value(x0 + 80, 1, avg + QStringLiteral(" P/min"));
    w.value(x0 + 80, 2, max + QStringLiteral(" P/min"));
  }
  box.climbLabel = QString::number(climb) + QStringLiteral(" m");
  box.descentLabel = QString::number(descent) + QStringLiteral(" m");
  if (partial) {
    // The window ends are rounded and added to the tour's start seconds: a start of 36000 with a
    // window from 600 gives 36600, which ClockText then formats.
    const long long from = l.tourStartSeconds + std::llround(l.windowStart);
    const long long to = l.tourStartSeconds + std::llround(l.windowEnd);
    PartialColumn(w, x0, ClockText(from) + QStringLiteral(" - ") + ClockText(to) + QStringLiteral(" Uhr"));
  } else {
    w.label(x0 + e + 90, 0, QStringLiteral("Kategorie:"));
    w.value(x0 + 270, 0, CategoryText(h.Category));
  }
}

}  // namespace

// The arguments reach OverlayFitness in the opposite order, with speed first.
std::string FitnessIndex(int avgPulse, double avgSpeed) { return OverlayFitness(avgSpeed, avgPulse); }

QString CategoryText(int category) {
  // Only 1 takes the singular; 0 and every other number take "Sterne".
  return QString::number(category) + (category == 1 ? QStringLiteral(" Stern") : QStringLiteral(" Sterne"));
}

TourInfoBox TourInfoBoxFor(const ProfilePass& pass, const PartialView& part) {
  TourInfoBox box;
  const ChartLayout& l = pass.layout();
  // Section mode adds 20 px to the band only on a distance axis.
  const bool sections = l.sectionMode && !l.timeAxis;
  const int e = BandAndName(box.list, pass, sections ? 20 : 0);
  // With the infos hidden, no band is drawn, the box holds at most the tour name, and both climb
  // labels stay empty.
  if (!InfosShown(pass.options)) return box;
  BoxWriter writer(box.list, pass, e);
  if (l.timeAxis) {
    TimeRows(writer, pass, part, e, box);
  } else {
    DistanceRows(writer, pass, part, e, box);
  }
  return box;
}

void DrawTourInfoBox(QPainter& painter, const ProfilePass& pass, const PartialView& part) {
  PaintDisplayList(painter, TourInfoBoxFor(pass, part).list);
}

}  // namespace alt
