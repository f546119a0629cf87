#include "editors/point_print.h"

#include <array>
#include <string_view>

namespace alt {
namespace {

struct PrintColumn {
  int column;
  const char* header;
  int width;  // in characters, with the blank before it; numbers are right-aligned in it
};

// Wide enough for the largest values a profile holds (25001 points, five-digit altitudes,
// four-digit distances with two decimals); a wider value is printed whole and pushes the line.
constexpr std::array<PrintColumn, 6> kColumns{{{kColPoint, "Punkt", 6},
                                                {kColGradient, "%", 7},
                                                {kColPulse, "P/Min", 6},
                                                {kColSpeed, "km/h", 8},
                                                {kColKm, "km", 9},
                                                {kColAltitude, "H\xc3\xb6he", 7}}};

// Characters, not bytes: "Höhe" is four wide.
int displayWidth(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

std::string padLeft(std::string_view text, int width) {
  const int pad = width - displayWidth(text);
  return std::string(pad > 0 ? pad : 0, ' ') + std::string(text);
}

std::string line(const std::array<std::string, kColumns.size()>& cells, std::string_view comment) {
  std::string out;
  // The blank in front keeps an overlong value apart from the column before it.
  for (size_t i = 0; i < kColumns.size(); ++i) out += ' ' + padLeft(cells[i], kColumns[i].width - 1);
  if (!comment.empty()) out += "  " + std::string(comment);
  return out;
}

}  // namespace

std::vector<std::string> PointPrintLines(const PointTable& table, const std::string& fileName, bool commentedOnly) {
  std::vector<std::string> lines{"Punkteliste: " + fileName, ""};
  std::array<std::string, kColumns.size()> cells;
  for (size_t i = 0; i < kColumns.size(); ++i) cells[i] = kColumns[i].header;
  lines.push_back(line(cells, "Kommentar"));
  for (int r = 0; r < table.rowCount(); ++r) {
    std::string_view comment = table.row(r).comment;
    if (commentedOnly && comment.empty()) continue;
    // As in the saved list, a hidden comment prints without its ";".
    if (!comment.empty() && comment[0] == ';') comment.remove_prefix(1);
    for (size_t i = 0; i < kColumns.size(); ++i) cells[i] = table.cell(r, kColumns[i].column);
    lines.push_back(line(cells, comment));
  }
  return lines;
}

}  // namespace alt
