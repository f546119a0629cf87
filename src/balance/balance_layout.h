#pragma once
// Where the balance charts put their days and months: every month of the shown range takes 31
// day slots, also when it is shorter, so that the months line up from year to year. Day slot f
// counts from 1 over the whole range.
#include <optional>

namespace alt {

// Months first..end − 1 (1..12); the whole year is 1..13.
struct BalanceMonths {
  int first = 1;
  int end = 13;

  bool operator==(const BalanceMonths&) const = default;
  // A range within the year: first 1..12 and end after it, at most 13.
  BalanceMonths Clamped() const;
  int Months() const { return end - first; }
  int Slots() const { return Months() * 31; }
};

// The months from `a` to `b` (0 = the range's first month), both included and in either order,
// as the mouse's month choice sets them; nullopt when either lies outside `range`.
std::optional<BalanceMonths> ChosenMonths(const BalanceMonths& range, int a, int b);

// The chart picture size and style that place the day slots.
struct BalanceFrame {
  int width = 0;
  int height = 0;
  bool threeD = false;
  BalanceMonths range;

  int BaseY() const { return height - 100; }
  // Pixels per day slot of the year and day charts.
  double SlotWidth() const;
  int SlotX(int slot) const;
  // The slot under x, 1..Slots(); nullopt beside the slots.
  std::optional<int> SlotAt(int x) const;
  // The month (0-based within the range) whose 31 slots lie under x.
  std::optional<int> MonthAt(int x) const;
  // The left end of the plot (x of slot 0) and its right end (x of the last slot).
  int PlotLeft() const { return SlotX(0); }
  int PlotRight() const { return SlotX(range.Slots()); }
};

// Month 1..12 and day 1..31 of a slot of `range`.
struct SlotDay {
  int month = 0;
  int day = 0;
};
SlotDay DayOfSlot(const BalanceMonths& range, int slot);

// The month chart: three bars per month (distance, climb, time), four with the average speed;
// the bars of a month touch.
struct MonthBars {
  int width = 0;
  int height = 0;
  BalanceMonths range;
  bool speed = true;

  double SlotWidth() const;  // (W − 150) / slots
  int BarsPerMonth() const { return speed ? 4 : 3; }
  double Spacing() const { return speed ? 7.75 : 10.33333333; }
  double BarWidth() const { return Spacing() * SlotWidth(); }
  // Left x of bar k counted over the whole range.
  int BarX(int k) const;
  int BaseY() const { return height - 100; }
  // The month (0-based within the range) under x.
  std::optional<int> MonthAt(int x) const;
};

}  // namespace alt
