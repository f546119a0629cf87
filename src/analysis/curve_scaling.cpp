/*
 * Holds the rules of the curve-scaling dialog. CurveScalingFrom fills the fields from the options
 * and the zoom window. MoveFineGrid and ChooseDistanceStep keep the section step, distance step
 * and fine grid in step while the user edits. ApplyCurveScaling writes the fields back into the
 * same KS slots, XSkala, YSkala and DPAR[2], and derives the zoom window. KS is read and written
 * in the order pulse high, low, grid, then speed high, low, grid.
 */
#include "analysis/curve_scaling.h"

#include <algorithm>
#include <cmath>

#include "model/rounding.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// A window counts as the whole tour when no more than this is left out (km).
constexpr double kPartialTail = 0.1;

// Descending(300, -100) gives 300, 290, …, -100: 41 values.
std::vector<int> Descending(int high, int low) {
  std::vector<int> values;
  for (int v = high; v >= low; v -= 10) values.push_back(v);
  return values;
}

std::string StepText(double step) {
  // A step within 1e-9 of a whole number is written without decimals, so 2.0 becomes "2" and 2.5
  // keeps one decimal.
  const bool whole = std::fabs(step - std::round(step)) < 1e-9;
  return formatFixed(step, whole ? 0 : 1);
}

double SectionStepOf(const std::string& text) {
  const auto step = parseDecimal(text);
  // Text that is no number, is not positive or is infinite counts as a section step of 1.
  return step && *step > 0 && std::isfinite(*step) ? *step : 1;
}

}  // namespace

std::vector<int> PulseAxisChoices() { return Descending(300, -100); }
std::vector<int> SpeedAxisChoices() { return Descending(200, -100); }

CurveScalingFields CurveScalingFrom(const TOptions& o, const ZoomWindow& zoom, const CurveScalingContext& context,
                                    double sectionStep) {
  CurveScalingFields f;
  f.pulseHigh = o.KS[0];
  f.pulseLow = o.KS[1];
  f.pulseGrid = o.KS[2];
  f.speedHigh = o.KS[3];
  f.speedLow = o.KS[4];
  f.speedGrid = o.KS[5];
  if (context.timeAxis) {
    // The zoom is held in seconds but the dialog shows whole minutes, so 125 s shows as 2.
    f.windowLow = std::floor(zoom.startSeconds / 60.0);
    f.windowHigh = std::floor(zoom.endSeconds / 60.0);
  } else {
    f.windowLow = zoom.startKm;
    f.windowHigh = zoom.endKm;
  }
  f.distanceStep = StepText(o.XSkala);
  f.altitudeStep = o.YSkala;
  f.startAltitude = o.DPAR[2];
  f.sectionStep = StepText(sectionStep);
  // The slider is in tenths: a section step of 2.5 gives 25. A step of 10 would give 100 and is
  // clamped to 50.
  f.fineGrid = std::clamp(static_cast<int>(std::lround(sectionStep * 10)), kFineGridMin, kFineGridMax);
  return f;
}

double RoundDistanceStep(const std::string& entered, double current) {
  const auto value = parseDecimal(entered);
  if (!value || !std::isfinite(*value)) return current;
  // A value that rounds to 0 or less becomes 1.
  return std::max(1.0, RoundHalfEven(*value));
}

void MoveFineGrid(CurveScalingFields& f, int tenths) {
  f.fineGrid = std::clamp(tenths, kFineGridMin, kFineGridMax);
  const double section = f.fineGrid * 0.1;
  f.sectionStep = StepText(section);
  const auto distance = parseDecimal(f.distanceStep);
  // For example, 25 tenths gives a section step of 2.5. A distance step of "2" is then raised to
  // 2.5, and so is distance text that does not parse.
  if (!distance || section > *distance) f.distanceStep = StepText(section);
}

void ChooseDistanceStep(CurveScalingFields& f, const std::string& step) {
  f.distanceStep = step;
  const auto distance = parseDecimal(step);
  // A parsed step smaller than the section step pulls the section step and slider down. For
  // example, "1" against "2" gives section 1 and slider 10.
  if (!distance || !(*distance < SectionStepOf(f.sectionStep))) return;
  f.sectionStep = StepText(*distance);
  f.fineGrid = std::clamp(static_cast<int>(std::lround(*distance * 10)), kFineGridMin, kFineGridMax);
}

CurveScalingOutcome ApplyCurveScaling(const CurveScalingFields& f, const CurveScalingContext& c, TOptions& o,
                                      ZoomWindow& zoom, double sectionStep) {
  o.KS = {f.pulseHigh, f.pulseLow, f.pulseGrid, f.speedHigh, f.speedLow, f.speedGrid};
  o.XSkala = RoundDistanceStep(f.distanceStep, o.XSkala);
  o.YSkala = f.altitudeStep;
  // The start altitude is held to -1000 … 2000.
  o.DPAR[2] = std::clamp(f.startAltitude, kLowestStartAltitude, kHighestStartAltitude);

  CurveScalingOutcome outcome;
  // The dialog's section step is used only in section mode on a distance axis without overlay.
  // Otherwise the caller's step passes through unchanged.
  outcome.sectionStep = c.sectionMode && !c.timeAxis && !c.overlay ? SectionStepOf(f.sectionStep) : sectionStep;

  // The ends held to the tour, and in order: a "Nieder" above "Hoch" is taken the other way round.
  double low = std::clamp(std::min(f.windowLow, f.windowHigh), 0.0, std::max(0.0, c.tourEnd));
  // With ends 12 and 5 on a 40 km tour, the window becomes 5 … 12. A negative tour end counts as
  // 0.
  double high = std::clamp(std::max(f.windowLow, f.windowHigh), 0.0, std::max(0.0, c.tourEnd));
  if (c.timeAxis) {
    low = std::floor(low);
    high = std::floor(high);
    zoom.startSeconds = static_cast<std::int32_t>(low * 60);
    zoom.endSeconds = static_cast<std::int32_t>(high * 60);
    // On a time axis, any start after minute 0 or end before the last whole minute makes the
    // window partial.
    outcome.partial = low > 0 || high < std::floor(c.tourEnd);
  } else {
    zoom.startKm = low;
    zoom.endKm = high;
    // On distance, a window leaving out 0.05 km of a 40 km tour still counts as whole. Leaving out
    // 0.2 km does not.
    outcome.partial = c.tourEnd - (high - low) > kPartialTail;
  }
  zoom.zoomed = outcome.partial;
  return outcome;
}

}  // namespace alt
