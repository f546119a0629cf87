#pragma once
// Tour files built in code for the import tests, the fuzz seeds and the benchmark: Morvidane
// ".tur" files of both record layouts, the program's own text exports and XT text exports.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace alt::testing {

struct TurRecord {
  unsigned seconds = 0;     // since the tour start
  unsigned distance = 0;    // units of 10 m
  int altitude = 0;         // m, -1280..64255
  std::uint8_t pulse = 0;
  std::uint8_t cadence = 0;
  int temperature = 0;      // °C, -155..100
};

struct TurSpec {
  std::string version = "3";
  std::string name = "Alpenrunde";
  std::string date = "14.07.2007";
  std::string start = "08:15";
  std::vector<std::string> notes;
  std::string energy = "1234";
  std::vector<TurRecord> records;
  std::optional<std::string> countLine;  // in place of the number of records
  bool fullLastRecord = false;           // version 3: the last record with all its 20 bytes
  std::size_t cutRecordBytes = 0;        // bytes taken off the end of the record area
  bool markerCountLine = true;
  std::vector<std::pair<std::string, std::string>> markers;  // seconds line, name line
  std::optional<std::string> markerCount;                    // in place of the number of markers
};

inline void putRecord(std::string& out, const TurRecord& r, std::size_t size) {
  const unsigned alt = static_cast<unsigned>(r.altitude) & 0xFFFF;
  const int temperature = r.temperature < 0 ? 256 + r.temperature : r.temperature;
  const unsigned char b[13] = {
      static_cast<unsigned char>(r.seconds), static_cast<unsigned char>(r.seconds >> 8),
      static_cast<unsigned char>(r.seconds >> 16), 0xAA,
      static_cast<unsigned char>(r.distance), static_cast<unsigned char>(r.distance >> 8),
      static_cast<unsigned char>(r.distance >> 16), 0xAA,
      static_cast<unsigned char>(alt), static_cast<unsigned char>(alt >> 8),
      r.pulse, r.cadence, static_cast<unsigned char>(temperature)};
  out.append(reinterpret_cast<const char*>(b), sizeof b);
  // Unused bytes; the last three of a 20-byte record are zero, as Morvidane wrote them.
  out.append(size - sizeof b - (size == 20 ? 3 : 0), '\x55');
  if (size == 20) out.append(3, '\0');
}

// Text lines end with CR LF, as the files were written on their home system.
inline std::string BuildTur(const TurSpec& s) {
  std::string out;
  auto line = [&out](const std::string& text) { out += text + "\r\n"; };
  line("MORVIDANE Tourdaten");
  line(s.version);
  line("Rad");
  line("Kestrovane ZEL4");
  line(s.name);
  line("x");
  line("y");
  line(s.date);
  line(s.start);
  line(std::to_string(s.notes.size()));
  if (s.notes.empty()) out += '#';  // the single byte that stands in for the notes
  for (const std::string& note : s.notes) line(note);
  for (int i = 0; i < 14; ++i) line("a" + std::to_string(i));
  line(s.energy);
  for (int i = 0; i < 28; ++i) line("b" + std::to_string(i));
  line(s.countLine.value_or(std::to_string(s.records.size())));
  std::string area;
  const bool v3 = s.version == "3";
  if (v3) area.append("\x01\x02\x03\x04", 4);
  for (const TurRecord& r : s.records) putRecord(area, r, v3 ? 20 : 16);
  if (v3 && !s.fullLastRecord && !s.records.empty()) area.resize(area.size() - 3);
  if (!v3) area += '\n';
  area.resize(area.size() - std::min(s.cutRecordBytes, area.size()));
  out += area;
  if (s.markerCountLine) {
    line(s.markerCount.value_or(std::to_string(s.markers.size())));
    for (const auto& [seconds, name] : s.markers) {
      line(seconds);
      line(name);
    }
  }
  return out;
}

// `count` records `step` seconds apart, 50 m each, with heart rates and temperatures that vary.
inline std::vector<TurRecord> EvenRecords(int count, unsigned step, unsigned firstSecond = 0) {
  std::vector<TurRecord> records;
  for (int i = 0; i < count; ++i) {
    TurRecord r;
    r.seconds = firstSecond + step * static_cast<unsigned>(i);
    r.distance = 5 * static_cast<unsigned>(i);
    r.altitude = 400 + (i * 7) % 300;
    r.pulse = static_cast<std::uint8_t>(100 + i % 80);
    r.cadence = static_cast<std::uint8_t>(70 + i % 20);
    r.temperature = 12 + i % 9;
    records.push_back(r);
  }
  return records;
}

