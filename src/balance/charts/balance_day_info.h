#pragma once
// The day balloon's figures of a diary day (Shift + left press on the year and day tabs).
#include "chart/point_info.h"
#include "diary/year_balance.h"

namespace alt {

DayInfoEntry DayInfoOf(const DayEntry& day, int month, int dayOfMonth, int year);

}  // namespace alt
