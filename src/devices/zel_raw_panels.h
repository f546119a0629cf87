#pragma once
// What the ZEL raw-data window shows beside its tour list: the device's totals from line 0 of
// the tour list, and the device's internal parameters.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "import/zel_decoder.h"

namespace alt {

// "Gerät:" label of a device class; empty for 0.
std::string DeviceLabel(int deviceClass, const TKopfdatenZel& kopf);
// The name the date warning uses: "XT414", "ZEL4", the Pro's model name, "ZEL5".
std::string DeviceDateName(int deviceClass, const TKopfdatenZel& kopf);
std::string DateWarningText(const std::string& name);

// Two ride times "h:m:s" added: "hh:mm:ss" (hours go on past 99).
std::string RideTimeSum(const std::string& a, const std::string& b);

// Rows: ride time, km, climb, descent.
struct TotalsPanel {
  std::string device;
  bool descentRow = true;
  bool bikeColumns = false;
  bool rdsColumn = false;
  std::array<std::string, 4> sum, bike1, bike2, rds;
};
TotalsPanel TotalsOf(int deviceClass, const TKopfdatenZel& kopf, const std::string& line0);

// The parameter grid: 18 rows of label and value; rows a device does not use stay empty.
inline constexpr int kParameterRows = 18;
using ParameterGrid = std::array<std::pair<std::string, std::string>, kParameterRows>;
ParameterGrid ParametersOf(int deviceClass, bool feet, const TKopfdatenZel& kopf);

}  // namespace alt
