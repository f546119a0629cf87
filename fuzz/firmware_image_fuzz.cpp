// The firmware image loader on arbitrary bytes. The first byte picks the file name, so that both
// the plain text and the gzip-packed path are reached; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "firmflash/firmware_image.h"
#include "firmflash/flash_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view name = (data[0] & 1) ? "fuzz.TiHez" : "fuzz.TiHex";
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const alt::firm::FirmwareLoad load = alt::firm::LoadFirmware(name, bytes);
  // What the update relies on must hold for every load that passed.
  if (load.ok) {
    for (const alt::firm::FirmwareSection& s : load.sections) {
      if (s.start % 512 != 0 || s.image.size() % 512 != 0 || s.start + s.image.size() != 0x10000 ||
          s.pages != static_cast<int>(s.image.size() / 128))
        std::abort();
    }
    if (load.sections.empty() || alt::firm::ImagesToWrite(load).size() != load.sections.size()) std::abort();
  } else if (load.error.empty() || load.log.empty() || load.log.back() != load.error ||
             !alt::firm::ImagesToWrite(load).empty()) {
    std::abort();  // a failed load must say why and offer nothing to write
  }
  return 0;
}
