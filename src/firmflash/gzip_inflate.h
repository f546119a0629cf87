#pragma once
// Unpacking of gzip-packed firmware files in memory, with a limit on what they may grow to:
// a full image in text form is a few hundred KB, so anything far larger is not a firmware file.
#include <optional>
#include <string>
#include <string_view>

namespace alt::firm {

inline constexpr std::size_t kMaxFirmwareText = 4u << 20;

struct Inflated {
  std::optional<std::string> text;  // empty optional when the stream is damaged, cut short or too large
  std::string problem;              // why, for the history
};

// One or more gzip members, back to back; anything else after them counts as damage.
Inflated InflateGzip(std::string_view packed, std::size_t limit = kMaxFirmwareText);

// True for the two bytes every gzip stream starts with.
bool LooksLikeGzip(std::string_view bytes);

}  // namespace alt::firm
