#pragma once
// What the tour-file readers share: the settings they read and how a read ended. Each reader
// decodes into a staging profile the caller has cleared, hands the tour over there and classifies
// it; the caller makes it the current profile only when the read ended Ok.
#include <cstdint>

#include "import/zel_decoder.h"
#include "platform/number_format.h"

namespace alt {

enum class TourReadStatus {
  Ok,
  OverLimit,   // the file announces more points (or lines) than an import may bring
  OldVersion,  // a Morvidane file older than the readers know
  Damaged,     // a count, line or record the file promises is not there or does not read
  NoData,      // too little to make a tour of
};

struct TourReadResult {
  TourReadStatus status = TourReadStatus::Damaged;
  long long announced = 0;      // points or lines the file announced (for the limit message)
  int pointsWritten = 0;        // slots of the staging profile that may have been written
  std::uint8_t sourceCode = 0;  // where the tour came from, on success
};

struct TourReadSettings {
  DecodeSettings decode;
  char decimalSeparator = '.';  // of the program's own text exports, by the setting IMS
  Date today;                   // the date a text export gets
};

TourReadSettings TourReadSettingsFrom(const TOptions& options, const Date& today);

}  // namespace alt
