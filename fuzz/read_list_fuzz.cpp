// The line reader from any bytes, with and without unpacking: it must hand out exactly the lines
// it found, and a packed stream it accepts must have ended properly.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/packed_text.h"
#include "model/read_list.h"

namespace {

void readAll(bool allowUnpack, std::string_view bytes) {
  alt::TMyReadList list(allowUnpack);
  if (!list.OpenBytes(bytes)) {
    // Only a packed stream may be refused, and only when unpacking was asked for.
    if (!allowUnpack || !alt::IsPacked(bytes) || list.Error().empty()) std::abort();
    return;
  }
  std::size_t count = 0;
  std::string line;
  while (list.ReadLine(line)) ++count;
  if (count != list.LineCount() || !list.Eof() || list.ReadLine(line) || !line.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  readAll(false, bytes);
  readAll(true, bytes);
  return 0;
}
