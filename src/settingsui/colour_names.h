#pragma once
// Colour settings stored by name: "clRed" for the sixteen named colours, else "$00BBGGRR".
// Names are read without regard to case ("clwhite" is white).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace alt::settingsui {

std::string ColourName(std::uint32_t bgr);
std::optional<std::uint32_t> ColourFromName(std::string_view name);

}  // namespace alt::settingsui
