/*
 * Builds and checks the bytes exchanged with a ZEL computer: a three-byte request, and a reply
 * made of a mark, a little-endian length, the dump and a little-endian byte sum. ParseReply can be
 * called again on a growing receive buffer. It stays Incomplete until enough bytes arrive and
 * reports total as soon as the length is readable, so the caller knows how many bytes to wait for.
 */
#include "zel_memory_link.h"

namespace alt::zellink {
namespace {

// Least significant byte first: 0x01020304 appends 04 03 02 01.
void putLong(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads the four bytes at `at` from the highest down, undoing putLong; the caller has already
// checked that four bytes exist there.
std::uint32_t getLong(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

std::uint32_t sumOf(std::string_view bytes) {
  std::uint32_t sum = 0;
  for (unsigned char c : bytes) sum += c;
  return sum;
}

}  // namespace

std::string EncodeRequest(int deviceKind) {
  std::string r = "RD";
  // Any kind other than 1 is sent as 0.
  r += static_cast<char>(deviceKind == 1 ? 1 : 0);
  return r;
}

std::optional<int> DecodeRequest(std::string_view bytes) {
  if (bytes.size() < 3 || bytes[0] != 'R' || bytes[1] != 'D') return std::nullopt;
  const int kind = static_cast<unsigned char>(bytes[2]);
  if (kind > 1) return std::nullopt;
  return kind;
}

std::string EncodeReply(std::string_view dump) {
  std::string r(1, kReplyMark);
  putLong(r, static_cast<std::uint32_t>(dump.size()));
  r.append(dump);
  putLong(r, sumOf(dump));
  return r;
}

ReplyParse ParseReply(std::string_view bytes) {
  ReplyParse p;
  if (bytes.empty()) return p;
  if (bytes[0] != kReplyMark) {
    p.state = ReplyState::Bad;
    p.error = "the computer's answer does not start with its mark";
    return p;
  }
  if (bytes.size() < kReplyHead) return p;
  const std::uint32_t length = getLong(bytes, 1);
  // A zero length is refused as well as an oversized one.
  if (length == 0 || length > kMaxDumpBytes) {
    p.state = ReplyState::Bad;
    p.error = "the computer announces a memory of " + std::to_string(length) + " bytes";
    return p;
  }
  // For example, length 100 gives total 5 + 100 + 4 = 109.
  p.total = kReplyHead + length + kReplyTail;
  if (bytes.size() < p.total) return p;
  const std::string_view dump = bytes.substr(kReplyHead, length);
  if (sumOf(dump) != getLong(bytes, kReplyHead + length)) {
    p.state = ReplyState::Bad;
    p.error = "the memory's sum does not match";
    return p;
  }
  p.state = ReplyState::Complete;
  p.dump.assign(dump);
  return p;
}

}  // namespace alt::zellink
