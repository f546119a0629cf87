// The database list file from any bytes: every name it yields is a plain file name, and the list
// written back reads as the same names.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "diary/database_list.h"
#include "platform/safe_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const alt::DatabaseList list = alt::ParseDatabaseList(bytes);
  for (const std::string& name : list.names) {
    if (!alt::isSafeFileName(name)) std::abort();
  }
  const alt::DatabaseList again = alt::ParseDatabaseList(alt::DatabaseListText(list.names));
  if (again.names != list.names || !again.skipped.empty()) std::abort();
  return 0;
}
