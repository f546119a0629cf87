/*
 * Builds a TCX document in memory. BuildTcx gets each point's UTC instant from TourInstantsOf and
 * splits the points into laps at labels that startsLap accepts. It hands each lap to appendLap,
 * which sums pulse and cadence through figuresOf and then writes one trackpoint per point. Pulse
 * and cadence values of zero or less count as missing and are left out of both trackpoints and
 * averages. Lines end with CR LF.
 */
#include "export/tcx_writer.h"

#include <algorithm>
#include <vector>

#include "export/markup_text.h"
#include "export/tour_instants.h"

namespace alt {
namespace {

constexpr char kHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2 "
    "http://www.garmin.com/xmlschemas/TrainingCenterDatabasev2.xsd\">\r\n";

// An empty label, or one beginning with ";", does not start a lap.
bool startsLap(const std::string& label) { return !label.empty() && label.front() != ';'; }

struct LapFigures {
  int maxPulse = 0;
  long long pulseSum = 0, pulseCount = 0, cadenceSum = 0, cadenceCount = 0;
};

LapFigures figuresOf(const TDKPType& s, int from, int to) {
  LapFigures f;
  for (int i = from; i <= to; ++i) {
    if (s.Pulse[i] > 0) {
      f.maxPulse = std::max<int>(f.maxPulse, s.Pulse[i]);
      f.pulseSum += s.Pulse[i];
      ++f.pulseCount;
    }
    if (s.Cadence[i] > 0) {
      f.cadenceSum += s.Cadence[i];
      ++f.cadenceCount;
    }
  }
  return f;
}

void appendTrackpoint(std::string& out, const TDKPType& s, int i, long long utc) {
  out += "<Trackpoint><Time>";
  AppendIsoUtc(out, utc);
  out += "</Time><AltitudeMeters>";
  AppendInteger(out, s.Altitude[i]);
  out += "</AltitudeMeters><DistanceMeters>";
  // Distance is held in km and written in metres with one decimal: 12.3456 km gives 12345.6.
  AppendFixedPoint(out, s.Distance[i] * 1000.0, 1);
  out += "</DistanceMeters>";
  if (s.Pulse[i] > 0) {
    out += "<HeartRateBpm><Value>";
    // Pulse is capped at 255 and cadence at 254 before writing.
    AppendInteger(out, std::min<int>(s.Pulse[i], 255));
    out += "</Value></HeartRateBpm>";
  }
  if (s.Cadence[i] > 0) {
    out += "<Cadence>";
    AppendInteger(out, std::min<int>(s.Cadence[i], 254));
    out += "</Cadence>";
  }
  out += "</Trackpoint>\r\n";
}

// Points from..to; the lap lasts until `end` (the next lap's first point, or the last point).
void appendLap(std::string& out, const TDKPType& s, const TourInstants& t, int from, int to, int end) {
  const auto at = [&](int i) { return t.utc[static_cast<std::size_t>(i)]; };
  const LapFigures f = figuresOf(s, from, to);
  out += "<Lap StartTime=\"";
  AppendIsoUtc(out, at(from));
  out += "\"><TotalTimeSeconds>";
  // Time and distance run to `end`, the next lap's first point, so the step between two laps
  // counts in the earlier lap; a negative difference becomes 0.
  AppendInteger(out, std::max(0LL, at(end) - at(from)));
  out += "</TotalTimeSeconds><DistanceMeters>";
  AppendFixedPoint(out, std::max(0.0, s.Distance[end] - s.Distance[from]) * 1000.0, 1);
  out += "</DistanceMeters><Calories>0</Calories>";
  if (f.pulseCount > 0) {
    out += "<AverageHeartRateBpm><Value>";
    // A rounded average: pulses of 120 and 121 give (241 + 1) / 2 = 121.
    AppendInteger(out, std::min<long long>(255, (f.pulseSum + f.pulseCount / 2) / f.pulseCount));
    out += "</Value></AverageHeartRateBpm><MaximumHeartRateBpm><Value>";
    AppendInteger(out, std::min(255, f.maxPulse));
    out += "</Value></MaximumHeartRateBpm>";
  }
  out += "<Intensity>Active</Intensity>";
  if (f.cadenceCount > 0) {
    out += "<Cadence>";
    AppendInteger(out, std::min<long long>(254, (f.cadenceSum + f.cadenceCount / 2) / f.cadenceCount));
    out += "</Cadence>";
  }
  out += "<TriggerMethod>Manual</TriggerMethod><Track>\r\n";
  for (int i = from; i <= to; ++i) appendTrackpoint(out, s, i, at(i));
  out += "</Track>";
  // Only the label of the lap's first point goes into the notes, converted from Windows-1252 and
  // escaped.
  if (!s.PointLabel[from].empty()) {
    out += "<Notes>";
    out += EscapedRecordText(s.PointLabel[from]);
    out += "</Notes>";
  }
  out += "</Lap>\r\n";
}

}  // namespace

std::optional<std::string> BuildTcx(const TProfile& p, const TcxWriteOptions& options) {
  const TourInstants times = TourInstantsOf(p, options.utcOffsetSeconds);
  if (!times.has()) return std::nullopt;
  const int last = std::clamp(p.LastIndex, 0, kProfileSlots - 1);
  const TDKPType& s = p.series;
  // Point 0 always opens the first lap, whatever its label.
  std::vector<int> starts{0};
  for (int i = 1; i <= last; ++i)
    if (startsLap(s.PointLabel[i])) starts.push_back(i);
  std::string out;
  // About 160 bytes per trackpoint plus room for the head and lap elements, so the string rarely
  // has to grow.
  out.reserve(static_cast<std::size_t>(last + 1) * 160 + 1024);
  out += kHead;
  out += "<Activities><Activity Sport=\"Biking\"><Id>";
  // The activity's Id is the first point's instant.
  AppendIsoUtc(out, times.utc.front());
  out += "</Id>\r\n";
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const bool lastLap = k + 1 == starts.size();
    // Labels at points 5 and 9 with a last point of 12 give laps 0..4, 5..8 and 9..12, with ends
    // 5, 9 and 12.
    const int to = lastLap ? last : starts[k + 1] - 1;
    appendLap(out, s, times, starts[k], to, lastLap ? last : starts[k + 1]);
  }
  out += "</Activity></Activities>\r\n</TrainingCenterDatabase>\r\n";
  return out;
}

}  // namespace alt
