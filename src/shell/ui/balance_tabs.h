#pragma once
// The balance charts of the main window's tabs 1 to 3: which year file, months and options are
// shown, drawing the chosen chart into the chart area, and what the mouse rules of those tabs ask
// (month under the pointer, the day balloon, the year wheel).
#include <QObject>
#include <filesystem>
#include <optional>

#include "balance/balance_layout.h"
#include "balance/charts/balance_chart.h"
#include "chart/point_info.h"
#include "diary/year_balance_file.h"

class QMenu;

namespace alt {

class ChartView;
struct Workspace;

inline constexpr int kYearTab = 1;
inline constexpr int kMonthTab = 2;
inline constexpr int kDayTab = 3;

class BalanceTabs : public QObject {
  Q_OBJECT
 public:
  BalanceTabs(Workspace& workspace, ChartView& chart, int year, QObject* parent = nullptr);

  // Draws the chart of `tab` (1..3). A year file that cannot be read leaves the chart area as it
  // was; a comparison file that cannot be read switches the comparison mode off. False when
  // nothing was drawn.
  bool draw(int tab);
  int shownTab() const { return tab_; }

  int year() const { return year_; }
  int comparisonYear() const { return comparisonYear_; }
  const BalanceMonths& months() const { return months_; }
  const BalanceOptions& options() const { return options_; }
  TourKind kind() const { return kind_; }
  std::filesystem::path yearFile(int year) const;

  // The wheel: the next (+1) or previous (−1) year when its file exists; with `comparison` the
  // comparison year of the month chart. Redraws when something changed.
  bool stepYear(int step, bool comparison);
  // The month (0 = the first shown) under a pixel of the shown chart.
  std::optional<int> monthAt(int x) const;
  // The months from..to (either order, 0-based within the shown range) become the range.
  void chooseMonths(int from, int to);
  void setMonths(const BalanceMonths& months);
  // The diary day under x on the year or day tab; none without a year file.
  std::optional<DayInfoEntry> dayAt(int tab, int x) const;

  void setOption(bool BalanceOptions::*option, bool on);
  void setKind(TourKind kind);
  // The tab bar's popup menu: the switches of the charts, checked as they stand.
  void fillOptionsMenu(QMenu& menu);

 private:
  std::optional<YearBalanceRecord> read(int year) const;
  BalanceFrame frame() const;

  Workspace& ws_;
  ChartView& chart_;
  int year_;
  int comparisonYear_;
  TourKind kind_ = TourKind::Bike;
  BalanceMonths months_;
  BalanceOptions options_;
  int tab_ = 0;
};

}  // namespace alt
