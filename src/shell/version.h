#pragma once
// The program's version as the tools report it; kept equal to the project version in CMakeLists.txt.
#include <string_view>

namespace alt {

inline constexpr std::string_view kVersion = "0.1.0";

}  // namespace alt
