/*
 * Turns the track points the GPX and TCX readers collect into a tour in the staging profile.
 * Running distances are worked out first, from the file's own values or by summing great-circle
 * segments between positions; then each slot is filled with channels clamped to their ranges and,
 * when the track is timed, with clock text, speed and moving time. Header totals and averages
 * follow from the sums gathered in that loop, and HandOverToProfile and ClassifyImportedTour
 * finish the staged profile. Timestamps become local time of day through Qt's conversion to the
 * machine's time zone.
 */
#include "import/track_import.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "import/clock_text.h"
#include "import/import_hand_over.h"
#include "model/pulse_averages.h"
#include "model/time_arithmetic.h"
#include "platform/cp1252.h"

namespace alt {
namespace {

// The source code handed over: one value for tracks with usable timestamps, one for tracks
// without.
constexpr std::uint8_t kSourceWithTimes = 5;
constexpr std::uint8_t kSourceWithoutTimes = 3;
constexpr double kEarthRadiusKm = 6371.0;
// A segment at or above this speed in km/h counts its seconds as moving time.
constexpr double kMovingKmh = 2.0;
// Temperature written for points whose file gives none, gives a non-finite value or gives one at
// or below -39 °C.
constexpr double kNotRecorded = -40;

// Haversine distance on a sphere of kEarthRadiusKm: one degree of latitude gives 6371 · π/180 ≈
// 111.19 km; clamping a keeps asin defined when rounding pushes it past 1.
double greatCircleKm(double lat1, double lon1, double lat2, double lon2) {
  constexpr double k = std::numbers::pi / 180.0;
  const double dLat = (lat2 - lat1) * k, dLon = (lon2 - lon1) * k;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1 * k) * std::cos(lat2 * k) * std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * kEarthRadiusKm * std::asin(std::sqrt(std::clamp(a, 0.0, 1.0)));
}

// Running distances: the file's own where it states them, else the measured track.
std::vector<double> distancesOf(const std::vector<TrackPoint>& pts) {
  // A point with neither a stated distance nor a position repeats the previous running value, so
  // every slot gets a distance.
  std::vector<double> d(pts.size(), 0.0);
  double running = 0;
  const TrackPoint* previous = nullptr;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const TrackPoint& p = pts[i];
    if (p.distanceKm && std::isfinite(*p.distanceKm)) {
      // max keeps distances from falling: a stated 4.8 after a running 5.0 still gives 5.0.
      running = std::max(running, *p.distanceKm);
    } else if (p.lat && p.lon && previous) {
      // Measured from the last point that had a position, so a point without one is bridged by a
      // single segment; after a stated value, measured segments add onto it.
      running += greatCircleKm(*previous->lat, *previous->lon, *p.lat, *p.lon);
    }
    if (p.lat && p.lon) previous = &p;
    d[i] = running;
  }
  return d;
}

struct TrackLocalTime {
  int daySeconds = 0;
  QDate date;
};

// daySeconds counts whole seconds since local midnight; the date is the local date, which can
// differ from the UTC one near midnight.
TrackLocalTime localTimeOf(long long utc) {
  const QDateTime local = QDateTime::fromSecsSinceEpoch(utc, Qt::UTC).toLocalTime();
  return {local.time().msecsSinceStartOfDay() / 1000, local.date()};
}

// Rounded to whole metres, with the clamp keeping lround's result within int32.
std::int32_t clampedAltitude(const std::optional<double>& e) {
  if (!e || !std::isfinite(*e)) return 0;
  return static_cast<std::int32_t>(std::lround(std::clamp(*e, -100000.0, 100000.0)));
}

}  // namespace

// Surrounding whitespace is trimmed first; anything Qt's ISO parser refuses gives nullopt.
std::optional<long long> ParseIsoTime(std::string_view text) {
  const QDateTime t = QDateTime::fromString(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed(),
                                            Qt::ISODateWithMs);
  if (!t.isValid()) return std::nullopt;
  return t.toSecsSinceEpoch();
}

