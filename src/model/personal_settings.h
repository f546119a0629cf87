#pragma once
// The settings that belong to a person rather than to the installation. They live in the
// user's record of the users file; texts here are UTF-8 (the users file stores Windows-1252).
#include <array>
#include <cstdint>
#include <string>

namespace alt {

struct TPersonalSettings {
  // Names and picture numbers of the eight named waypoint symbols.
  std::array<std::string, 8> SymbolNames{"Gaststätte",      "Kiosk",          "Sehenswürdigkeit", "Gefahrenstelle",
                                         "steiler Anstieg", "steile Abfahrt", "Kontrollstelle",   "Ziel"};
  std::array<std::uint8_t, 8> SymbolPictures{6, 5, 1, 16, 9, 10, 11, 12};
  // Names and colour numbers of the four road surfaces.
  std::array<std::string, 4> SurfaceNames{"Straße", "Forstweg", "Schotter", "Trail"};
  std::array<std::uint8_t, 4> SurfaceColors{6, 1, 5, 9};
  // Heart-rate zone limits: low and high of zones 1 to 3.
  std::array<std::int16_t, 6> HFZones{133, 155, 156, 175, 176, 186};
  int MaxHF = 195;
  double Weight = 80;          // body weight, kg
  double LastDayWeight = 0;    // last entered day weight, kg
  std::uint8_t LastRestingHR = 0;
  float LastDayTemperature = 0;
  std::uint8_t LastWeather = 0;  // 0..5
  std::uint8_t LastMood = 0;     // 0..5
  std::string Dataname;          // the user's current tour database

  bool operator==(const TPersonalSettings&) const = default;
};

}  // namespace alt
