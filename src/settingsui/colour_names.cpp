/*
 * Converts colour values to the names stored in settings and back: the sixteen named colours by
 * table lookup, any other colour as "$" followed by eight hex digits.
 */
#include "settingsui/colour_names.h"

#include <array>
#include <cctype>

namespace alt::settingsui {
namespace {

struct Named {
  std::string_view name;
  std::uint32_t bgr;
};

constexpr std::array<Named, 16> kNamed{{
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},  {"clPurple", 0x800080}, {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},   {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
}};

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::string ColourName(std::uint32_t bgr) {
  // Only the low 24 bits count, so 0x01000000 is named like 0.
  bgr &= 0xFFFFFF;
  for (const Named& n : kNamed)
    if (n.bgr == bgr) return std::string(n.name);
  static const char* hex = "0123456789ABCDEF";
  std::string out = "$00";
  // Six digits, highest nibble first: 0x123456 gives "$00123456".
  for (int shift = 20; shift >= 0; shift -= 4) out += hex[(bgr >> shift) & 0xF];
  return out;
}

std::optional<std::uint32_t> ColourFromName(std::string_view name) {
  // Names are tried first and without regard to case, so "CLRED" gives 0x0000FF.
  for (const Named& n : kNamed)
    if (sameLetters(n.name, name)) return n.bgr;
  // One to eight digits may follow "$"; "$FF0000FF" reads as 0xFF0000FF and keeps 0x0000FF, red.
  if (name.size() < 2 || name.size() > 9 || name[0] != '$') return std::nullopt;
  std::uint32_t value = 0;
  for (char c : name.substr(1)) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : std::isxdigit(static_cast<unsigned char>(c))
                          ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                          : -1;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value & 0xFFFFFF;
}

}  // namespace alt::settingsui
