/*
 * Implements the settings fields' corrections: each limited field's text is parsed, brought into
 * range by that field's clamp function and turned back into text, while text that is empty or not
 * a number passes unchanged.
 */
#include "settingsui/field_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/number_format.h"

namespace alt::settingsui {

double ClampXAxis(double km) {
  // A negative width becomes 1, not 0; -5 gives 1 and 150 gives 100.
  if (km < 0) return 1;
  return std::min(km, 100.0);
}

int ClampYAxis(int metres) { return std::clamp(metres, 10, 1000); }
int ClampYZoomPercent(int percent) { return std::clamp(percent, 1, 200); }
int ClampPictureHeight(int pixels) { return std::clamp(pixels, 300, 1500); }
int ClampPictureWidth(int pixels) { return std::clamp(pixels, 600, 2500); }

int CorrectMaxHF(int bpm) {
  if (bpm < 120) return 170;
  if (bpm > 250) return 220;
  return bpm;
}

std::string ShortDecimal(double value) {
  // Whole values below 1e15 print as integers, e.g. 40.0 as "40"; the bound keeps the cast to long
  // long in range.
  if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  return formatFixed(value, 1);
}

std::string CorrectOnLeave(LimitedField field, std::string_view text) {
  if (trim(text).empty()) return std::string(text);
  if (field == LimitedField::XAxis) {
    const auto km = parseDecimal(text);
    return km ? ShortDecimal(ClampXAxis(*km)) : std::string(text);
  }
  const auto value = parseInt(text);
  if (!value) return std::string(text);
  switch (field) {
    case LimitedField::YAxis: return std::to_string(ClampYAxis(*value));
    case LimitedField::YZoom: return std::to_string(ClampYZoomPercent(*value));
    case LimitedField::PictureHeight: return std::to_string(ClampPictureHeight(*value));
    case LimitedField::PictureWidth: return std::to_string(ClampPictureWidth(*value));
    case LimitedField::MaxHF: return std::to_string(CorrectMaxHF(*value));
    case LimitedField::XAxis: break;
  }
  return std::string(text);
}

bool EmailOk(std::string_view address) {
  const auto at = address.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view domain = address.substr(at + 1);
  const auto dot = domain.find('.');
  return dot != std::string_view::npos && dot >= 1 && dot + 1 < domain.size();
}

int StepSymbolPicture(int picture, bool up) {
  // Input outside 1..42 is clamped first, so 0 stepped up gives 2.
  const int p = std::clamp(picture, 1, kSymbolPictureCount);
  if (up) return p == kSymbolPictureCount ? 1 : p + 1;
  return p == 1 ? kSymbolPictureCount : p - 1;
}

}  // namespace alt::settingsui
