#pragma once
// Writes XT tour files the way the computer stores them: for the simulated computer, for test
// fixtures, fuzz seeds and benchmarks.
#include <string>
#include <vector>

#include "xtimport/xt_tour_header.h"
#include "xtimport/xt_tour_record.h"

namespace alt {

struct XTTourFileSpec {
  XTClock start{2007, 6, 5, 10, 0, 0};
  XTClock end{2007, 6, 5, 11, 0, 0};
  int altitudeDigits = 0;  // the six digits as stored; above 99999 they mean 99999 − digits feet
  int mode = 0;
  int count = 0;
  int distance100 = 0;  // the header distance in hundredths, six digits
  std::vector<XTRecord> records;
  bool endMark = true;  // a record of 0xFF bytes after the last one
};

// One record's six bytes. Altitude changes of −1023..1024 feet and temperatures of −127..127 °C
// are stored as sign and magnitude; the other fields are cut to their bits.
std::string EncodeXTRecord(const XTRecord& r);
std::string BuildXTTourFile(const XTTourFileSpec& spec);

}  // namespace alt
