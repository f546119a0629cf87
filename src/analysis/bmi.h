#pragma once
// The body-mass index of "&BMI-Berechnung...": weight / (height in metres)², rated by its whole
// number part.
#include <optional>
#include <string>
#include <string_view>

namespace alt {

inline constexpr double kDefaultHeightCm = 175;
inline constexpr const char* kBmiInputMessage =
    "\rBMI konnte nicht berechnet werden. \r\rÜberprüfen Sie ihre Angaben!";

enum class BmiRating { SevereUnderweight, SlightlyLight, Ideal, SlightlyHeavy, Overweight };

struct BmiResult {
  double bmi = 0;
  std::string text;    // "22,86"
  BmiRating rating = BmiRating::Ideal;
  std::string verdict; // "Idealer BMI" ...
  std::string advice;  // "Sie sollten einen Arzt konsultieren" below 18, else empty
};

// nullopt when the input cannot give an index: no number, or a weight or height of 0 or less
// (the index would be infinite or meaningless).
std::optional<BmiResult> ComputeBmi(double weightKg, double heightCm);
// The fields as typed, with a decimal comma or point.
std::optional<BmiResult> ComputeBmi(std::string_view weight, std::string_view height);

BmiRating RateBmi(double bmi);
std::string BmiVerdict(BmiRating rating);

}  // namespace alt
