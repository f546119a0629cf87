#include "xtimport/xt_text_export.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "model/rounding.h"
#include "xtimport/xt_tour_record.h"

namespace alt {
namespace {

// Whole numbers appended without the locale and without a temporary string per field.
class LineWriter {
 public:
  explicit LineWriter(std::string& out) : out_(out) {}
  LineWriter& field(long long v) {
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, v);
    out_.append(digits, r.ptr);
    return *this;
  }
  LineWriter& tab() {
    out_ += '\t';
    return *this;
  }
  LineWriter& text(std::string_view s) {
    out_.append(s);
    return *this;
  }
  void endLine() { out_.append("\r\n", 2); }

 private:
  std::string& out_;
};

struct DataLine {
  long long distance100 = 0, speed100 = 0;
  int heartRate = 0, altitude = 0, marker = 0, cadence = 0, temperature = 0;
};

void writeDataLine(LineWriter& w, int elapsed, int startSeconds, const DataLine& d) {
  w.field(elapsed).tab().field(static_cast<long long>(startSeconds) + elapsed).tab();
  w.field(d.distance100).tab().field(d.speed100).tab().field(d.heartRate).tab().field(d.altitude).tab();
  w.field(d.marker).tab().field(d.cadence).tab().field(d.temperature).endLine();
}

void writeHeaderLine(LineWriter& w, const XTTourHeader& h) {
  w.text("4").tab().field(h.startAltitudeMetres).tab().text(XTDateText(h.start)).tab();
  w.text(XTTimeText(h.start)).tab().field(h.mode).tab().text(XTDateText(h.end)).tab();
  w.text(XTTimeText(h.end)).tab().field(h.distance100).tab().text(XTDurationText(h.durationSeconds)).tab();
  w.field(h.count).endLine();
}

// A code far off the previous one is a spike of the sensor; the previous value stands in for it.
int withoutSpike(int value, int limit, int previous) {
  return value > limit && std::abs(value - previous) > 100 ? previous : value;
}

// Writes the data lines and returns how many; `distance` ends as the tour's total.
int writeRecords(std::string_view bytes, const XTTourHeader& h, std::string& out, double& distance) {
  LineWriter w(out);
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const int duration = h.durationSeconds;
  int elapsed = 0, lines = 0, speedCode = 0, cadence = 0, altitude = h.startAltitudeMetres;
  DataLine d;
  for (std::size_t at = kXTHeaderSize; elapsed <= duration && at + kXTRecordSize <= bytes.size();
       at += kXTRecordSize) {
    if (IsXTEndWord(p + at)) break;
    const XTRecord r = DecodeXTRecord(p + at);
    speedCode = withoutSpike(r.speedCode, 1700, speedCode);
    const double speed = speedCode * 0.1;
    distance += speed * 20 / 3600;
    altitude += static_cast<int>(RoundHalfEven(r.altitudeChangeFeet * 0.3048));
    cadence = withoutSpike(r.cadence, 245, cadence);
    d = {0, 0, r.heartRate, altitude, r.marker ? 1 : 0, cadence, r.temperature};
    if (lines == 0) {
      writeDataLine(w, 0, h.startSeconds, d);
      elapsed += kXTRecordSeconds;
      ++lines;
    }
    d.distance100 = static_cast<long long>(std::round(distance * 100));
    d.speed100 = static_cast<long long>(std::round(speed * 100));
    writeDataLine(w, elapsed, h.startSeconds, d);
    elapsed += kXTRecordSeconds;
    ++lines;
  }
  // The end of the recording falls between two records: one more line at the end time.
  if (lines > 0 && elapsed < duration + kXTRecordSeconds && std::abs(duration - elapsed + kXTRecordSeconds) < 60) {
    writeDataLine(w, duration, h.startSeconds, d);
    ++lines;
  }
  return lines;
}

}  // namespace

XTTextExport ConvertXTTour(std::string_view bytes) {
  XTTextExport x;
  x.text = "XTFile\r\n4\r\n";
  x.header = DecodeXTHeader(bytes);
  if (!x.header) {
    x.result = kXTHeaderUndecodable;
    return x;
  }
  // Lines 3 and 4 depend on the records, so the data lines are written first and put behind them.
  std::string data;
  // The walk ends at the recorded duration, so that bounds the text as much as the file size.
  const std::size_t records = std::min<std::size_t>(bytes.size() / kXTRecordSize,
                                                    x.header->durationSeconds / kXTRecordSeconds + 3);
  data.reserve(records * 64);
  double distance = 0;
  const int lines = writeRecords(bytes, *x.header, data, distance);
  x.recordCount = lines > 0 ? lines - 1 : 0;
  x.totalDistance100 = static_cast<long long>(std::round(distance * 100));
  x.result = lines > 0 ? kXTDone : kXTNoRecords;

  x.text.reserve(x.text.size() + 160 + data.size());
  LineWriter w(x.text);
  writeHeaderLine(w, *x.header);
  w.field(x.totalDistance100).endLine();
  w.field(x.recordCount).endLine();
  x.text += data;
  return x;
}

std::string XTTourListLine(std::string_view fileName, const XTTextExport& tour) {
  if (!tour.header) return {};
  const XTTourHeader& h = *tour.header;
  std::string line;
  LineWriter w(line);
  w.text(fileName).tab().text(XTDateText(h.start)).tab().text(XTTimeText(h.start)).tab();
  w.text(XTDurationText(h.durationSeconds)).tab().field(tour.totalDistance100).tab();
  w.field(h.startAltitudeMetres).tab().field(h.mode);
  return line;
}

}  // namespace alt
