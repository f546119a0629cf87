#pragma once
// Where a port of the device-reading calls leads. The variables let a demonstration or a test put
// the simulated computer (a pseudo-terminal) or a dump file in place of the real line:
//   VELMO_IMPORT_COM<n>  the path for serial port n
//   VELMO_IMPORT_USB     the path for the USB adapter
//   VELMO_IMPORT_PORT    the path for any port not named otherwise
// Without them serial port n is /dev/ttyS<n-1> and the USB adapter /dev/ttyUSB0 (the kernel's
// driver for the adapter's chip).
//   VELMO_IMPORT_ADAPTERS  the adapters' descriptions, separated by "|"
//   VELMO_IMPORT_LOG       a file every call appends its arguments to
#include <filesystem>
#include <string>
#include <vector>

namespace alt::zellink {

// `port` as the caller passed it: the decimal number, or empty for the USB adapter.
std::filesystem::path PortPath(const std::string& port);

std::vector<std::string> AdapterDescriptions();

void LogCall(const std::string& line);

}  // namespace alt::zellink
