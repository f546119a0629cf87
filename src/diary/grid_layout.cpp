/*
 * Turns the column widths of the log grid into comma-separated text and back.
 */
#include "diary/grid_layout.h"

#include <algorithm>

#include "platform/number_format.h"

namespace alt {
namespace {

constexpr int kWidestColumn = 4000;

}  // namespace

std::array<int, kLogColumns> ColumnWidthsFromText(const std::string& text) {
  std::array<int, kLogColumns> widths;
  widths.fill(kDefaultColumnWidth);
  std::size_t begin = 0;
  // Fields are read in order, and fields beyond kLogColumns are ignored: "80,,x,-5" gives 80 and
  // then three defaults.
  for (int i = 0; i < kLogColumns && begin <= text.size(); ++i) {
    const std::size_t comma = std::min(text.find(',', begin), text.size());
    const auto v = parseInt(trim(std::string_view(text).substr(begin, comma - begin)));
    // Widths above kWidestColumn are cut to it.
    if (v && *v > 0) widths[static_cast<std::size_t>(i)] = std::min(*v, kWidestColumn);
    begin = comma + 1;
  }
  return widths;
}

std::string ColumnWidthsText(const std::array<int, kLogColumns>& widths) {
  std::string out;
  for (int w : widths) {
    if (!out.empty()) out += ',';
    out += std::to_string(w);
  }
  return out;
}

}  // namespace alt