// The program's own text export: a header line and one TAB-separated line per point.
struct TextPointSpec {
  std::string rideTime = "00:00:00";
  std::string time = "10:00:00";
  std::string distance = "0.00";
  std::string altitude = "500";
  std::string speed = "0.0";
  std::string pulse = "120";
  std::string temperature = "15.0";
};

inline std::string BuildTextExport(bool rideTimeLayout, const std::vector<TextPointSpec>& points) {
  std::string out = rideTimeLayout
                        ? "Fahrzeit:\tUhrzeit:\tStrecke:\tH\xF6he:\tGeschw:\tPuls:\tTemperatur:\tProzent:\tCadence:\r\n"
                        : "Zeit:\tStrecke:\tH\xF6he:\tGeschw:\tPuls:\tTemperatur:\r\n";
  for (const TextPointSpec& p : points) {
    if (rideTimeLayout) out += p.rideTime + "\t";
    out += p.time + "\t" + p.distance + "\t" + p.altitude + "\t" + p.speed + "\t" + p.pulse + "\t" + p.temperature;
    if (rideTimeLayout) out += "\t0.0\t85";
    out += "\r\n";
  }
  return out;
}

// `count` points 20 s apart from 10:00:00, 0.1 km each, with `separator` in the decimals.
inline std::vector<TextPointSpec> EvenTextPoints(int count, char separator = '.') {
  std::vector<TextPointSpec> points;
  for (int i = 0; i < count; ++i) {
    TextPointSpec p;
    const int elapsed = 20 * i;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", elapsed / 3600, elapsed / 60 % 60, elapsed % 60);
    p.rideTime = buf;
    const int day = 36000 + elapsed;
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", day / 3600, day / 60 % 60, day % 60);
    p.time = buf;
    std::snprintf(buf, sizeof buf, "%d%c%02d", i / 10, separator, i % 10 * 10);
    p.distance = buf;
    p.altitude = std::to_string(500 + i % 50);
    p.speed = std::string("18") + separator + "0";
    p.pulse = std::to_string(110 + i % 30);
    p.temperature = std::string("14") + separator + std::to_string(i % 10);
    points.push_back(p);
  }
  return points;
}

// An XT text export in the form the XT import library writes.
struct XTLineSpec {
  long long elapsed = 0;
  long long dayTime = 36000;
  long long distance = 0;  // km × 100
  long long speed = 0;     // km/h × 100
  int pulse = 120;
  int altitude = 500;
  int marker = 0;
  int cadence = 80;
  int temperature = 15;
};

inline std::string XTHeaderLine(const std::string& startTime = "10:00:00", const std::string& date = "03.05.2008") {
  return "4\t500\t" + date + "\t" + startTime + "\t0\t" + date + "\t11:00:00\t1234\t01:00:00\t77";
}

inline std::string BuildXTExport(const std::vector<XTLineSpec>& lines, const std::string& header = XTHeaderLine()) {
  std::string out = "XTFile\r\n4\r\n" + header + "\r\n";
  out += std::to_string(lines.empty() ? 0 : lines.back().distance) + "\r\n";
  out += std::to_string(lines.empty() ? 0 : lines.size() - 1) + "\r\n";
  for (const XTLineSpec& l : lines) {
    out += std::to_string(l.elapsed) + "\t" + std::to_string(l.dayTime) + "\t" + std::to_string(l.distance) + "\t" +
           std::to_string(l.speed) + "\t" + std::to_string(l.pulse) + "\t" + std::to_string(l.altitude) + "\t" +
           std::to_string(l.marker) + "\t" + std::to_string(l.cadence) + "\t" + std::to_string(l.temperature) +
           "\r\n";
  }
  return out;
}

// `count` lines 20 s apart from `startSeconds`, 10 m per line at 18 km/h.
inline std::vector<XTLineSpec> EvenXTLines(int count, long long startSeconds = 36000) {
  std::vector<XTLineSpec> lines;
  for (int i = 0; i < count; ++i) {
    XTLineSpec l;
    l.elapsed = 20 * i;
    l.dayTime = startSeconds + l.elapsed;
    l.distance = 10 * i;
    l.speed = i == 0 ? 0 : 1800;
    l.pulse = 100 + i % 50;
    l.altitude = 300 + i % 40;
    l.cadence = 60 + i % 30;
    l.temperature = 10 + i % 5;
    lines.push_back(l);
  }
  return lines;
}

}  // namespace alt::testing
