/*
 * Builds a reproducible XT tour file from a TourSpec. The header is filled first, then one 6-byte
 * record per 20 s is drawn from a generator seeded with spec.seed. The end time, distance and page
 * count depend on the records, so they are written back into the header last.
 */
#include "sim/ant/xt_tour_maker.h"

#include <algorithm>
#include <random>

namespace alt::sim {

// Example: 24 becomes 0x42. Only the last two digits are kept.
std::uint8_t toSwappedBcd(int v) { return static_cast<std::uint8_t>((v / 10 % 10) | ((v % 10) << 4)); }

namespace {

std::uint8_t toBcd(int v) { return static_cast<std::uint8_t>(((v / 10 % 10) << 4) | (v % 10)); }

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysIn(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : days[m - 1];
}

// Steps one day at a time, carrying into month and year. An n of zero or less returns d unchanged.
Date addDays(Date d, long long n) {
  while (n-- > 0) {
    if (++d.day > daysIn(d.year, d.month)) {
      d.day = 1;
      if (++d.month > 12) {
        d.month = 1;
        ++d.year;
      }
    }
  }
  return d;
}

void putDate(std::uint8_t* p, const Date& d) {
  p[0] = toSwappedBcd(d.year / 100);
  p[1] = toSwappedBcd(d.year % 100);
  p[2] = toSwappedBcd(d.month);
  p[3] = toSwappedBcd(d.day);
}

}  // namespace

std::vector<std::uint8_t> makeXtTour(const TourSpec& spec) {
  std::mt19937 rng(spec.seed);
  std::vector<std::uint8_t> file(26, 0);
  putDate(&file[0], spec.start);
  file[4] = toSwappedBcd(spec.hour);
  file[5] = toSwappedBcd(spec.minute);
  file[6] = toSwappedBcd(spec.second);
  const int alt = spec.altitudeFeet;  // six digits, byte 9 first
  // Six BCD digits, lowest pair in byte 7: 1200 feet gives 0x00, 0x12, 0x00 in bytes 9, 8 and 7.
  file[9] = toBcd(alt / 10000);
  file[8] = toBcd(alt / 100);
  file[7] = toBcd(alt);
  file[12] = static_cast<std::uint8_t>(spec.mode & 0x0F);

  long long distanceCentiKm100 = 0;  // km × 100 × 36000, kept exact
  int speed = 200;
  for (int i = 0; i < spec.records; ++i) {
    // Each record draws from rng in a fixed order. Reordering the draws changes every file made
    // from a given seed.
    speed = std::clamp(speed + static_cast<int>(rng() % 41) - 20, 0, 600);
    const int heart = 90 + static_cast<int>(rng() % 80);
    const int climb = static_cast<int>(rng() % 13) - 6;
    // A descent stores its magnitude plus 1024 as a sign bit. The word holds speed in bits 0..11,
    // heart rate in bits 12..19 and the climb from bit 20.
    const std::uint32_t altitude = climb < 0 ? 1024u + static_cast<std::uint32_t>(-climb) : static_cast<std::uint32_t>(climb);
    std::uint32_t word = static_cast<std::uint32_t>(speed) | (static_cast<std::uint32_t>(heart) << 12) | (altitude << 20);
    if (i % 50 == 49) word |= 0x80000000u;
    const int temperature = static_cast<int>(rng() % 30) - 5;
    file.push_back(static_cast<std::uint8_t>(word));
    file.push_back(static_cast<std::uint8_t>(word >> 8));
    file.push_back(static_cast<std::uint8_t>(word >> 16));
    file.push_back(static_cast<std::uint8_t>(word >> 24));
    file.push_back(static_cast<std::uint8_t>(60 + rng() % 40));
    file.push_back(static_cast<std::uint8_t>(temperature < 0 ? 0x80 | -temperature : temperature));
    // The sum stays exact in units of 1/36000 km and is divided once at the end, so rounding does
    // not build up.
    distanceCentiKm100 += speed * 20;  // 0.1 km/h × 20 s
  }
  for (int i = 0; i < 6; ++i) file.push_back(0xFF);

  // End of the tour: the start plus 20 s per record.
  long long seconds = spec.hour * 3600LL + spec.minute * 60 + spec.second + spec.records * 20LL;
  const Date end = addDays(spec.start, seconds / 86400);
  seconds %= 86400;
  putDate(&file[15], end);
  file[19] = toSwappedBcd(static_cast<int>(seconds / 3600));
  file[20] = toSwappedBcd(static_cast<int>(seconds / 60 % 60));
  file[21] = toSwappedBcd(static_cast<int>(seconds % 60));
  // Distance with two decimals: 0.1 km/h × s / 3600 = km / 10; × 100 for two decimals.
  const long long hundredths = distanceCentiKm100 * 100 / 36000;
  file[24] = toBcd(static_cast<int>(hundredths / 10000));
  file[23] = toBcd(static_cast<int>(hundredths / 100));
  file[22] = toBcd(static_cast<int>(hundredths));

  std::size_t size = std::max(file.size(), spec.minimumSize);
  // Example: 100 records make 26 + 600 + 6 = 632 bytes. That pads to 640, so bytes 13 and 14 hold
  // 9.
  size = (size + 63) / 64 * 64;
  file.resize(size, 0xFF);
  const std::size_t pagesLessOne = size / 64 - 1;
  file[13] = static_cast<std::uint8_t>(pagesLessOne);
  file[14] = static_cast<std::uint8_t>(pagesLessOne >> 8);
  return file;
}

}  // namespace alt::sim
