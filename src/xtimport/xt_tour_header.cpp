/*
 * Reads the header of an XT tour file into an XTTourHeader and formats its clocks and durations as
 * text. DecodeXTHeader takes the start and end clocks, the six-digit altitude and, for modes below
 * 2, the six-digit distance, all stored as BCD. Any byte rejected by the BCD readers, any clock
 * out of range, or a file too short gives no header. The start's seconds of day and the duration
 * are worked out from the two clocks.
 */
#include "xtimport/xt_tour_header.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model/rounding.h"
#include "xtimport/xt_bytes.h"

namespace alt {
namespace {

using xt::Bcd;
using xt::SwappedBcd;

const std::uint8_t* at(std::string_view bytes, std::size_t i) {
  return reinterpret_cast<const std::uint8_t*>(bytes.data()) + i;
}

// Date and time from six swapped-BCD bytes (four for the date when the year takes two).
std::optional<XTClock> decodeClock(const std::uint8_t* year, const std::uint8_t* rest) {
  const auto y1 = SwappedBcd(year[0]), y2 = SwappedBcd(year[1]);
  const auto mo = SwappedBcd(rest[0]), d = SwappedBcd(rest[1]);
  const auto h = SwappedBcd(rest[2]), mi = SwappedBcd(rest[3]), s = SwappedBcd(rest[4]);
  if (!y1 || !y2 || !mo || !d || !h || !mi || !s) return std::nullopt;
  // The computer's clock never shows more; other digits would turn the duration negative.
  if (*h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  // The two year bytes are digit pairs: 20 and 7 give 2007.
  return XTClock{*y1 * 100 + *y2, *mo, *d, *h, *mi, *s};
}

// Six BCD digits, the most significant byte given first.
std::optional<int> sixDigits(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  const auto d1 = Bcd(b1), d2 = Bcd(b2), d3 = Bcd(b3);
  if (!d1 || !d2 || !d3) return std::nullopt;
  return *d1 * 10000 + *d2 * 100 + *d3;
}

}  // namespace

std::optional<XTTourHeader> DecodeXTHeader(std::string_view bytes) {
  // 22 bytes cover both clocks and the altitude; the distance at bytes 22 to 24 is read only for
  // modes below 2, which therefore need 25 bytes.
  if (bytes.size() < 22) return std::nullopt;
  const std::uint8_t* b = at(bytes, 0);
  XTTourHeader h;
  const auto start = decodeClock(b, b + 2);
  const auto end = decodeClock(b + 15, b + 17);
  const auto altitude = sixDigits(b[9], b[8], b[7]);
  if (!start || !end || !altitude) return std::nullopt;
  h.start = *start;
  h.end = *end;
  // Digits above 99999 stand for heights below zero, so 100050 gives −51 feet. Feet become metres
  // rounded half to even, so 1000 feet give 305 m.
  h.startAltitudeFeet = *altitude > 99999 ? 99999 - *altitude : *altitude;
  h.startAltitudeMetres = static_cast<int>(RoundHalfEven(h.startAltitudeFeet * 0.3048));
  h.mode = b[12] & 0x0F;
  h.count = xt::Le16(b + 13);
  if (h.mode < 2) {
    if (bytes.size() < 25) return std::nullopt;
    const auto distance = sixDigits(b[24], b[23], b[22]);
    if (!distance) return std::nullopt;
    h.distance100 = *distance;
  }
  h.startSeconds = h.start.secondsOfDay();
  const int difference = h.end.secondsOfDay() - h.startSeconds;
  // An end on another day wraps by one day: 23:50:00 to 00:10:00 gives 600 − 85800 + 86400 = 1200
  // s. On the same day the difference is taken without its sign.
  h.durationSeconds = h.start.sameDay(h.end) ? std::abs(difference) : difference + 86400;
  return h;
}

std::string XTDateText(const XTClock& c) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d.%.2d.%.4d", c.day, c.month, c.year);
  return text;
}

std::string XTTimeText(const XTClock& c) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d", c.hour, c.minute, c.second);
  return text;
}

std::string XTDurationText(int seconds) {
  // A day or more shows as 23:59:59.
  if (seconds >= 86400) return "23:59:59";
  char text[16];
  std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace alt
