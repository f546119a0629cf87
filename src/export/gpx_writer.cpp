/*
 * Builds the GPX text in one string: the header and metadata, then each point from 0 to the
 * clamped LastIndex. A point is written as trkpt when TourInstants holds times, and as rtept
 * otherwise. The profile carries no coordinates, so every point lies at latitude 0, with a
 * longitude that EquatorLongitude derives from its distance. Elevation is written in whole metres.
 */
#include "export/gpx_writer.h"

#include <algorithm>

#include "export/markup_text.h"
#include "export/tour_instants.h"
#include "export/track_layout.h"
#include "platform/cp1252.h"

namespace alt {
namespace {

constexpr char kHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<gpx version=\"1.1\" creator=\"Altimara\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\" "
    "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd "
    "http://www.garmin.com/xmlschemas/TrackPointExtension/v1 "
    "http://www.garmin.com/xmlschemas/TrackPointExtensionv1.xsd\">\r\n";

// The same limit that the other exports use for a missing reading.
bool hasTemperature(double t) { return t > -39.0; }

void appendExtension(std::string& out, const TDKPType& s, int i) {
  const bool temp = hasTemperature(s.Temperature[i]), hr = s.Pulse[i] > 0, cad = s.Cadence[i] > 0;
  // No extensions element at all when the point recorded none of the three channels.
  if (!temp && !hr && !cad) return;
  out += "<extensions><gpxtpx:TrackPointExtension>";
  if (temp) {
    out += "<gpxtpx:atemp>";
    AppendFixedPoint(out, s.Temperature[i], 1);
    out += "</gpxtpx:atemp>";
  }
  if (hr) {
    out += "<gpxtpx:hr>";
    // Heart rate is capped at 255 and cadence at 254.
    AppendInteger(out, std::min<int>(s.Pulse[i], 255));
    out += "</gpxtpx:hr>";
  }
  if (cad) {
    out += "<gpxtpx:cad>";
    AppendInteger(out, std::min<int>(s.Cadence[i], 254));
    out += "</gpxtpx:cad>";
  }
  out += "</gpxtpx:TrackPointExtension></extensions>";
}

void appendPoint(std::string& out, const TDKPType& s, int i, const char* tag, const TourInstants& times) {
  out += '<';
  out += tag;
  out += " lat=\"0.0000000\" lon=\"";
  AppendFixedPoint(out, EquatorLongitude(s.Distance[i]), 7);
  out += "\"><ele>";
  AppendInteger(out, s.Altitude[i]);
  out += "</ele>";
  if (times.has()) {
    out += "<time>";
    // The i-th instant from TourInstantsOf is this point's time.
    AppendIsoUtc(out, times.utc[static_cast<std::size_t>(i)]);
    out += "</time>";
  }
  if (!s.PointLabel[i].empty()) {
    out += "<name>";
    out += EscapedRecordText(s.PointLabel[i]);
    out += "</name>";
  }
  appendExtension(out, s, i);
  out += "</";
  out += tag;
  out += ">\r\n";
}

}  // namespace

std::string BuildGpx(const TProfile& p, const GpxWriteOptions& options) {
  const TourInstants times = TourInstantsOf(p, options.utcOffsetSeconds);
  const int last = std::clamp(p.LastIndex, 0, kProfileSlots - 1);
  const std::string name = EscapedRecordText(p.header.TourName);
  std::string out;
  out.reserve(static_cast<std::size_t>(last + 1) * 200 + 1024);
  out += kHead;
  out += "<metadata><name>" + name + "</name>";
  if (times.has()) {
    out += "<time>";
    // The metadata time is the tour's first instant.
    AppendIsoUtc(out, times.utc.front());
    out += "</time>";
  }
  out += "</metadata>\r\n";
  // Points are tagged trkpt inside a track segment when there are times, and rtept inside a route
  // when there are none.
  const char* tag = times.has() ? "trkpt" : "rtept";
  out += times.has() ? "<trk><name>" + name + "</name><trkseg>\r\n" : "<rte><name>" + name + "</name>\r\n";
  for (int i = 0; i <= last; ++i) appendPoint(out, p.series, i, tag, times);
  out += times.has() ? "</trkseg></trk>\r\n" : "</rte>\r\n";
  out += "</gpx>\r\n";
  return out;
}

}  // namespace alt
