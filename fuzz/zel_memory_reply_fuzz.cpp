// The ZEL computer's memory answer as our device-reading library receives it: whatever the line
// brings, the parse ends Incomplete, Bad or Complete with a dump the answer really holds, and a
// prefix of a complete answer never reads as complete.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "standins/velmoimport/zel_memory_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace alt::zellink;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ReplyParse p = ParseReply(bytes);
  if (p.state == ReplyState::Complete) {
    if (p.dump.empty() || p.dump.size() > kMaxDumpBytes) std::abort();
    const std::string again = EncodeReply(p.dump);
    if (bytes.substr(0, again.size()) != again) std::abort();
    if (ParseReply(bytes.substr(0, again.size() - 1)).state == ReplyState::Complete) std::abort();
  }
  if (p.state == ReplyState::Bad && p.error.empty()) std::abort();
  (void)DecodeRequest(bytes);
  return 0;
}
