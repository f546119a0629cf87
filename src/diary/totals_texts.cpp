/*
 * Converts the stored TTotType totals into the texts of the totals page and edited texts back into
 * totals. TextsOfTotals turns the speed and pulse sums into means by dividing by Count.
 * TotalsOfTexts multiplies the edited means by the same Count back into sums and keeps Count and
 * every field not on the page from the current totals.
 */
#include "diary/totals_texts.h"

#include <algorithm>

#include "diary/tour_texts.h"
#include "model/rounding.h"
#include "platform/number_format.h"

namespace alt {

TotalsTexts TextsOfTotals(const TTotType& t) {
  TotalsTexts x;
  // With no records, only the count is set, which also avoids dividing by zero below.
  if (t.Count <= 0) {
    x.Count = "0/0";
    return x;
  }
  x.Count = std::to_string(t.Count);
  x.Distance = formatFixed(t.Distance, 2);
  // For example, "1:23:45" becomes "01:23:45".
  x.Duration = t.Duration.size() == 7 ? "0" + t.Duration : t.Duration;
  x.MeanSpeed = formatFixed(t.SpeedSum / t.Count, 2);
  x.MaxSpeed = formatFixed(t.MaxSpeed, 2);
  // A pulse sum of 301 over 2 tours gives 150.5, which rounds to 150.
  x.MeanPulse = formatFixed(RoundHalfEven(double(t.PulseSum) / t.Count), 0);
  x.MaxPulse = std::to_string(t.MaxPulse);
  x.Climb = std::to_string(t.Climb);
  x.Descent = std::to_string(t.Descent);
  x.MaxAltitude = std::to_string(t.MaxAltitude);
  // The sentinel means no minimum was ever recorded, so it shows as "0".
  x.MinAltitude = t.MinAltitude == kNoMinAltitude ? "0" : std::to_string(t.MinAltitude);
  x.MinTemperature = t.MinTemperature == kNoMinTemperature ? "0,00" : formatFixed(t.MinTemperature, 2);
  x.MaxTemperature = t.MaxTemperature == kNoMaxTemperature ? "0,00" : formatFixed(t.MaxTemperature, 2);
  return x;
}

std::optional<TTotType> TotalsOfTexts(const TotalsTexts& x, const TTotType& current) {
  TTotType t = current;
  const auto dist = parseDecimal(x.Distance), meanSpeed = parseDecimal(x.MeanSpeed), maxSpeed = parseDecimal(x.MaxSpeed),
             meanPulse = parseDecimal(x.MeanPulse), minT = parseDecimal(x.MinTemperature),
             maxT = parseDecimal(x.MaxTemperature);
  const auto maxPulse = parseInt(x.MaxPulse), climb = parseInt(x.Climb), descent = parseInt(x.Descent),
             maxAlt = parseInt(x.MaxAltitude), minAlt = parseInt(x.MinAltitude);
  // All or nothing: one unreadable field, including a duration DurationSeconds rejects, returns
  // nullopt and the caller's totals stay untouched.
  if (!dist || !meanSpeed || !maxSpeed || !meanPulse || !minT || !maxT || !maxPulse || !climb || !descent || !maxAlt ||
      !minAlt || !DurationSeconds(x.Duration)) {
    return std::nullopt;
  }
  // With Count 0, the factor 1 stores the means as entered.
  const double n = t.Count > 0 ? t.Count : 1;
  t.Distance = *dist;
  t.Duration = x.Duration;
  t.SpeedSum = *meanSpeed * n;
  t.MaxSpeed = *maxSpeed;
  // Clamping before the narrowing cast keeps the conversion defined for huge inputs. A mean of 150
  // over 3 tours stores 450.
  t.PulseSum = static_cast<std::int32_t>(std::clamp(RoundHalfEven(*meanPulse * n), -2147483648.0, 2147483647.0));
  t.MaxPulse = *maxPulse;
  t.Climb = *climb;
  t.Descent = *descent;
  t.MaxAltitude = *maxAlt;
  t.MinAltitude = *minAlt;
  t.MinTemperature = *minT;
  t.MaxTemperature = *maxT;
  return t;
}

}  // namespace alt
