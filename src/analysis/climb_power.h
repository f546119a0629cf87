#pragma once
// The power a rider needed on a climb, from distance, height gained, total weight and time:
// lifting the weight, pushing the air and rolling the tyres, and the food energy that took at a
// muscle efficiency of 23 %. Both climbing-power windows show these figures.
#include <optional>
#include <string>

namespace alt {

struct ClimbInput {
  double distance = 0;   // km, end − start
  double climb = 0;      // m, end − start; negative on a descent
  double weight = 80;    // rider and bike, kg
  long long seconds = 0; // time taken
  double gradient = 0;   // %, as shown now; kept where it cannot or shall not be computed
};

// When the gradient is worked out from distance and climb rather than kept as given.
enum class GradientRule {
  WhenDistance,          // a marked stretch: whenever the distance is not 0
  WhenDistanceAndClimb,  // the calculator: only when both are typed
  AsGiven,               // the person typed the gradient over
};

struct ClimbPower {
  double gradient = 0;       // %
  double speed = 0;          // km/h
  double climbRate = 0;      // m/h
  double climbingPower = 0;  // W, negative on a descent
  double air = 0;            // W
  double rolling = 0;        // W
  double total = 0;          // W
  double kcal = 0;
  double kJ = 0;
  std::optional<double> passIndex;  // only for a positive gradient
};

ClimbPower EstimateClimbPower(const ClimbInput& input, GradientRule rule);

// The figures as the windows show them, decimal comma included.
struct ClimbPowerTexts {
  std::string distance;  // "0.00" km
  std::string climb;     // "0" m
  std::string gradient;  // "0.0" %
  std::string speed;     // "0.00" km/h
  std::string climbRate; // "0.0" m/h
  std::string climbingPower, air, rolling, total;
  std::string kcal, kJ;
  std::string passIndex; // "0.0", or "n.a."
};

// `showPower` false leaves climbing power, total power and the energies at "0": on a tour whose
// distances are not real (recorded against time only) they would be meaningless.
ClimbPowerTexts FormatClimbPower(const ClimbInput& input, const ClimbPower& power, bool showPower = true);

// "(Passindex: 96,0)" or "(Passindex: n.a.)".
std::string PassIndexCaption(const ClimbPowerTexts& texts);

// The block both windows copy to the clipboard: CR between lines, a single blank on the empty
// ones. `weight`, `hours`, `minutes` and `seconds` are the texts of their fields.
std::string ClimbCopyText(const ClimbPowerTexts& texts, const std::string& weight, const std::string& hours,
                          const std::string& minutes, const std::string& seconds);

}  // namespace alt
