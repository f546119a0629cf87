/*
 * Works out where the device-reading exports send their traffic, which adapters they report and
 * where they log their calls. Environment variables come first; otherwise fixed device paths or
 * the /dev/serial/by-id listing are used. PortPath turns the caller's port text into a path,
 * AdapterDescriptions lists adapter names, and LogCall appends a line to an optional file. All
 * three read variables through one helper that treats an empty value as unset.
 */
#include "port_map.h"

#include <cstdlib>
#include <fstream>

namespace alt::zellink {
namespace {

namespace fs = std::filesystem;

// A variable set to "" falls back exactly as if it were absent.
const char* variable(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v && *v ? v : nullptr;
}

// Any non-digit, "0", or a value already past 9999 before the next digit yields port 1; e.g. "3"
// gives 3, "COM3" gives 1, and "123456" gives 1 once n is 12345 at the '6'.
int portNumber(const std::string& port) {
  int n = 0;
  for (char c : port) {
    if (c < '0' || c > '9' || n > 9999) return 1;
    n = n * 10 + (c - '0');
  }
  return n > 0 ? n : 1;
}

// Empty pieces are dropped, so "a||b|" gives {"a","b"}.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == separator) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

fs::path PortPath(const std::string& port) {
  if (port.empty()) {
    if (const char* v = variable("VELMO_IMPORT_USB")) return v;
    if (const char* v = variable("VELMO_IMPORT_PORT")) return v;
    return "/dev/ttyUSB0";
  }
  const int n = portNumber(port);
  if (const char* v = variable("VELMO_IMPORT_COM" + std::to_string(n))) return v;
  if (const char* v = variable("VELMO_IMPORT_PORT")) return v;
  // Port n maps to /dev/ttyS<n-1>, e.g. "1" gives /dev/ttyS0; portNumber never returns less than
  // 1, so the index is never negative.
  return "/dev/ttyS" + std::to_string(n - 1);
}

std::vector<std::string> AdapterDescriptions() {
  if (const char* v = variable("VELMO_IMPORT_ADAPTERS")) return split(v, '|');
  // The kernel names an adapter after its maker, product and serial number.
  std::vector<std::string> found;
  std::error_code ec;
  // With the error code, a missing directory leaves the loop with nothing to visit instead of
  // throwing, and the result is empty.
  for (const auto& entry : fs::directory_iterator("/dev/serial/by-id", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find("FTDI") != std::string::npos) found.push_back(name);
  }
  return found;
}

void LogCall(const std::string& line) {
  // The file is opened, appended to and closed again for every line.
  if (const char* file = variable("VELMO_IMPORT_LOG")) std::ofstream(file, std::ios::app) << line << '\n';
}

}  // namespace alt::zellink
