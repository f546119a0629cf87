/*
 * Turns a colour setting into "#rrggbb". The text is lower-cased, then matched against sixteen
 * named colours, a "#" with six hex digits, or a "$" with up to eight hex digits in BGR order;
 * anything else yields the caller's fallback.
 */
#include "export/html_colour.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <optional>

namespace alt {
namespace {

struct NamedColour {
  const char* name;
  std::uint32_t rgb;
};

constexpr std::array<NamedColour, 16> kNamed{{{"clblack", 0x000000}, {"clmaroon", 0x800000}, {"clgreen", 0x008000},
                                              {"clolive", 0x808000}, {"clnavy", 0x000080}, {"clpurple", 0x800080},
                                              {"clteal", 0x008080}, {"clgray", 0x808080}, {"clsilver", 0xC0C0C0},
                                              {"clred", 0xFF0000}, {"cllime", 0x00FF00}, {"clyellow", 0xFFFF00},
                                              {"clblue", 0x0000FF}, {"clfuchsia", 0xFF00FF}, {"claqua", 0x00FFFF},
                                              {"clwhite", 0xFFFFFF}}};

// Reads up to eight lower-case hex digits, which always fit in 32 bits; an upper-case digit
// returns none, which is why HtmlColour lower-cases first.
std::optional<std::uint32_t> hexNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                  : (c >= 'a' && c <= 'f')                     ? c - 'a' + 10
                                                               : -1;
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  return value;
}

std::optional<std::uint32_t> rgbOf(std::string lower) {
  for (const NamedColour& c : kNamed)
    if (lower == c.name) return c.rgb;
  // "#ff8000" reads as 0xff8000 unchanged.
  if (lower.size() == 7 && lower[0] == '#') return hexNumber(std::string_view(lower).substr(1));
  if (lower.size() > 1 && lower[0] == '$') {
    const auto bgr = hexNumber(std::string_view(lower).substr(1));
    // The top byte must be zero. The bytes are then swapped: "$000080ff" gives 0x000080FF, whose
    // low byte FF becomes red, 80 stays green, and 00 becomes blue, for 0xFF8000.
    if (!bgr || (*bgr >> 24) != 0) return std::nullopt;
    return ((*bgr & 0xFF) << 16) | (*bgr & 0xFF00) | ((*bgr >> 16) & 0xFF);
  }
  return std::nullopt;
}

}  // namespace

std::string HtmlColour(std::string_view setting, std::string_view fallback) {
  std::string lower(setting);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto rgb = rgbOf(lower);
  if (!rgb) return std::string(fallback);
  // Eight bytes hold the '#', six digits and the terminator.
  char text[8];
  std::snprintf(text, sizeof text, "#%.2x%.2x%.2x", (*rgb >> 16) & 0xFF, (*rgb >> 8) & 0xFF, *rgb & 0xFF);
  return text;
}

}  // namespace alt
