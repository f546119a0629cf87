#pragma once
// The 26-byte header of an XT tour file: start and end of the recording, start altitude, mode,
// the header distance and a count that is handed on unchanged.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace alt {

inline constexpr std::size_t kXTHeaderSize = 26;

struct XTClock {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
  bool sameDay(const XTClock& o) const { return year == o.year && month == o.month && day == o.day; }
  int secondsOfDay() const { return hour * 3600 + minute * 60 + second; }
};

struct XTTourHeader {
  XTClock start, end;
  int startAltitudeFeet = 0;
  int startAltitudeMetres = 0;  // feet × 0.3048, halves to even
  int mode = 0;                 // low nibble of byte 12
  int count = 0;                // bytes 13 and 14, passed on as they are
  long long distance100 = 0;    // the header distance in hundredths, exact; 0 from mode 2 on
  int startSeconds = 0;         // start time of day
  int durationSeconds = 0;      // over midnight when the dates differ
};

// nullopt when the header cannot be decoded: the file ends before byte 22 (before byte 25 when
// the distance is read, mode below 2), a date, time, altitude or read distance byte holds a nibble
// above 9, or a time of day lies outside 00:00:00..23:59:59.
std::optional<XTTourHeader> DecodeXTHeader(std::string_view bytes);

// "dd.mm.yyyy" and "hh:mm:ss" of a header clock.
std::string XTDateText(const XTClock& c);
std::string XTTimeText(const XTClock& c);
// The duration as the header line shows it; a day or more is "23:59:59".
std::string XTDurationText(int seconds);

}  // namespace alt
