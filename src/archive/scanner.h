#pragma once
// Scanning a map picture. The scanner is reached through one narrow interface so that the
// picture chooser does not care whether a scanner library is present; this build has none and
// says so.
#include <QImage>
#include <filesystem>
#include <memory>
#include <string>

namespace alt {

struct ScanResult {
  bool ok = false;
  QImage picture;
  std::string message;  // why there is no picture
};

class Scanner {
 public:
  virtual ~Scanner() = default;
  virtual ScanResult Acquire() = 0;
};

// The system's scanner access. Built without SANE: every scan reports the missing library.
std::unique_ptr<Scanner> SystemScanner();

// Scans and writes the picture as the map file `target`; an old map stays when anything fails.
ScanResult ScanMapPicture(Scanner& scanner, const std::filesystem::path& target);

}  // namespace alt
