/*
 * Picks the scanner, which here always reports the missing SANE library, and turns a scan into a
 * map file. The target is written only after a picture has arrived.
 */
#include "archive/scanner.h"

#include "archive/jpeg_file.h"
#include "archive/map_picture.h"

namespace alt {
namespace {

class NoSane : public Scanner {
 public:
  ScanResult Acquire() override { return {false, {}, kNoSaneText}; }
};

}  // namespace

std::unique_ptr<Scanner> SystemScanner() { return std::make_unique<NoSane>(); }

ScanResult ScanMapPicture(Scanner& scanner, const std::filesystem::path& target) {
  ScanResult r = scanner.Acquire();
  if (!r.ok) return r;
  // A scanner that reports success but delivers no picture is turned into the no-scanner failure.
  if (r.picture.isNull()) return {false, {}, kNoScannerText};
  std::string error;
  if (!SaveJpeg(r.picture, target, &error)) return {false, {}, error};
  return r;
}

}  // namespace alt
