// A raw-data archive "Connect.daz" from memory: the ZIP directory, entry names and entry data as
// the tour list reads them, and each tour entry converted as the library would for one chosen tour.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "xtimport/xt_archive.h"
#include "xtimport/xt_text_export.h"
#include "xtimport/xt_tour_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto archive = alt::XTArchive::OpenMemory(bytes);
  if (!archive) return 0;
  const alt::XTTourList list = alt::ListXTTours(*archive);
  // A second walk reads every entry, tours or not, up to the limit.
  std::string entry;
  archive->Walk([&](const alt::XTArchiveEntry& e) {
    if (archive->ReadCurrent(alt::kXTEntryLimit, entry) == alt::XTEntryRead::Read && alt::IsXTTourEntryName(e.name))
      alt::ConvertXTTour(entry);
    return true;
  });
  // Whatever the archive holds, a listed name is a plain tour file name.
  for (std::size_t at = 0; at < list.text.size();) {
    const std::size_t end = list.text.find("\r\n", at);
    if (end == std::string::npos || !alt::IsXTTourEntryName(list.text.substr(at, list.text.find('\t', at) - at)))
      std::abort();
    at = end + 2;
  }
  return 0;
}
