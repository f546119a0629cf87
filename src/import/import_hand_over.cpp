/*
 * Holds the finishing steps the importers share. Speeds of 2, 5 and 10 s recordings are either
 * smoothed or rebuilt on a 20-second grid, and moving time can be recounted from the treated
 * speeds. HandOverToProfile then copies the import buffer into the series point by point,
 * accumulating climb, descent, altitude range and heart-zone seconds. Speed treatment has to come
 * before the hand-over, because the copy takes Speed from the buffer as it stands.
 * ClassifyImportedTour comes after, because it needs Climb.
 */
#include "import/import_hand_over.h"

#include <algorithm>

#include "import/clock_text.h"
#include "model/climb.h"
#include "model/time_arithmetic.h"
#include "model/tour_classification.h"

namespace alt {
namespace {

// Points per 20-second grid step, 0 for a period that has no grid.
int gridStep(int period) {
  // The step is 20 s divided by the period: a 2 s recording has 10 points per grid step.
  switch (period) {
    case 2: return 10;
    case 5: return 4;
    case 10: return 2;
    default: return 0;
  }
}

void interpolateOnGrid(TProfile& p, int lastIndex, int step) {
  std::vector<double>& speed = p.import.Speed;
  const std::vector<double>& dist = p.import.Distance;
  double previousSpeed = 0;
  int previousPoint = 0;
  p.header.MaxSpeed = 0;
  for (int k = step; k <= lastIndex; k += step) {
    // Speed in km/h from the distance covered in 20 s: 0.1 km gives 0.1 * 3600 / 20 = 18 km/h.
    const double gridSpeed = (dist[k] - dist[previousPoint]) * 3600.0 / 20.0;
    speed[k] = gridSpeed;
    for (int j = 1; j < step; ++j)
      speed[k - j] = gridSpeed == 0 ? 0 : gridSpeed - j * (gridSpeed - previousSpeed) / step;
    p.header.MaxSpeed = std::max(p.header.MaxSpeed, gridSpeed);
    previousSpeed = gridSpeed;
    previousPoint = k;
  }
}

// Each new value is a mean of values as recorded: walking downwards keeps the lower ones unchanged
// until they have been used.
void smoothOverFive(TProfile& p, int lastIndex) {
  std::vector<double>& speed = p.import.Speed;
  p.header.MaxSpeed = 0;
  // A trailing mean over five points. Speeds 10, 20, 30, 40, 50 at points 0..4 give point 4 the
  // value 30.
  for (int j = lastIndex; j >= 4; --j) {
    speed[j] = (speed[j - 4] + speed[j - 3] + speed[j - 2] + speed[j - 1] + speed[j]) / 5.0;
    p.header.MaxSpeed = std::max(p.header.MaxSpeed, speed[j]);
  }
  // A tour of fewer than four points must not reach past its last point.
  for (int j = std::min(3, lastIndex); j >= 1; --j) {
    speed[j] = (speed[j - 1] + speed[j]) / 2.0;
    p.header.MaxSpeed = std::max(p.header.MaxSpeed, speed[j]);
  }
}

void smoothOverTwo(TProfile& p, int lastIndex) {
  std::vector<double>& speed = p.import.Speed;
  p.header.MaxSpeed = 0;
  for (int j = lastIndex; j >= 1; --j) {
    speed[j] = (speed[j - 1] + speed[j]) / 2.0;
    p.header.MaxSpeed = std::max(p.header.MaxSpeed, speed[j]);
  }
}

// Point 0 names the start unless it carries a marker; a one-character text is no label.
void copyLabel(TProfile& p, int i) {
  const std::string& marker = p.import.PointLabel[i];
  std::string& label = p.series.PointLabel[i];
  // For example "Start: (10:15:00)".
  if (i == 0 && marker.empty()) label = "Start: (" + p.header.StartTime + ")";
  else if (i == 0 || marker.size() >= 2) label = marker;
  else label.clear();
}

void copyPoint(TProfile& p, int i) {
  const THRMType& in = p.import;
  TDKPType& out = p.series;
  // The series distance always starts at 0, whatever the buffer's first distance is.
  out.Distance[i] = i == 0 ? 0.0 : in.Distance[i];
  out.Altitude[i] = in.Altitude[i];
  CopyClockText(out.TimeText[i], in.TimeText[i]);
  // A time text that does not read as a clock gives 0 seconds.
  out.DaySeconds[i] = ClockTextSeconds(in.TimeText[i]);
  out.Pulse[i] = in.Pulse[i];
  out.Cadence[i] = in.Cadence[i];
  out.Speed[i] = in.Speed[i];
  out.Temperature[i] = in.Temperature[i];
  copyLabel(p, i);
}

}  // namespace

void TreatSpeeds(TProfile& p, int lastIndex, int period, bool interpolate) {
  // An index outside the slots does nothing. So does a tour whose last distance is 0.
  if (lastIndex < 0 || lastIndex >= kProfileSlots) return;
  if (p.import.Distance[lastIndex] == 0) return;
  if (interpolate) {
    const int step = gridStep(period);
    if (step > 0) interpolateOnGrid(p, lastIndex, step);
  } else if (period == 2) {
    smoothOverFive(p, lastIndex);
  } else if (period == 5) {
    smoothOverTwo(p, lastIndex);
  }
}

int RecountMovingTime(const THRMType& buffer, int lastIndex, int period) {
  int moving = 0;
  // Point 0 never counts, and 2 km/h itself counts as moving. With period 5 and 100 such points
  // the result is 500 s.
  for (int i = 1; i <= lastIndex && i < kProfileSlots; ++i)
    if (buffer.Speed[i] >= 2) moving += period;
  return moving;
}

void HandOverToProfile(TProfile& p, int lastIndex, const HandOverSettings& s) {
  // An out-of-range index is clamped rather than rejected, so point 0 is always copied.
  lastIndex = std::clamp(lastIndex, 0, kProfileSlots - 1);
  THRMGenType& h = p.header;
  h.Climb = h.Descent = 0;
  p.ZoneSeconds.fill(0);
  const int band = ClimbDeadBand(s.sourceCode, s.sourceCode, s.hkf);
  ClimbState climb = StartClimb(band, p.import.Altitude[0]);
  for (int i = 0; i <= lastIndex; ++i) {
    copyPoint(p, i);
    const std::int32_t altitude = p.series.Altitude[i];
    ClimbStep(altitude, climb);
    h.MaxAltitude = std::max(h.MaxAltitude, altitude);
    h.MinAltitude = std::min(h.MinAltitude, altitude);
    const int zone = ZoneOf(p.series.Pulse[i], s.zones);
    // Each point in a zone adds one Interval, so the header's Interval must be set before the
    // hand-over. A point in no zone adds nothing.
    if (zone != kNoZone) p.ZoneSeconds[CounterOfZone(zone)] += h.Interval;
  }
  h.Climb = static_cast<std::int32_t>(climb.climb);
  h.Descent = static_cast<std::int32_t>(climb.descent);
  p.LastIndex = lastIndex;
}

void ClassifyImportedTour(THRMGenType& h) {
  const TourClass c = ClassifyTour(h.Climb, h.AvgPulsePercent);
  h.Category = c.category;
  h.Difficulty = c.difficulty;
}

// A minimum of -350 under bound -200 gives -400, and -50 under bound 0 gives -200. A minimum at or
// above the bound, above 0 or below -800 leaves the bound as it is, so the bound never rises here.
int LowerChartBound(int minAltitude, int currentBound) {
  if (minAltitude >= currentBound) return currentBound;
  if (minAltitude < -800 || minAltitude > 0) return currentBound;
  if (minAltitude < -600) return -800;
  if (minAltitude < -400) return -600;
  if (minAltitude < -200) return -400;
  return -200;
}

}  // namespace alt