TourReadResult TourFromTrack(const std::vector<TrackPoint>& pts, TProfile& p, const TourReadSettings& s,
                             IDecodeHost& host) {
  TourReadResult result;
  result.announced = static_cast<long long>(pts.size());
  // Nothing is written over the limit; announced still carries the count for the limit message.
  if (pts.size() > static_cast<std::size_t>(kImportLimit)) {
    result.status = TourReadStatus::OverLimit;
    return result;
  }
  result.status = TourReadStatus::NoData;
  if (pts.empty()) return result;
  const int last = static_cast<int>(pts.size()) - 1;
  const std::vector<double> distance = distancesOf(pts);
  // One point without a time makes the whole track untimed: clock texts 00:00:00, speeds 0 and no
  // moving time.
  const bool timed = std::all_of(pts.begin(), pts.end(), [](const TrackPoint& t) { return t.utc.has_value(); }) &&
                     *pts.back().utc > *pts.front().utc;
  THRMType& in = p.import;
  THRMGenType& h = p.header;
  long long pulseSum = 0, moving = 0;
  int pulseCount = 0;
  host.progress(0, last);
  for (int i = 0; i <= last; ++i) {
    const TrackPoint& t = pts[static_cast<std::size_t>(i)];
    // Set before the slot is filled, so it always covers every slot touched so far.
    result.pointsWritten = i + 1;
    in.Distance[i] = distance[static_cast<std::size_t>(i)];
    in.Altitude[i] = clampedAltitude(t.elevation);
    // Pulse and cadence are clamped to 0..999; a file without them leaves 0.
    in.Pulse[i] = static_cast<std::uint16_t>(std::clamp(t.pulse, 0, 999));
    in.Cadence[i] = static_cast<std::uint16_t>(std::clamp(t.cadence, 0, 999));
    const bool warm = t.temperature && std::isfinite(*t.temperature) && *t.temperature > -39.0;
    in.Temperature[i] = warm ? std::min(*t.temperature, 99.0) : kNotRecorded;
    in.PointLabel[i] = utf8ToCp1252(t.label);
    in.Speed[i] = 0;
    if (timed) {
      WriteClockText(in.TimeText[i], localTimeOf(*t.utc).daySeconds);
      if (i > 0) {
        // Only the endpoints were checked for order, so a step whose time does not advance keeps
        // speed 0 and adds no moving time.
        const long long dt = *t.utc - *pts[static_cast<std::size_t>(i) - 1].utc;
        const double dd = in.Distance[i] - in.Distance[i - 1];
        if (dt > 0) {
          // 0.05 km in 20 s gives 0.05 · 3600 / 20 = 9 km/h, so those 20 s count as moving.
          in.Speed[i] = std::min(999.0, dd * 3600.0 / static_cast<double>(dt));
          if (in.Speed[i] >= kMovingKmh) moving += dt;
        }
      }
    } else {
      in.TimeText[i] = "00:00:00";
    }
    // A pulse of 0 means no reading and is left out of the average's count.
    if (in.Pulse[i] != 0) {
      pulseSum += in.Pulse[i];
      ++pulseCount;
    }
    h.MaxPulse = std::max<std::int32_t>(h.MaxPulse, in.Pulse[i]);
    h.MaxSpeed = std::max(h.MaxSpeed, in.Speed[i]);
    host.progress(i, last);
  }
  const double total = in.Distance[last];
  const long long elapsed = timed ? *pts.back().utc - *pts.front().utc : 0;
  if (timed) {
    const TrackLocalTime start = localTimeOf(*pts.front().utc);
    h.TourDate = formatDate({start.date.year(), start.date.month(), start.date.day()});
    h.StartTime = SecondsToClock(start.daySeconds);
  } else {
    h.TourDate = formatDate(s.today);
    h.StartTime = "00:00:00";
  }
  h.TotalDistance = total;
  h.UserMaxPulse = s.decode.maxHF;
  // AvgPulse carries the sum, capped to int32, into PulseAverages together with the count; false
  // from it turns the pulse curve off.
  h.AvgPulse = static_cast<std::int32_t>(std::min<long long>(pulseSum, std::numeric_limits<std::int32_t>::max()));
  if (!PulseAverages(h, pulseCount)) host.pulseCurveOff();
  // Mean step in seconds, rounded: 3600 s over 179 steps gives (3600 + 89) / 179 = 20; a single
  // point gives 0.
  h.Interval = static_cast<std::uint16_t>(last > 0 ? std::clamp<long long>((elapsed + last / 2) / last, 0, 65535) : 0);
  h.TotalTime = SecondsToClock(elapsed);
  h.RidingTime = SecondsToClock(moving);
  h.NetAvgSpeed = moving > 0 ? total * 3600.0 / static_cast<double>(moving) : 0;
  const long long minutes = elapsed / 60;
  // Whole minutes only: 10 km in 1830 s counts 30 minutes, giving 20 km/h.
  h.AvgSpeed = minutes > 0 ? total * 60.0 / static_cast<double>(minutes) : 0;
  // Every untimed track ends here, as does a timed one that never reached kMovingKmh.
  if (moving == 0) host.noTimeAxis();
  result.sourceCode = timed ? kSourceWithTimes : kSourceWithoutTimes;
  // A copy, so the settings passed in keep their own source code.
  HandOverSettings hand = s.decode.handOver;
  hand.sourceCode = result.sourceCode;
  HandOverToProfile(p, last, hand);
  ClassifyImportedTour(h);
  result.status = TourReadStatus::Ok;
  return result;
}

}  // namespace alt
