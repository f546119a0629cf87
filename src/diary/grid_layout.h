#pragma once
// The stored layout of the log grid: 16 column widths as "Cells" (comma-separated) and the sort
// direction as "CellsSort".
#include <array>
#include <string>

#include "diary/log_grid.h"

namespace alt {

inline constexpr int kDefaultColumnWidth = 64;

// Widths from the stored text; a missing, unreadable or non-positive width takes the default, and
// a width wider than any screen is cut to one.
std::array<int, kLogColumns> ColumnWidthsFromText(const std::string& text);
std::string ColumnWidthsText(const std::array<int, kLogColumns>& widths);

}  // namespace alt
