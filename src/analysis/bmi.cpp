/*
 * Computes a body-mass index from a weight in kilograms and a height in centimetres, given as
 * numbers or as typed texts. Its whole-number part is rated into one of five bands, each with a
 * fixed German verdict, and the lowest band also carries advice.
 */
#include "analysis/bmi.h"

#include <cmath>

#include "platform/number_format.h"

namespace alt {

// Rates by the whole part, truncated toward zero: 19.9 gives 19 and SlightlyLight, 25.5 gives 25
// and Ideal, and 17.99 gives 17 and SevereUnderweight.
BmiRating RateBmi(double bmi) {
  const double whole = std::trunc(bmi);
  if (whole < 18) return BmiRating::SevereUnderweight;
  if (whole <= 19) return BmiRating::SlightlyLight;
  if (whole <= 25) return BmiRating::Ideal;
  if (whole <= 30) return BmiRating::SlightlyHeavy;
  return BmiRating::Overweight;
}

std::string BmiVerdict(BmiRating rating) {
  switch (rating) {
    case BmiRating::SevereUnderweight: return "Krasses Untergewicht!";
    case BmiRating::SlightlyLight: return "Etwas zu leicht";
    case BmiRating::Ideal: return "Idealer BMI";
    case BmiRating::SlightlyHeavy: return "Etwas zu schwer";
    case BmiRating::Overweight: return "Eine Diät könnte nicht schaden";
  }
  return {};
}

std::optional<BmiResult> ComputeBmi(double weightKg, double heightCm) {
  // The negated comparisons also refuse NaN, which fails every comparison.
  if (!(weightKg > 0) || !(heightCm > 0) || !std::isfinite(weightKg) || !std::isfinite(heightCm)) return std::nullopt;
  const double metres = heightCm / 100;
  const double bmi = weightKg / (metres * metres);
  // Huge weights over tiny heights can still overflow to infinity, so the quotient is checked as
  // well.
  if (!std::isfinite(bmi)) return std::nullopt;
  BmiResult r;
  r.bmi = bmi;
  r.text = formatFixed(bmi, 2);
  r.rating = RateBmi(bmi);
  r.verdict = BmiVerdict(r.rating);
  if (r.rating == BmiRating::SevereUnderweight) r.advice = "Sie sollten einen Arzt konsultieren";
  return r;
}

std::optional<BmiResult> ComputeBmi(std::string_view weight, std::string_view height) {
  const auto w = parseDecimal(weight);
  const auto h = parseDecimal(height);
  // Either text failing to parse refuses the whole computation.
  if (!w || !h) return std::nullopt;
  return ComputeBmi(*w, *h);
}

}  // namespace alt
