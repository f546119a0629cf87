/*
 * Streams the GPX bytes with QXmlStreamReader. It collects every trkpt anywhere in the file, and
 * the rtept of the first rte only, each into its own list. readPoint and readExtensions turn each
 * point element into a TrackPoint. Each list stops growing one past kImportLimit while its count
 * goes on, so an oversized file is recognised without holding all of it. The track list is used
 * when it has any point, otherwise the route list; TourFromTrack then builds the tour in `staged`.
 */
#include "import/gpx_reader.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

#include "import/track_import.h"
#include "import/xml_track_support.h"

namespace alt {
namespace {

void readExtensions(QXmlStreamReader& xml, TrackPoint& pt) {
  // Depth starts at 1 for the extensions element itself. Each unrecognised child raises it and
  // each end tag lowers it, so the loop returns once the extensions end tag brings it to 0.
  int depth = 1;
  while (depth > 0 && !xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      --depth;
    } else if (token == QXmlStreamReader::StartElement) {
      const QStringView name = xml.name();
      if (name == u"hr" || name == u"cad" || name == u"atemp") {
        const auto value = NumberOf(ElementText(xml));
        // A text that is no number leaves the point's value unset.
        if (!value) continue;
        // Clamped to 0..999 and rounded to the nearest whole number: 142.6 becomes 143, and a
        // negative value becomes 0.
        if (name == u"hr") pt.pulse = static_cast<int>(std::clamp(*value, 0.0, 999.0) + 0.5);
        else if (name == u"cad") pt.cadence = static_cast<int>(std::clamp(*value, 0.0, 999.0) + 0.5);
        else pt.temperature = *value;
      } else {
        ++depth;
      }
    }
  }
}

// The reader stands on a trkpt or rtept start.
TrackPoint readPoint(QXmlStreamReader& xml) {
  TrackPoint pt;
  const auto attributes = xml.attributes();
  pt.lat = NumberOf(attributes.value(QLatin1StringView("lat")));
  pt.lon = NumberOf(attributes.value(QLatin1StringView("lon")));
  // A latitude outside ±90 is dropped. Latitude and longitude are kept only as a pair, so a point
  // with either one missing or invalid ends up with neither.
  if (pt.lat && (*pt.lat < -90 || *pt.lat > 90)) pt.lat.reset();
  if (!pt.lat) pt.lon.reset();
  if (!pt.lon) pt.lat.reset();
  // Walks the point's child elements until the point's own end tag, so the outer loop in
  // ReadGpxTour resumes after this point.
  while (xml.readNextStartElement()) {
    const QStringView name = xml.name();
    if (name == u"ele") pt.elevation = NumberOf(ElementText(xml));
    else if (name == u"time") pt.utc = ParseIsoTime(ElementText(xml));
    else if (name == u"name") pt.label = ElementText(xml);
    else if (name == u"extensions") readExtensions(xml, pt);
    else xml.skipCurrentElement();
  }
  return pt;
}

struct GpxPoints {
  std::vector<TrackPoint> track, route;
  long long trackCount = 0, routeCount = 0;  // points seen, also beyond the limit
  bool routeDone = false;
};

void keep(std::vector<TrackPoint>& list, QXmlStreamReader& xml, long long& count) {
  ++count;
  // Each list holds at most kImportLimit + 1 points; that one extra point is enough for
  // ReadGpxTour to see that the limit was passed. Further points are skipped unread but still
  // counted.
  if (list.size() < static_cast<std::size_t>(kImportLimit) + 1) list.push_back(readPoint(xml));
  else xml.skipCurrentElement();
}

}  // namespace

bool LooksLikeGpx(std::string_view bytes) { return XmlRootNear(bytes, "<gpx"); }

TourReadResult ReadGpxTour(std::string_view bytes, TProfile& staged, const TourReadSettings& settings,
                           IDecodeHost& host) {
  QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
  GpxPoints points;
  bool inRoute = false;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QStringView name = xml.name();
      if (name == u"trkpt") keep(points.track, xml, points.trackCount);
      else if (name == u"rte") inRoute = !points.routeDone;
      else if (name == u"rtept" && inRoute) keep(points.route, xml, points.routeCount);
    } else if (token == QXmlStreamReader::EndElement && xml.name() == u"rte" && inRoute) {
      inRoute = false;
      points.routeDone = true;
    }
  }
  TourReadResult result;
  // An XML error anywhere returns the default result, even when points were read before it.
  if (xml.hasError()) return result;
  const std::vector<TrackPoint>& chosen = points.track.empty() ? points.route : points.track;
  if (chosen.size() > static_cast<std::size_t>(kImportLimit)) {
    result.status = TourReadStatus::OverLimit;
    // Reports the full count seen, for example 40000, rather than the capped size of the list.
    result.announced = points.track.empty() ? points.routeCount : points.trackCount;
    return result;
  }
  return TourFromTrack(chosen, staged, settings, host);
}

}  // namespace alt
