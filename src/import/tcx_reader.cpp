/*
 * Streams the TCX XML once and collects track points only inside the first Activity or Course
 * element; once that element closes, activityDone keeps every later one out. Each Trackpoint is
 * filled by readTrackpoint, which walks its children and hands Position and HeartRateBpm to their
 * own helpers. A Lap start records the index its first point will get, so that a Notes element
 * inside the lap can label that point. At the end, an XML error returns a default-built result,
 * too many points report the limit, and anything else goes to TourFromTrack.
 */
#include "import/tcx_reader.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

#include "import/track_import.h"
#include "import/xml_track_support.h"

namespace alt {
namespace {

// Walks the children of the current element and keeps what NumberOf gives for the last "Value"
// child; all other children are skipped, and the result is empty when there is no Value.
std::optional<double> valueChild(QXmlStreamReader& xml) {
  std::optional<double> value;
  while (xml.readNextStartElement()) {
    if (xml.name() == u"Value") value = NumberOf(ElementText(xml));
    else xml.skipCurrentElement();
  }
  return value;
}

void readPosition(QXmlStreamReader& xml, TrackPoint& pt) {
  while (xml.readNextStartElement()) {
    if (xml.name() == u"LatitudeDegrees") pt.lat = NumberOf(ElementText(xml));
    else if (xml.name() == u"LongitudeDegrees") pt.lon = NumberOf(ElementText(xml));
    else xml.skipCurrentElement();
  }
  // A position counts only with both coordinates and a latitude within −90..90; otherwise both are
  // cleared, so a point never keeps half a position.
  if (!pt.lat || !pt.lon || *pt.lat < -90 || *pt.lat > 90) pt.lat.reset(), pt.lon.reset();
}

// Clamps to 0..999, then rounds half up: 142.6 gives 143, −5 gives 0, and a missing value gives 0.
int wholeOf(const std::optional<double>& v) { return v ? static_cast<int>(std::clamp(*v, 0.0, 999.0) + 0.5) : 0; }

TrackPoint readTrackpoint(QXmlStreamReader& xml) {
  TrackPoint pt;
  while (xml.readNextStartElement()) {
    const QStringView name = xml.name();
    if (name == u"Time") pt.utc = ParseIsoTime(ElementText(xml));
    else if (name == u"Position") readPosition(xml, pt);
    else if (name == u"AltitudeMeters") pt.elevation = NumberOf(ElementText(xml));
    else if (name == u"DistanceMeters") {
      // Negative distances are dropped, and metres become kilometres: 1250 gives 1.25.
      if (const auto m = NumberOf(ElementText(xml)); m && *m >= 0) pt.distanceKm = *m / 1000.0;
    } else if (name == u"HeartRateBpm") pt.pulse = wholeOf(valueChild(xml));
    else if (name == u"Cadence") pt.cadence = wholeOf(NumberOf(ElementText(xml)));
    else xml.skipCurrentElement();
  }
  return pt;
}

}  // namespace

bool LooksLikeTcx(std::string_view bytes) { return XmlRootNear(bytes, "<TrainingCenterDatabase"); }

TourReadResult ReadTcxTour(std::string_view bytes, TProfile& staged, const TourReadSettings& settings,
                           IDecodeHost& host) {
  QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
  std::vector<TrackPoint> points;
  long long count = 0;
  std::size_t lapFirst = 0;
  bool inActivity = false, activityDone = false, inLap = false;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QStringView name = xml.name();
      // Start elements outside the chosen activity are passed over without being read, so their
      // children are visited as separate tokens but ignored.
      if ((name == u"Activity" || name == u"Course") && !activityDone) inActivity = true;
      else if (!inActivity) continue;
      else if (name == u"Lap") {
        // The lap's first point will land at the current size. Notes label it only once the lap
        // already holds a point (lapFirst < size).
        lapFirst = points.size();
        inLap = true;
      }
      else if (name == u"Trackpoint") {
        ++count;
        // Stores up to kImportLimit + 1 points, so an over-long file shows up as one point too
        // many. count goes on counting every Trackpoint for the limit message.
        if (points.size() <= static_cast<std::size_t>(kImportLimit)) points.push_back(readTrackpoint(xml));
        else xml.skipCurrentElement();
      } else if (name == u"Notes" && inLap && lapFirst < points.size()) {
        points[lapFirst].label = ElementText(xml);
      }
    } else if (token == QXmlStreamReader::EndElement && xml.name() == u"Lap") {
      inLap = false;
    } else if (token == QXmlStreamReader::EndElement && inActivity &&
               (xml.name() == u"Activity" || xml.name() == u"Course")) {
      inActivity = false;
      activityDone = true;
    }
  }
  TourReadResult result;
  if (xml.hasError()) return result;
  // Reaching kImportLimit + 1 stored points means the file exceeds the limit; announced carries
  // the full Trackpoint count.
  if (points.size() > static_cast<std::size_t>(kImportLimit)) {
    result.status = TourReadStatus::OverLimit;
    result.announced = count;
    return result;
  }
  return TourFromTrack(points, staged, settings, host);
}

}  // namespace alt
