// An XT tour file as the computer hands it over, decoded and converted to its text export and
// tour list line. Whatever the bytes, the export keeps its form: it starts with the two fixed
// lines, every line ends with CR LF, and the count line matches the data lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "xtimport/xt_text_export.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

std::size_t lineCount(const std::string& text) {
  std::size_t lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    check(i > 0 && text[i - 1] == '\r');
    ++lines;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const alt::XTTextExport x = alt::ConvertXTTour(bytes);
  check(x.text.rfind("XTFile\r\n4\r\n", 0) == 0);
  check(x.text.back() == '\n');
  const std::size_t lines = lineCount(x.text);
  if (!x.header) {
    check(lines == 2 && x.result == alt::kXTHeaderUndecodable);
    check(alt::XTTourListLine("a.dat", x).empty());
    return 0;
  }
  const std::size_t dataLines = lines - 5;
  check(x.recordCount == (dataLines > 0 ? static_cast<int>(dataLines) - 1 : 0));
  check((x.result == alt::kXTDone) == (dataLines > 0));
  // At most two lines for the first record, one per further record, one at the end.
  check(dataLines <= (size > 26 ? (size - 26) / 6 : 0) + 2);
  check(!alt::XTTourListLine("a.dat", x).empty());
  return 0;
}
