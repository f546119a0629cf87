/*
 * Rejects names that could leave a folder or break a path: either platform's separator, the dot
 * names and control bytes.
 */
#include "platform/safe_name.h"

namespace alt {

bool isSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || b < 0x20 || b == 0x7F) return false;
  }
  return true;
}

}  // namespace alt
