/*
 * Converts a caption|pattern filter into Qt's dialog form by splitting it at the bars and walking
 * the parts in pairs.
 */
#include "platform/file_filter.h"

#include <vector>

namespace alt {

namespace {

// Always returns at least one part. "a||b" gives "a", "" and "b", and a trailing bar adds an empty
// last part.
std::vector<std::string> SplitBars(const std::string& text) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    const auto bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

// Windows separates patterns with ";", Qt with blanks.
std::string QtPatterns(std::string patterns) {
  for (char& c : patterns)
    if (c == ';') c = ' ';
  return patterns;
}

}  // namespace

std::string DialogFilterForQt(const std::string& filter) {
  if (filter.find('|') == std::string::npos) return filter;
  const auto parts = SplitBars(filter);
  std::string out;
  // For "A (*.alp)|*.alp|B|*.txt;*.csv", caption A already has parentheses and stays as it is,
  // while B becomes "B (*.txt *.csv)". Empty captions are dropped.
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    std::string entry = parts[i];
    if (i + 1 < parts.size()) {
      const std::string patterns = QtPatterns(parts[i + 1]);
      if (!patterns.empty() && entry.find('(') == std::string::npos) entry += " (" + patterns + ")";
    }
    if (entry.empty()) continue;
    if (!out.empty()) out += ";;";
    out += entry;
  }
  return out;
}

}  // namespace alt
