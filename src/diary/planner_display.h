#pragma once
// What the year planner shows beside the colour of a day: the measure cycle, the legend texts of
// the five colour classes, the thresholds of the distance, speed and climb modes as the user
// keeps them, and the symbol of a day.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "diary/balance_sums.h"

namespace alt {

// "Puls" → "Zeit" → "km" → "km/h" → "hm" → "Puls"; backwards the other way.
PlannerMode NextPlannerMode(PlannerMode mode, bool forward);
std::string PlannerModeCaption(PlannerMode mode);
// The modes whose class limits the user sets.
bool HasThresholds(PlannerMode mode);
// The per-user setting that keeps a mode's thresholds: "YKM", "YKMH" or "YHM"; empty otherwise.
std::string ThresholdSettingName(PlannerMode mode);

// Four integers separated by commas; missing or unreadable ones read as 0 (normalise before use).
std::array<int, 4> ThresholdsFromText(const std::string& text);
std::string ThresholdsText(const std::array<int, 4>& thresholds);

// The legend texts of classes 1..5. `thresholds` are normalised.
std::array<std::string, 5> LegendTexts(PlannerMode mode, const std::array<std::int16_t, 6>& zones,
                                       const std::array<int, 4>& thresholds);

// The symbol drawn in a day's cell: 4 and 3 for the event markers 1 and 2, 1 for the mood
// "kränklich", 2 for supercompensation, 0 (emphasised) for overtraining; nullopt for none.
struct DaySymbol {
  int index = 0;
  bool emphasis = false;
};
std::optional<DaySymbol> SymbolOfDay(const DayEntry& day);

}  // namespace alt
