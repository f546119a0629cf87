// Building the text of a profile file. Every text that reaches a field passes AppendFieldText, so
// no label or name can shift the fields after it or break a line.
#include <algorithm>

#include "model/packed_text.h"
#include "model/profile_fields.h"
#include "model/profile_file.h"
#include "model/zone_order.h"

namespace alt {
namespace {

// onPoint is called at points 0, 1024, 2048 and so on, so the first point always reports progress.
constexpr int kProgressEvery = 1024;

void Tab(std::string& out) { out += '\t'; }
void EndLine(std::string& out) { out += "\r\n"; }

// The fields in order are the write version, maximum and minimum altitude, Phoehe, Pbreite, XSkala
// with no decimals, YSkala, and SF scaled to two places.
void AppendHeaderLine(std::string& out, const TProfile& p, const ProfileChart& c) {
  AppendInt(out, kProfileWriteVersion);
  // A braced list needs one element type, hence the casts to long long.
  for (long long v : {static_cast<long long>(p.header.MaxAltitude), static_cast<long long>(p.header.MinAltitude),
                      static_cast<long long>(c.Phoehe), static_cast<long long>(c.Pbreite)}) {
    Tab(out);
    AppendInt(out, v);
  }
  Tab(out);
  AppendFixed(out, c.XSkala, 0);
  Tab(out);
  AppendInt(out, c.YSkala);
  Tab(out);
  AppendScaled(out, c.SF, 2);
  EndLine(out);
}

// Ten fields in the order that ReadPointLine reads them with the 10-field layout: pulse, speed,
// distance, altitude, surface, symbol, temperature, time, label, cadence.
void AppendPointLine(std::string& out, const TDKPType& s, int i) {
  AppendInt(out, s.Pulse[i]);
  Tab(out);
  AppendScaled(out, s.Speed[i], 1);
  Tab(out);
  AppendScaled(out, s.Distance[i], 2);
  Tab(out);
  AppendInt(out, s.Altitude[i]);
  Tab(out);
  AppendInt(out, s.Surface[i]);
  Tab(out);
  AppendInt(out, s.Symbol[i]);
  Tab(out);
  AppendFixed(out, s.Temperature[i], 1);
  Tab(out);
  AppendFieldText(out, s.TimeText[i], false);
  Tab(out);
  AppendFieldText(out, s.PointLabel[i], false);
  Tab(out);
  AppendInt(out, s.Cadence[i]);
  EndLine(out);
}

// Seventeen fields. Field 7 is LastIndex, and field 15, the net average speed, is the one the
// overlay reader uses for its fitness figure.
void AppendSummaryLine(std::string& out, const TProfile& p, const ProfileChart& c) {
  const THRMGenType& h = p.header;
  AppendScaled(out, h.TotalDistance, 2);
  for (long long v : {static_cast<long long>(h.Climb), static_cast<long long>(h.Descent)}) {
    Tab(out);
    AppendInt(out, v);
  }
  for (double v : {h.MaxSpeed, h.AvgSpeed}) {
    Tab(out);
    AppendScaled(out, v, 2);
  }
  for (long long v : {static_cast<long long>(h.AvgPulse), static_cast<long long>(h.MaxPulse),
                      static_cast<long long>(p.LastIndex), static_cast<long long>(h.MaxPulsePercent),
                      static_cast<long long>(h.AvgPulsePercent), static_cast<long long>(h.UserMaxPulse)}) {
    Tab(out);
    AppendInt(out, v);
  }
  for (float v : {h.MinTemperature, h.MaxTemperature}) {
    Tab(out);
    AppendFixed(out, v, 1);
  }
  Tab(out);
  AppendInt(out, c.LowestAltitude);
  Tab(out);
  AppendFieldText(out, h.RidingTime, false);
  Tab(out);
  AppendFixed(out, h.NetAvgSpeed, 2);
  Tab(out);
  AppendInt(out, h.Energy);
  EndLine(out);
}

// Six fields. The overlay reader uses 0, 1, 2 and 5, skipping difficulty and category.
void AppendTextLine(std::string& out, const THRMGenType& h) {
  AppendFieldText(out, h.TourDate, false);
  Tab(out);
  AppendFieldText(out, h.StartTime, false);
  Tab(out);
  AppendFieldText(out, h.TotalTime, false);
  Tab(out);
  AppendInt(out, h.Difficulty);
  Tab(out);
  AppendInt(out, h.Category);
  Tab(out);
  AppendFieldText(out, h.TourName, true);
  EndLine(out);
}

void AppendExtraLines(std::string& out, const TProfile& p, const ProfileChart& c, std::uint8_t sourceCode) {
  // ZoneLineFromCounters puts the profile's zone order into the file's order, so the five values
  // are written as the zone line expects them.
  const ZoneLine zones = ZoneLineFromCounters(p.ZoneSeconds);
  for (int k = 0; k < 5; ++k) {
    if (k) Tab(out);
    AppendInt(out, zones[k]);
  }
  EndLine(out);
  out += "1\t";
  AppendFieldText(out, c.Background, true);
  EndLine(out);
  AppendInt(out, p.header.Interval);
  Tab(out);
  AppendInt(out, sourceCode);
  Tab(out);
  AppendFieldText(out, p.header.TourUrl, true);
  EndLine(out);
  // Whole lines: a tab in them reads back as it was.
  for (const std::string* line : {&p.header.MapName, &p.header.MapIsbn}) {
    const std::size_t start = out.size();
    out += *line;
    // Only the bytes just appended are scanned, so a CR or LF in a name becomes a space and the
    // name stays on one line.
    std::replace_if(out.begin() + start, out.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
    EndLine(out);
  }
}

// A marker without text would end the list for every reader; it has nothing to show anyway.
void AppendMarkerLines(std::string& out, const TProfile& p) {
  const TDKPType& s = p.series;
  // Clamped so that a MarkerCount above 100 never reads past the 101 marker slots.
  const int count = std::min<int>(p.MarkerCount, kMaxMarkers);
  for (int m = 1; m <= count; ++m) {
    if (s.MarkerText[m].empty()) continue;
    AppendScaled(out, s.MarkerPos[m], 2);
    Tab(out);
    AppendInt(out, s.MarkerHeight[m]);
    Tab(out);
    AppendFieldText(out, s.MarkerText[m], true);
    EndLine(out);
  }
}

// A note with line breaks in it becomes as many note lines.
void AppendNotes(std::string& out, const std::vector<std::string>& notes) {
  for (const std::string& note : notes) {
    for (std::size_t i = 0; i < note.size(); ++i) {
      if (note[i] == '\r') {
        EndLine(out);
        if (i + 1 < note.size() && note[i + 1] == '\n') ++i;
      } else if (note[i] == '\n') {
        EndLine(out);
      } else {
        out += note[i];
      }
    }
    EndLine(out);
  }
}

}  // namespace

// Writes the magic line, the header line and the points, then a section end, the summary, text and
// extra lines, another section end, the markers, a third section end, and the notes. LastIndex is
// clamped to 0..25000, so a bad index never reads outside the channels, and at least one point is
// always written.
std::string BuildProfileText(const TProfile& p, const ProfileChart& chart, std::uint8_t sourceCode,
                             const std::function<void(int)>& onPoint) {
  const int last = std::clamp(p.LastIndex, 0, kProfileSlots - 1);
  std::string out;
  // Only a size estimate of about 48 bytes per point plus room for the rest; out still grows past
  // it if needed.
  out.reserve(static_cast<std::size_t>(last + 1) * 48 + 4096);
  out += kProfileMagic;
  EndLine(out);
  AppendHeaderLine(out, p, chart);
  for (int i = 0; i <= last; ++i) {
    if (onPoint && i % kProgressEvery == 0) onPoint(i);
    AppendPointLine(out, p.series, i);
  }
  out += kSectionEnd;
  EndLine(out);
  AppendSummaryLine(out, p, chart);
  AppendTextLine(out, p.header);
  AppendExtraLines(out, p, chart, sourceCode);
  out += kSectionEnd;
  EndLine(out);
  AppendMarkerLines(out, p);
  out += kSectionEnd;
  EndLine(out);
  AppendNotes(out, p.Notes);
  return out;
}

std::string BuildProfileFile(const TProfile& profile, const ProfileChart& chart, std::uint8_t sourceCode,
                             const std::function<void(int)>& onPoint) {
  // The whole text is built first and then packed in one call.
  return PackText(BuildProfileText(profile, chart, sourceCode, onPoint));
}

}  // namespace alt
