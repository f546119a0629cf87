/*
 * Turns chart width and style into pixel positions. BalanceFrame spreads range.Slots() day slots
 * over the width minus 180 px (3D) or 100 px (flat), with slot 0 at x 70 or 50. MonthBars spreads
 * them over the width minus 150 from x 70. SlotAt and both MonthAt functions invert these
 * positions for the mouse.
 */
#include "balance/balance_layout.h"

#include <algorithm>
#include <cmath>

#include "model/rounding.h"

namespace alt {
namespace {

constexpr int kDaysPerMonth = 31;

// Rounds halves to even: 2.5 becomes 2 and 3.5 becomes 4.
int Rounded(double x) { return static_cast<int>(RoundHalfEven(x)); }

}  // namespace

BalanceMonths BalanceMonths::Clamped() const {
  BalanceMonths r;
  r.first = std::clamp(first, 1, 12);
  // The end is clamped after first is fixed: {first 12, end 5} becomes {12, 13}.
  r.end = std::clamp(end, r.first + 1, 13);
  return r;
}

std::optional<BalanceMonths> ChosenMonths(const BalanceMonths& range, int a, int b) {
  const int months = range.Months();
  if (a < 0 || b < 0 || a >= months || b >= months) return std::nullopt;
  const int low = std::min(a, b), high = std::max(a, b);
  // With range.first 3, a 4 and b 1 give {4, 8}, i.e. months 4 to 7.
  return BalanceMonths{range.first + low, range.first + high + 1};
}

double BalanceFrame::SlotWidth() const {
  const int slots = std::max(1, range.Slots());
  // Flat, 1100 px wide, the whole year: 1000 / 372 ≈ 2.69 px per slot.
  return static_cast<double>(width - (threeD ? 180 : 100)) / slots;
}

int BalanceFrame::SlotX(int slot) const { return Rounded(slot * SlotWidth() + (threeD ? 70 : 50)); }

std::optional<int> BalanceFrame::SlotAt(int x) const {
  const double xs = SlotWidth();
  if (xs <= 0) return std::nullopt;
  // Rounds to the nearest slot. Slot 0 is only the plot's left edge, so x values nearer to it than
  // to slot 1 are rejected.
  const int slot = static_cast<int>(std::lround((x - (threeD ? 70 : 50)) / xs));
  if (slot < 1 || slot > range.Slots()) return std::nullopt;
  return slot;
}

std::optional<int> BalanceFrame::MonthAt(int x) const {
  const auto slot = SlotAt(x);
  if (!slot) return std::nullopt;
  // Slot 32 gives (32 − 1) / 31 = month 1, the range's second month.
  return (*slot - 1) / kDaysPerMonth;
}

SlotDay DayOfSlot(const BalanceMonths& range, int slot) {
  return {range.first + (slot - 1) / kDaysPerMonth, (slot - 1) % kDaysPerMonth + 1};
}

double MonthBars::SlotWidth() const {
  const int slots = std::max(1, range.Slots());
  return static_cast<double>(width - 150) / slots;
}

int MonthBars::BarX(int k) const { return Rounded(k * Spacing() * SlotWidth() + 70); }

std::optional<int> MonthBars::MonthAt(int x) const {
  const double monthWidth = kDaysPerMonth * SlotWidth();
  if (monthWidth <= 0 || x < 70) return std::nullopt;
  // Truncates from x 70 in steps of 31 slot widths.
  const int month = static_cast<int>((x - 70) / monthWidth);
  if (month >= range.Months()) return std::nullopt;
  return month;
}

}  // namespace alt
