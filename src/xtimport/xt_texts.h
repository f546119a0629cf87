#pragma once
// The texts of the download and service windows in German (1), English (2) and French (3).
#include <string>

namespace alt {

// 0 and any number outside 1..3 mean German.
int XTLanguage(int language);
// Message 1..11 or 100..103 (UTF-8); "" for an unknown number.
std::string XTText(int language, int number);

}  // namespace alt
