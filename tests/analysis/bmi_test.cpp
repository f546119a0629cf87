/*
 * Checks the body mass index: the result text with a decimal comma and two places, the rating band
 * and its advice, and the refusal of numeric or typed input that gives no usable index.
 */
#include "analysis/bmi.h"

#include <gtest/gtest.h>

#include <limits>

namespace alt {
namespace {

TEST(Bmi, IndexAndRatingByItsWholeNumberPart) {
  struct Case {
    double weight, height;
    const char* text;
    const char* verdict;
  } cases[] = {
      {70, 175, "22,86", "Idealer BMI"},
      {57, 175, "18,61", "Etwas zu leicht"},
      {50, 175, "16,33", "Krasses Untergewicht!"},
      {90, 175, "29,39", "Etwas zu schwer"},
      {100, 175, "32,65", "Eine Diät könnte nicht schaden"},
  };
  for (const Case& c : cases) {
    // 70 kg at 175 cm gives 70 / 1.75² = 22.857…, shown as "22,86"; 50 kg gives 16.33, the lowest
    // band, the one case here that carries advice.
    const auto r = ComputeBmi(c.weight, c.height);
    ASSERT_TRUE(r) << c.weight;
    EXPECT_EQ(r->text, c.text);
    EXPECT_EQ(r->verdict, c.verdict);
  }
  EXPECT_EQ(ComputeBmi(50, 175)->advice, "Sie sollten einen Arzt konsultieren");
  EXPECT_EQ(ComputeBmi(70, 175)->advice, "");
}

TEST(Bmi, RatingBoundaries) {
  struct Case {
    double bmi;
    BmiRating rating;
  } cases[] = {{17.99, BmiRating::SevereUnderweight}, {18, BmiRating::SlightlyLight},
               {19.99, BmiRating::SlightlyLight},     {20, BmiRating::Ideal},
               {25.99, BmiRating::Ideal},             {26, BmiRating::SlightlyHeavy},
               {30.99, BmiRating::SlightlyHeavy},     {31, BmiRating::Overweight}};
  // The bands change at 18, 20, 26 and 31, so 17.99 is still the lowest band and 30.99 still the
  // heavy one.
  for (const Case& c : cases) EXPECT_EQ(RateBmi(c.bmi), c.rating) << c.bmi;
}

TEST(Bmi, InputThatGivesNoIndexIsRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Zero or negative height or weight, infinity and NaN are refused, and so is 1e300 over a
  // vanishing height, which gives no finite index.
  for (auto [w, h] : {std::pair{70.0, 0.0}, {70.0, -175.0}, {0.0, 175.0}, {-70.0, 175.0}, {inf, 175.0}, {70.0, nan},
                      {1e300, 1e-300}}) {
    EXPECT_FALSE(ComputeBmi(w, h)) << w << " " << h;
  }
  EXPECT_FALSE(ComputeBmi("", "175"));
  EXPECT_FALSE(ComputeBmi("siebzig", "175"));
  EXPECT_FALSE(ComputeBmi("70", "0"));
  // Typed input accepts a comma or a point as the decimal mark and ignores spaces around the
  // number: 57.5 / 3.0625 = 18.775…, shown as "18,78".
  ASSERT_TRUE(ComputeBmi("70,0", " 175 "));
  EXPECT_EQ(ComputeBmi("70,0", " 175 ")->text, "22,86");
  EXPECT_EQ(ComputeBmi("57.5", "175")->text, "18,78");
  EXPECT_EQ(std::string(kBmiInputMessage), "\rBMI konnte nicht berechnet werden. \r\rÜberprüfen Sie ihre Angaben!");
}

}  // namespace
}  // namespace alt
