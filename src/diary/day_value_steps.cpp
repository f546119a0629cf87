/*
 * Maps a number field and the Shift and Ctrl keys to its step; Shift wins over Ctrl, which only
 * the distance heeds.
 */
#include "diary/day_value_steps.h"

namespace alt {

double DayValueStep(StepField field, bool shift, bool ctrl) {
  switch (field) {
    case StepField::Distance: return shift ? 50 : ctrl ? 0.1 : 1;
    case StepField::Climb: return shift ? 100 : 1;
    case StepField::Speed:
    case StepField::Weight:
    case StepField::Temperature: return shift ? 0.1 : 1;
    case StepField::Other: return 1;
  }
  return 1;
}

}  // namespace alt
