/*
 * Estimates the power and energy of a climb, then turns the figures into display texts.
 * EstimateClimbPower first settles the gradient according to the GradientRule and derives the pass
 * index from it. With a positive time it adds speed, climb rate, the three power parts and the
 * energy. FormatClimbPower rounds each figure to its own number of decimals, and ClimbCopyText
 * joins those texts into the clipboard block.
 */
#include "analysis/climb_power.h"

#include <cmath>

#include "platform/number_format.h"

namespace alt {
namespace {

constexpr double kGravity = 9.81;
constexpr double kAirFactor = 0.2440125;    // ½ · air density · drag area of a rider, kg/m
constexpr double kRollingFactor = 0.0051;   // rolling resistance coefficient
constexpr double kJoulesPerKcal = 4186.8;
constexpr double kEfficiency = 0.23;

double gradientFor(const ClimbInput& in, GradientRule rule) {
  const bool compute = rule == GradientRule::WhenDistance ? in.distance != 0
                       : rule == GradientRule::WhenDistanceAndClimb ? in.distance != 0 && in.climb != 0
                                                                    : false;
  // Climb is in m and distance in km, hence the × 1000. For example, 500 m over 10 km gives 5 %.
  // AsGiven, or a missing distance or climb, keeps the gradient as typed.
  return compute ? in.climb * 100 / (in.distance * 1000) : in.gradient;
}

}  // namespace

ClimbPower EstimateClimbPower(const ClimbInput& in, GradientRule rule) {
  ClimbPower out;
  out.gradient = gradientFor(in, rule);
  // For example, 5 % over 10 km gives 25 + 20 = 45. A gradient of 0 or below leaves passIndex
  // empty.
  if (out.gradient > 0) out.passIndex = out.gradient * out.gradient * in.distance * 0.1 + 4 * out.gradient;
  // Without a positive time every rate would divide by zero. Only the gradient and pass index are
  // then filled.
  if (in.seconds <= 0) return out;

  const double t = static_cast<double>(in.seconds);
  // For example, 10 km in 1800 s gives 20 km/h. Climbing 500 m in that time at 80 kg gives about
  // 218 W.
  out.speed = in.distance / t * 3600;
  out.climbRate = in.climb * 3600 / t;
  out.climbingPower = in.climb / t * in.weight * kGravity;
  const double metresPerSecond = out.speed * 1000 / 3600;
  // Air resistance grows with the cube of the speed in m/s. At 5.56 m/s this is about 41.8 W.
  out.air = kAirFactor * metresPerSecond * metresPerSecond * metresPerSecond;
  out.rolling = metresPerSecond * in.weight * kRollingFactor * kGravity;
  out.total = out.climbingPower + out.rolling + out.air;
  // Mechanical work in joules becomes kcal. Dividing by the efficiency turns it into food energy,
  // so about 282 W over 1800 s gives about 527 kcal.
  out.kcal = t * out.total / kJoulesPerKcal / kEfficiency;
  out.kJ = out.kcal * 4.1868;
  return out;
}

ClimbPowerTexts FormatClimbPower(const ClimbInput& in, const ClimbPower& p, bool showPower) {
  ClimbPowerTexts t;
  t.distance = formatFixed(in.distance, 2);
  t.climb = formatFixed(in.climb, 0);
  t.gradient = formatFixed(p.gradient, 1);
  t.speed = formatFixed(p.speed, 2);
  t.climbRate = formatFixed(p.climbRate, 1);
  t.air = formatFixed(p.air, 1);
  t.rolling = formatFixed(p.rolling, 2);
  // The dependent figures read "0" when showPower is false. Speed, air and rolling are still
  // shown.
  t.climbingPower = showPower ? formatFixed(p.climbingPower, 1) : "0";
  t.total = showPower ? formatFixed(p.total, 2) : "0";
  t.kcal = showPower ? formatFixed(p.kcal, 1) : "0";
  t.kJ = showPower ? formatFixed(p.kJ, 1) : "0";
  // "n.a." when the gradient gave no pass index.
  t.passIndex = p.passIndex ? formatFixed(*p.passIndex, 1) : "n.a.";
  return t;
}

std::string PassIndexCaption(const ClimbPowerTexts& texts) { return "(Passindex: " + texts.passIndex + ")"; }

std::string ClimbCopyText(const ClimbPowerTexts& t, const std::string& weight, const std::string& hours,
                          const std::string& minutes, const std::string& seconds) {
  const std::string blank = " ";
  const std::string lines[] = {
      "Distanz: " + t.distance + " km",
      "Anstieg: " + t.climb + " hm",
      "Gewicht: " + weight + " kg",
      "Zeit: " + hours + ":" + minutes + ":" + seconds,
      blank,
      "Steigung: " + t.gradient + " %",
      "Aufstiegsrate: " + t.climbRate + " m/h",
      blank,
      "Steigungsleistung: " + t.climbingPower + " Watt",
      "Luftwiderstand: " + t.air + " Watt",
      "Rollwiderstand: " + t.rolling + " Watt",
      blank,
      "Gesamtleistung: " + t.total + " Watt",
      "Durchschnittstempo: " + t.speed + " km/h",
      blank,
      "geschätzter Kalorienverbrauch: " + t.kcal + " kcal" + " / " + t.kJ + " KJ",
  };
  std::string text;
  for (const std::string& line : lines) {
    // A CR goes only between lines, never before the first or after the last.
    if (!text.empty()) text += '\r';
    text += line;
  }
  return text;
}

}  // namespace alt
