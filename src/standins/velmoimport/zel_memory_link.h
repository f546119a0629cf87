#pragma once
// The exchange with a ZEL computer's memory as our device-reading library speaks it. The host asks
// with "RD" and the device kind (0 ZEL4 family, 1 ZEL5); the computer answers with "M", the dump's
// length (4 bytes, little-endian), the dump, and the sum of the dump's bytes (4 bytes,
// little-endian, modulo 2^32).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace alt::zellink {

inline constexpr char kReplyMark = 'M';
inline constexpr std::size_t kReplyHead = 5;    // mark + length
inline constexpr std::size_t kReplyTail = 4;    // sum
// Far above any ZEL memory (the largest dump is a few hundred KB); a longer announcement is a
// damaged answer, never an allocation.
inline constexpr std::uint32_t kMaxDumpBytes = 4u << 20;

std::string EncodeRequest(int deviceKind);
// The device kind of a request, nullopt when `bytes` is no complete request.
std::optional<int> DecodeRequest(std::string_view bytes);

std::string EncodeReply(std::string_view dump);

enum class ReplyState { Incomplete, Complete, Bad };
struct ReplyParse {
  ReplyState state = ReplyState::Incomplete;
  std::string dump;    // when Complete
  std::string error;   // when Bad
  std::size_t total = 0;  // the answer's full length once its head is known, else 0
};
// Judges the bytes received so far. Bytes after a complete answer are ignored.
ReplyParse ParseReply(std::string_view bytes);

}  // namespace alt::zellink
