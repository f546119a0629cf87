#pragma once
// Builds XT tour files as the computers store them: a 26-byte header, 6-byte records every 20 s,
// an all-0xFF word at the end, padded with 0xFF to whole 64-byte pages. Bytes 13 and 14 hold the
// page count less one, which is how the link library learns the file's length.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/number_format.h"

namespace alt::sim {

struct TourSpec {
  Date start{2024, 5, 5};
  int hour = 8, minute = 30, second = 0;
  int records = 100;
  int altitudeFeet = 1200;
  int mode = 0;
  std::uint32_t seed = 1;
  // The file is padded to at least this many bytes (rounded up to whole pages).
  std::size_t minimumSize = 0;
};

std::vector<std::uint8_t> makeXtTour(const TourSpec& spec);

// Two decimal digits with the first in the low nibble.
std::uint8_t toSwappedBcd(int twoDigits);

}  // namespace alt::sim
