#pragma once
// Two small tours used across the XT tests, with their text exports and tour list lines written
// out by hand.
#include <string>

#include "xtimport/xt_tour_builder.h"

namespace alt::testing {

inline XTRecord XTRec(int speed, int heart, int climb, bool marker, int cadence, int temperature) {
  return XTRecord{speed, heart, climb, marker, cadence, temperature};
}

// Spikes in speed and cadence, a climb, a descent of one foot, a marker, a negative temperature
// and an end between two records.
inline XTTourFileSpec OrdinaryTour() {
  XTTourFileSpec s;
  s.start = {2007, 6, 5, 10, 0, 0};
  s.end = {2007, 6, 5, 10, 1, 10};
  s.altitudeDigits = 625;  // 190.5 m, halves to even
  s.mode = 0;
  s.count = 258;
  s.distance100 = 29;  // 0.29 km, exact
  s.records = {XTRec(200, 120, 10, false, 80, 20), XTRec(1800, 121, -1, true, 250, -5)};
  return s;
}

inline const char* const kOrdinaryExport =
    "XTFile\r\n"
    "4\r\n"
    "4\t190\t05.06.2007\t10:00:00\t0\t05.06.2007\t10:01:10\t29\t00:01:10\t258\r\n"
    "22\r\n"
    "3\r\n"
    "0\t36000\t0\t0\t120\t193\t0\t80\t20\r\n"
    "20\t36020\t11\t2000\t120\t193\t0\t80\t20\r\n"
    "40\t36040\t22\t2000\t121\t193\t1\t80\t-5\r\n"
    "70\t36070\t22\t2000\t121\t193\t1\t80\t-5\r\n";

// Over midnight, below sea level ("100050" is -51 ft), mode 2 with distance bytes that are no
// digits (not read then), a climb of exactly 1024 ft, a first record with the marker and a
// temperature byte of minus zero, a cadence spike, and a file cut off inside the third record.
inline std::string OddTourBytes() {
  XTTourFileSpec s;
  s.start = {2007, 6, 4, 23, 59, 30};
  s.end = {2007, 6, 5, 0, 0, 30};
  s.altitudeDigits = 100050;
  s.mode = 2;
  s.count = 7;
  s.records = {XTRec(123, 95, 1024, true, 0, 0), XTRec(5, 96, -1, false, 246, -10)};
  s.endMark = false;
  std::string bytes = BuildXTTourFile(s);
  bytes[22] = bytes[23] = bytes[24] = static_cast<char>(0xFA);
  bytes[31] = static_cast<char>(0x80);
  return bytes + std::string("\x01\x02\x03", 3);
}

// The walk ends inside the third record; the final line at the end time repeats the last one.
inline const char* const kOddExport =
    "XTFile\r\n"
    "4\r\n"
    "4\t-16\t04.06.2007\t23:59:30\t2\t05.06.2007\t00:00:30\t0\t00:01:00\t7\r\n"
    "7\r\n"
    "3\r\n"
    "0\t86370\t0\t0\t95\t296\t1\t0\t0\r\n"
    "20\t86390\t7\t1230\t95\t296\t1\t0\t0\r\n"
    "40\t86410\t7\t50\t96\t296\t0\t0\t-10\r\n"
    "60\t86430\t7\t50\t96\t296\t0\t0\t-10\r\n";

inline const char* const kOrdinaryListLine = "05.06.2007\t10:00:00\t00:01:10\t22\t190\t0\r\n";
inline const char* const kOddListLine = "04.06.2007\t23:59:30\t00:01:00\t7\t-16\t2\r\n";

}  // namespace alt::testing
