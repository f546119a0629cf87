#pragma once
// "Kurvenskalierung": the scales of the profile chart and its zoom window in one dialog. The
// rules here carry the dialog: the choices of each field, the rounding of the steps, the coupling
// of the section step with the distance step, and what "&OK" writes.
#include <string>
#include <vector>

#include "model/options.h"
#include "model/window_stats.h"

namespace alt {

// Choices of the fields.
std::vector<int> PulseAxisChoices();   // 300 down to -100 in steps of 10
std::vector<int> SpeedAxisChoices();   // 200 down to -100 in steps of 10
inline const std::vector<int> kAxisGridChoices{10, 20};
inline const std::vector<int> kDistanceStepChoices{1, 2, 5, 10, 20, 25, 50};
inline const std::vector<int> kAltitudeStepChoices{50, 100, 200, 300, 400, 500};
inline const std::vector<std::string> kSectionStepChoices{"0,1", "0,2", "0,5", "1",  "2",
                                                          "2,5", "5",   "10",  "20", "25"};
inline constexpr int kLowestStartAltitude = -1000, kHighestStartAltitude = 2000;
inline constexpr int kFineGridMin = 1, kFineGridMax = 50;  // tenths of a km

// Where the dialog is opened: the axis, the modes and the tour's extent.
struct CurveScalingContext {
  bool timeAxis = false;
  bool sectionMode = false;
  bool overlay = false;
  double tourEnd = 0;  // last distance (km), or the last elapsed whole minute on a time axis
};

// The fields of the dialog. The window is in km with two decimals, or in whole minutes.
struct CurveScalingFields {
  int pulseHigh = 200, pulseLow = 0, pulseGrid = 20;
  int speedHigh = 150, speedLow = 0, speedGrid = 10;
  double windowLow = 0, windowHigh = 0;  // "Nieder", "Hoch"
  std::string distanceStep = "10";       // may be typed: "2,4"
  int altitudeStep = 200;
  int startAltitude = 0;
  std::string sectionStep = "1";         // may be typed
  int fineGrid = 10;                     // "Feinrasterung", tenths of a km
};

CurveScalingFields CurveScalingFrom(const TOptions& options, const ZoomWindow& zoom, const CurveScalingContext& context,
                                    double sectionStep);

// A distance step as entered, rounded to a whole number and at least 1 (2.4 → 2, 0.4 → 1); text
// that is no number keeps `current`.
double RoundDistanceStep(const std::string& entered, double current);

// "Feinrasterung" moved: its value × 0.1 becomes the section step, and the distance step follows
// when the section step is the larger.
void MoveFineGrid(CurveScalingFields& fields, int tenths);
// A distance step chosen: when it is smaller than the section step, the section step and the
// slider follow it.
void ChooseDistanceStep(CurveScalingFields& fields, const std::string& step);

struct CurveScalingOutcome {
  bool partial = false;     // the window leaves part of the tour out: the totals are the window's
  double sectionStep = 1;   // km
};

// "&OK": writes the axes, steps and start altitude into the settings and the window into the zoom.
CurveScalingOutcome ApplyCurveScaling(const CurveScalingFields& fields, const CurveScalingContext& context,
                                      TOptions& options, ZoomWindow& zoom, double sectionStep);

}  // namespace alt
