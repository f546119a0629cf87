#pragma once
// The page colours of the HTML export. The settings store them as colour names ("clSilver"),
// as "$00BBGGRR" numbers or as "#rrggbb"; the page gets "#rrggbb" in lower case.
#include <string>
#include <string_view>

namespace alt {

// "#rrggbb"; `fallback` for a text that names no colour.
std::string HtmlColour(std::string_view setting, std::string_view fallback = "#ffffff");

}  // namespace alt
