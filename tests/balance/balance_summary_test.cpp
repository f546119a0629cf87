/*
 * Checks the text of the summary box under the balance charts. TourSummary formats TourSums, taken
 * from YearChartSums or MonthSums, into three columns of label and value lines. DetailSummary does
 * the same for DayDetailSums. Numbers use decimal commas, and BalanceStem and BalanceTitle build
 * the chart heading.
 */
#include "balance/balance_summary.h"

#include <gtest/gtest.h>

#include "balance_fixture.h"

namespace alt {
namespace {

using testing::DetailsDay;
using testing::TourDay;

TEST(BalanceSummary, YearFiguresAndAverages) {
  YearBalanceRecord r = EmptyYearBalance();
  TourDay(r, 5, 1, 50.5f, 700, "02:00:00", 140, 25);
  TourDay(r, 5, 2, 30, 301, "30:15:07", 0, 0);
  DetailsDay(r, 5, 3);
  // The details-only day is not an entry, so two tours remain: 50.5 + 30 = 80.50 km and 700 + 301
  // = 1001 m over May and June.
  const SummaryBox box = TourSummary(YearChartSums(r, 5, 7), {5, 7});
  EXPECT_EQ(box.columns[0].lines[0], (SummaryLine{"Einträge:", "2"}));
  EXPECT_EQ(box.columns[0].lines[1], (SummaryLine{"Distanz:", "80,50 km"}));
  EXPECT_EQ(box.columns[0].lines[2], (SummaryLine{"Aufstieg:", "1001 hm"}));
  EXPECT_EQ(box.columns[1].lines[0], (SummaryLine{"Zeitraum:", "Mai - Jun"}));
  // The average is 80.50 / 2 = 40.25.
  EXPECT_EQ(box.columns[1].lines[1], (SummaryLine{"ø-Dist.:", "40,25 km"}));
  EXPECT_EQ(box.columns[1].lines[2], (SummaryLine{"ø-Aufst.:", "500 hm"}));  // 1001 div 2
  // The durations add up as 2:00:00 + 30:15:07 without wrapping at 24 hours.
  EXPECT_EQ(box.columns[2].lines[0], (SummaryLine{"Dauer:", "32:15:07 h"}));
  EXPECT_EQ(box.columns[2].lines[1], (SummaryLine{"ø-Tempo:", "25,00 km/h"}));  // only the day with a speed
  // Only the first tour has a pulse, so it alone makes the average, as with the speed.
  EXPECT_EQ(box.columns[2].lines[2], (SummaryLine{"ø-Puls:", "140 P/min"}));
}

TEST(BalanceSummary, AveragesLeftOutWithoutCounts) {
  const YearBalanceRecord r = EmptyYearBalance();
  // With no entries, the sums still print ("0,00 km") but every average becomes an empty
  // SummaryLine, so nothing is divided by zero.
  const SummaryBox box = TourSummary(YearChartSums(r, 1, 13), {1, 13});
  EXPECT_EQ(box.columns[0].lines[1].value, "0,00 km");
  EXPECT_EQ(box.columns[1].lines[0].value, "Jan - Dez");
  EXPECT_EQ(box.columns[1].lines[1], SummaryLine{});
  EXPECT_EQ(box.columns[2].lines[1], SummaryLine{});
  EXPECT_EQ(box.columns[2].lines[2], SummaryLine{});
  const SummaryBox details = DetailSummary(DayDetailSums(r, 1, 13), {1, 13});
  EXPECT_EQ(details.columns[0].lines[1], SummaryLine{});
  EXPECT_EQ(details.columns[2].lines[0], SummaryLine{});
}

TEST(BalanceSummary, ComparisonYearInBrackets) {
  YearBalanceRecord a = EmptyYearBalance(), b = EmptyYearBalance();
  TourDay(a, 6, 1, 100, 1000, "04:00:00", 130, 25);
  TourDay(b, 6, 9, 60, 400, "03:00:00", 120, 20);
  // The comparison sums are passed by pointer. Each value line then carries them in brackets after
  // the current figure, before the unit.
  const TourSums other = MonthSums(b, 6, 7).total;
  const SummaryBox box = TourSummary(MonthSums(a, 6, 7).total, {6, 7}, &other);
  EXPECT_EQ(box.columns[0].lines[1].value, "100,00 (60,00) km");
  EXPECT_EQ(box.columns[0].lines[2].value, "1000 (400) hm");
  EXPECT_EQ(box.columns[2].lines[0].value, "04:00:00 (03:00:00) h");
  EXPECT_EQ(box.columns[2].lines[1].value, "25,00 (20,00) km/h");
  EXPECT_EQ(box.columns[2].lines[2].value, "130 (120) P/min");
}

TEST(BalanceSummary, DayDetailsWithTheirDays) {
  YearBalanceRecord r = EmptyYearBalance();
  // The tour day also carries personal values, so both days count towards the detail sums.
  DayEntry& a = DetailsDay(r, 3, 4);
  a.Weight = 71.5f;
  a.Temperature = -2;
  a.RestingPulse = 50;
  DayEntry& b = TourDay(r, 3, 20, 10, 0, "01:00:00", 120, 10);
  b.Weight = 70.25f;
  b.Temperature = 12.5f;
  b.RestingPulse = 55;
  const SummaryBox box = DetailSummary(DayDetailSums(r, 3, 4), {3, 4});
  EXPECT_EQ(box.dividers[1], 420);
  // Averages over the two days: (71.5 + 70.25) / 2 = 70.875 shown as 70,9, and (−2 + 12.5) / 2 =
  // 5.25 shown as 5,3.
  EXPECT_EQ(box.columns[0].lines[1].value, "70,9 kg");
  EXPECT_EQ(box.columns[0].lines[2].value, "5,3 °C");
  // The second column holds each maximum with its day and the third each minimum. The dates are
  // written as day and month.
  EXPECT_EQ(box.columns[1].lines[1].value, "71,50 kg  (04.03)");
  EXPECT_EQ(box.columns[2].lines[1].value, "70,25 kg  (20.03)");
  EXPECT_EQ(box.columns[1].lines[2].value, "12,5 °C  (20.03)");
  EXPECT_EQ(box.columns[2].lines[2].value, "-2,0 °C  (04.03)");
  // (50 + 55) / 2 = 52.5, written without a unit.
  EXPECT_EQ(box.columns[2].lines[0], (SummaryLine{"ø-Ruhepuls:", "52,5"}));
}

TEST(BalanceSummary, Titles) {
  // The stem drops the extension and is upper-cased.
  EXPECT_EQ(BalanceStem("b2005.dat"), "B2005");
  EXPECT_EQ(BalanceTitle(BalanceChart::Year, "B2005", "", "Master"), "Jahresbilanz (B2005)");
  EXPECT_EQ(BalanceTitle(BalanceChart::Month, "B2005", "B2004", "Master"), "Monatsbilanz (B2005 vs. B2004)");
  // Only this case, with user Anna, appends the user name; the two cases with user Master carry
  // none.
  EXPECT_EQ(BalanceTitle(BalanceChart::Day, "W2010", "", "Anna"), "Tagesdetails (W2010) - Anna");
}

}  // namespace
}  // namespace alt
