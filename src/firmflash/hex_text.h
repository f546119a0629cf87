#pragma once
// Hexadecimal numbers as the flasher's history shows them: upper case, at least four digits,
// so 0x10000 prints as "10000".
#include <cstdio>
#include <string>

namespace alt::firm {

inline std::string Hex4(unsigned long value) {
  char text[24];
  std::snprintf(text, sizeof text, "%04lX", value);
  return text;
}

}  // namespace alt::firm
