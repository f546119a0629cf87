// The vertical stretch `SF`: the stretch box, its spin button and menu, the keys and the wheel.
#include <algorithm>
#include <cmath>

#include "platform/number_format.h"
#include "shell/view_commands.h"

namespace alt {
namespace {

// The box takes whole percentages 1..200.
constexpr int kLowestPercent = 1;
constexpr int kHighestPercent = 200;

}  // namespace

ViewEffects ViewCommands::setStretchText(const std::string& text) {
  const std::string_view digits = trim(text);
  const bool allDigits =
      !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!allDigits) return {.stretchBoxChanged = true, .refused = true};
  // More digits than the box takes are past the upper limit anyway.
  const std::string_view kept = digits.substr(digits.find_first_not_of('0') == std::string_view::npos
                                                  ? digits.size() - 1
                                                  : digits.find_first_not_of('0'));
  const int percent = kept.size() > 3 ? kHighestPercent : parseInt(kept).value_or(0);
  return setStretchPercent(percent);
}

ViewEffects ViewCommands::setStretchPercent(int percent) {
  percent = std::clamp(percent, kLowestPercent, kHighestPercent);
  ws_.options.SF = ClampStretch(percent / 100.0);
  return changed({.rebuildChart = display_.loaded, .stretchBoxChanged = true});
}

ViewEffects ViewCommands::stretchStep(double delta) {
  if (!std::isfinite(delta) || delta == 0) return {.refused = true};
  TOptions& o = ws_.options;
  const double before = o.SF;
  o.SF = ClampStretch(o.SF + delta);
  if (o.SF == before) return {.stretchBoxChanged = true, .refused = true};
  return changed({.rebuildChart = display_.loaded, .stretchBoxChanged = true});
}

}  // namespace alt
