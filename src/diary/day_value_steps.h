#pragma once
// The steps of the number fields of the day values dialog: Shift makes them coarse for distance
// and climb and fine for speed, weight and temperature; Ctrl makes the distance fine.
namespace alt {

enum class StepField { Distance, Climb, Speed, Weight, Temperature, Other };

double DayValueStep(StepField field, bool shift, bool ctrl);

}  // namespace alt
