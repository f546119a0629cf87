/*
 * Checks the step by which a diary day value changes, chosen by the field and whether Shift and
 * Ctrl are held.
 */
#include "diary/day_value_steps.h"

#include <gtest/gtest.h>

namespace alt {
namespace {

TEST(DayValueSteps, StepByFieldAndKeysHeld) {
  struct Case {
    StepField field;
    bool shift, ctrl;
    double step;
  } cases[] = {
      {StepField::Distance, false, false, 1},    {StepField::Distance, true, false, 50},
      {StepField::Distance, false, true, 0.1},   {StepField::Distance, true, true, 50},  // Shift wins
      {StepField::Climb, true, false, 100},      {StepField::Climb, false, true, 1},
      {StepField::Speed, true, false, 0.1},      {StepField::Weight, true, false, 0.1},
      {StepField::Temperature, true, false, 0.1}, {StepField::Temperature, false, false, 1},
      {StepField::Other, true, true, 1},
  };
  for (const Case& c : cases) {
    // Field, shift and ctrl go into the failure message so a failing case can be identified.
    EXPECT_DOUBLE_EQ(DayValueStep(c.field, c.shift, c.ctrl), c.step)
        << static_cast<int>(c.field) << c.shift << c.ctrl;
  }
}

}  // namespace
}  // namespace alt
