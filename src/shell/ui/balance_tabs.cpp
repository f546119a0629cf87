/*
 * Keeps the balance tabs' state (year, comparison year, tour kind, month range, options and the
 * tab last drawn) and turns it into a chart. Each draw rereads the year file for the current kind
 * from disk, fills a BalanceInput and passes it to the year, month or day drawing, then puts the
 * image into the ChartView. The setters change one piece of state and redraw only when tab_ is 1
 * or more, that is, once draw has been called for a balance tab. The mouse queries monthAt and
 * dayAt rebuild the chart geometry from the workspace's picture size and the current months_.
 */
#include "shell/ui/balance_tabs.h"

#include <QMenu>
#include <system_error>

#include "balance/balance_series.h"
#include "balance/charts/balance_day_info.h"
#include "model/workspace.h"
#include "shell/ui/chart_view.h"

namespace alt {

// The comparison year starts one year before the year shown. options_ is a copy of the workspace
// options; only setOption writes it back.
BalanceTabs::BalanceTabs(Workspace& ws, ChartView& chart, int year, QObject* parent)
    : QObject(parent), ws_(ws), chart_(chart), year_(year), comparisonYear_(year - 1) {
  options_ = BalanceOptionsFrom(ws_.options);
}

std::filesystem::path BalanceTabs::yearFile(int year) const { return YearBalancePath(ws_.options.folders, kind_, year); }

std::optional<YearBalanceRecord> BalanceTabs::read(int year) const {
  YearBalanceFile file;
  // Every status other than Ok gives nothing. draw then leaves the chart area as it was, and dayAt
  // returns none.
  if (ReadYearBalance(yearFile(year), file) != YearReadStatus::Ok) return std::nullopt;
  return std::move(file.record);
}

BalanceFrame BalanceTabs::frame() const {
  // The 3D look is never used on the month tab, even with the option on. The same frame serves the
  // hit tests of monthAt and dayAt.
  return {ws_.options.Pbreite, ws_.options.Phoehe, options_.threeD && tab_ != kMonthTab, months_};
}

bool BalanceTabs::draw(int tab) {
  // Recorded before the read, so a tab whose file is missing still counts as shown, and later
  // setters try to redraw it.
  tab_ = tab;
  const auto record = read(year_);
  if (!record) return false;
  BalanceInput in;
  // Points into the local optional, which is valid only for the length of this call.
  in.record = &*record;
  in.fileName = YearBalanceFileName(kind_, year_);
  in.user = ws_.options.UserName;
  in.range = months_;
  in.width = ws_.options.Pbreite;
  in.height = ws_.options.Phoehe;
  in.options = options_;
  std::optional<YearBalanceRecord> comparison;
  // Comparison exists only on the month tab. A missing comparison file switches the member option
  // off, so later draws skip it too. The workspace options keep their value, because only
  // setOption stores them.
  if (tab == kMonthTab && options_.comparison) {
    comparison = read(comparisonYear_);
    if (!comparison) options_.comparison = false;
    else {
      in.comparison = &*comparison;
      in.comparisonFileName = YearBalanceFileName(kind_, comparisonYear_);
    }
    // Copied again because options_.comparison may have just been switched off.
    in.options = options_;
  }
  BalanceDrawing drawing;
  // Any tab other than 1 or 2 draws the day details.
  if (tab == kYearTab) drawing = DrawYearBalance(in);
  else if (tab == kMonthTab) drawing = DrawMonthBalance(in);
  else drawing = DrawDayDetails(in);
  if (drawing.image.isNull()) return false;
  chart_.setPicture(drawing.image);
  return true;
}

bool BalanceTabs::stepYear(int step, bool comparison) {
  // A reference, so the one step below moves whichever year was chosen.
  int& year = comparison ? comparisonYear_ : year_;
  std::error_code ec;
  // Steps only onto a year that has a file for the current kind. For example, from 2020 with step
  // −1 the 2019 file must exist. The error_code overload makes a filesystem error count as a
  // missing file instead of throwing.
  if (!std::filesystem::exists(yearFile(year + step), ec)) return false;
  year += step;
  if (tab_ >= kYearTab) draw(tab_);
  return true;
}

std::optional<int> BalanceTabs::monthAt(int x) const {
  // The month tab's columns depend on the monthSpeed switch, so they come from MonthBars. The
  // other tabs use the frame.
  if (tab_ == kMonthTab) return MonthBars{ws_.options.Pbreite, ws_.options.Phoehe, months_, options_.monthSpeed}.MonthAt(x);
  return frame().MonthAt(x);
}

void BalanceTabs::chooseMonths(int from, int to) {
  if (const auto chosen = ChosenMonths(months_, from, to)) setMonths(*chosen);
}

void BalanceTabs::setMonths(const BalanceMonths& months) {
  months_ = months.Clamped();
  if (tab_ >= kYearTab) draw(tab_);
}

std::optional<DayInfoEntry> BalanceTabs::dayAt(int tab, int x) const {
  if (tab != kYearTab && tab != kDayTab) return std::nullopt;
  const auto slot = frame().SlotAt(x);
  if (!slot) return std::nullopt;
  const auto record = read(year_);
  if (!record) return std::nullopt;
  // Turns the slot under the pointer into the month and day it stands for within the shown range.
  const SlotDay d = DayOfSlot(months_, *slot);
  const DayEntry* entry = DayOfRange(*record, months_, *slot);
  if (!entry) return std::nullopt;
  return DayInfoOf(*entry, d.month, d.day, year_);
}

// The member pointer picks one switch. The change is stored in the workspace options before the
// redraw.
void BalanceTabs::setOption(bool BalanceOptions::*option, bool on) {
  options_.*option = on;
  StoreBalanceOptions(options_, ws_.options);
  if (tab_ >= kYearTab) draw(tab_);
}

void BalanceTabs::setKind(TourKind kind) {
  kind_ = kind;
  if (tab_ >= kYearTab) draw(tab_);
}

void BalanceTabs::fillOptionsMenu(QMenu& menu) {
  using Switch = bool BalanceOptions::*;
  // Each action captures its own member pointer, so toggling it calls setOption for exactly that
  // switch. Each action starts checked as options_ currently stands.
  auto check = [this](QMenu& m, const char* caption, Switch option) {
    QAction* action = m.addAction(QString::fromUtf8(caption));
    action->setCheckable(true);
    action->setChecked(options_.*option);
    connect(action, &QAction::toggled, this, [this, option](bool on) { setOption(option, on); });
  };
  QMenu& year = *menu.addMenu("Jahresbilanz");
  check(year, "AV-Tempo", &BalanceOptions::speed);
  check(year, "AV-Puls", &BalanceOptions::pulse);
  check(year, "Kilometer", &BalanceOptions::km);
  check(year, "Höhenmeter", &BalanceOptions::climb);
  check(year, "Zeit", &BalanceOptions::time);
  QMenu& month = *menu.addMenu("Monatsbilanz");
  check(month, "AV-Tempo", &BalanceOptions::monthSpeed);
  check(month, "Vergleichsmodus", &BalanceOptions::comparison);
  check(month, "Absolutverteilung", &BalanceOptions::absolute);
  QMenu& day = *menu.addMenu("Tagesdetails");
  check(day, "Gewicht", &BalanceOptions::weight);
  check(day, "Ruhepuls", &BalanceOptions::resting);
  check(day, "Temperatur", &BalanceOptions::temperature);
  check(day, "Wetter", &BalanceOptions::weather);
  check(day, "Stimmung", &BalanceOptions::mood);
  menu.addSeparator();
  check(menu, "Stimmungs-/Ereignismarker", &BalanceOptions::markers);
  check(menu, "Werte einblenden", &BalanceOptions::values);
  check(menu, "3D-Diagramm", &BalanceOptions::threeD);
}

}  // namespace alt
