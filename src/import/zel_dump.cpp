/*
 * Reads a raw dump file into memory together with its modification date, recognises its form and
 * turns scan result codes into messages. Form detection first drops leading junk with
 * TrimDumpJunk, then requires the signature, then decides by exact length alone. So a dump with
 * the signature but an unexpected length still counts as the text form.
 */
#include "import/zel_dump.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

namespace alt {
namespace {

// The first byte must be an upper-case 'A', while "FRO" is compared without regard to case; fewer
// than four bytes never match.
bool startsLikeADump(std::string_view b) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  return b.size() >= 4 && b[0] == 'A' && upper(b[1]) == 'F' && upper(b[2]) == 'R' && upper(b[3]) == 'O';
}

// Converts the file clock to the system clock, then to a local calendar date. Any file system or
// conversion error gives nullopt, and ReadDumpFile then falls back to the clock's date.
std::optional<Date> modificationDate(const std::filesystem::path& file) {
  std::error_code ec;
  const auto stamp = std::filesystem::last_write_time(file, ec);
  if (ec) return std::nullopt;
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(stamp));
  std::tm local{};
  if (!localtime_r(&t, &local)) return std::nullopt;
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

// Stops at the first 'A' or after 11 bytes. For example, "\r\nAFRO..." loses 2 bytes, while a dump
// with no 'A' among its first 11 bytes loses all 11.
std::string_view TrimDumpJunk(std::string_view bytes) {
  if (bytes.size() <= 10) return bytes;
  size_t drop = 0;
  while (drop < 11 && drop < bytes.size() && bytes[drop] != 'A') ++drop;
  return bytes.substr(drop);
}

int DetectDumpKindOfBytes(std::string_view bytes) {
  const std::string_view b = TrimDumpJunk(bytes);
  if (!startsLikeADump(b)) return kDumpKindText;
  // Lengths are those of the trimmed bytes: 65544 is the ZEL5 form, and the three lengths below
  // are the Pro form.
  if (b.size() == 65544) return kDumpKindZel5;
  if (b.size() == 65547 || b.size() == 65675 || b.size() == 65691) return kDumpKindPro;
  return kDumpKindText;
}

int DetectDumpKind(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return kDumpKindText;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DetectDumpKindOfBytes(bytes);
}

std::optional<DumpImage> ReadDumpFile(const std::filesystem::path& file, const Clock& clock) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  DumpImage dump;
  dump.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  dump.fileName = file.string();
  // A date the file system cannot give is replaced by today from the clock, so `modified` is
  // always set.
  dump.modified = modificationDate(file).value_or(clock.now().date);
  return dump;
}

std::string DumpResultMessage(int code, const std::string& fileName) {
  switch (code) {
    case kDumpOk: return {};
    case kDumpChecksumWrong: return "Die Prüfsumme ist falsch. Die Rohdaten könnten korrupt sein.";
    case kDumpNoTour: return "Rohdaten-Datei enthält keine verwertbaren Daten.";
    case kDumpNotADump: return "Keine Rohdaten-Datei!";
    case kDumpUnknownDevice: return "Verwendeter Bike-Computer nicht bekannt!";
    case kDumpMissing: return "Rohdaten-Datei '" + fileName + "'" + " nicht vorhanden!";
    // Unknown codes get the same text as kDumpNotADump.
    default: return "Keine Rohdaten-Datei!";
  }
}

}  // namespace alt
