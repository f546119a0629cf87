/*
 * Maps the year planner's five measure modes to their captions, cycle order, threshold setting
 * names and legend texts, converts the four class limits to and from their comma-separated setting
 * text, and picks the symbol drawn in a day's cell. NextPlannerMode and LegendTexts depend on the
 * mode values, and LegendTexts expects limits already parsed by ThresholdsFromText and normalised
 * by the caller.
 */
#include "diary/planner_display.h"

#include "platform/number_format.h"

namespace alt {
namespace {

// The cycle wraps modulo this count, so it relies on the modes' underlying values running 0..4.
constexpr int kModes = 5;
constexpr std::uint8_t kMoodPoorly = 5;  // "kränklich"

}  // namespace

PlannerMode NextPlannerMode(PlannerMode mode, bool forward) {
  const int m = static_cast<int>(mode);
  // Going backwards adds kModes − 1 instead of subtracting 1, so the sum never goes negative
  // before the modulo: from 0 backwards, (0 + 4) % 5 = 4.
  return static_cast<PlannerMode>((m + (forward ? 1 : kModes - 1)) % kModes);
}

std::string PlannerModeCaption(PlannerMode mode) {
  switch (mode) {
    case PlannerMode::Pulse: return "Puls";
    case PlannerMode::Time: return "Zeit";
    case PlannerMode::Km: return "km";
    case PlannerMode::Speed: return "km/h";
    case PlannerMode::Climb: return "hm";
  }
  // Reached only for a value outside the five named modes.
  return {};
}

bool HasThresholds(PlannerMode mode) {
  return mode == PlannerMode::Km || mode == PlannerMode::Speed || mode == PlannerMode::Climb;
}

std::string ThresholdSettingName(PlannerMode mode) {
  switch (mode) {
    case PlannerMode::Km: return "YKM";
    case PlannerMode::Speed: return "YKMH";
    case PlannerMode::Climb: return "YHM";
    default: return {};
  }
}

std::array<int, 4> ThresholdsFromText(const std::string& text) {
  std::array<int, 4> t{};
  std::size_t begin = 0;
  // Each pass takes the text up to the next comma or the end. Once begin passes the end, the loop
  // stops and the remaining limits stay 0. Tracing "10,20": the first comma is at 2, giving 10; no
  // further comma, so the end at 5 gives 20; begin 6 > 5 stops the loop, giving {10,20,0,0}.
  for (std::size_t i = 0; i < t.size() && begin <= text.size(); ++i) {
    const std::size_t comma = std::min(text.find(',', begin), text.size());
    t[i] = parseInt(trim(std::string_view(text).substr(begin, comma - begin))).value_or(0);
    begin = comma + 1;
  }
  return t;
}

std::string ThresholdsText(const std::array<int, 4>& t) {
  return std::to_string(t[0]) + "," + std::to_string(t[1]) + "," + std::to_string(t[2]) + "," + std::to_string(t[3]);
}

std::array<std::string, 5> LegendTexts(PlannerMode mode, const std::array<std::int16_t, 6>& z,
                                       const std::array<int, 4>& t) {
  auto n = [](long long v) { return std::to_string(v); };
  switch (mode) {
    case PlannerMode::Pulse:
      return {"< " + n(z[0]), n(z[0]) + " - " + n(z[1]), n(z[2]) + " - " + n(z[3]), n(z[4]) + " - " + n(z[5]),
              "> " + n(z[5])};
    case PlannerMode::Time: return {"0 - 1 h", "1 - 2 h", "2 - 3 h", "3 - 4 h", "> 4 h"};
    default: {
      const std::string unit = mode == PlannerMode::Km ? " km" : mode == PlannerMode::Speed ? " km/h" : " hm";
      // Adding 1LL widens before the addition, so a limit of INT_MAX cannot overflow. With
      // {10,20,30,40} in km: "<= 10", "11 - 20", "21 - 30", "31 - 40", ">= 41 km". Only the last
      // text carries the unit.
      return {"<= " + n(t[0]), n(t[0] + 1LL) + " - " + n(t[1]), n(t[1] + 1LL) + " - " + n(t[2]),
              n(t[2] + 1LL) + " - " + n(t[3]), ">= " + n(t[3] + 1LL) + unit};
    }
  }
}

std::optional<DaySymbol> SymbolOfDay(const DayEntry& d) {
  // The order of the checks sets precedence: event marker, then mood, then supercompensation, then
  // overtraining. 5 − marker turns marker 1 into symbol 4 and marker 2 into symbol 3.
  if (d.EventMarker == 1 || d.EventMarker == 2) return DaySymbol{5 - d.EventMarker, false};
  if (d.Mood == kMoodPoorly) return DaySymbol{1, false};
  if (d.SupercompensationMarker) return DaySymbol{2, false};
  if (d.OvertrainingMarker) return DaySymbol{0, true};
  return std::nullopt;
}

}  // namespace alt
