/*
 * Paints one 320 × 240 artwork per texture index, pixel by pixel, from value noise and stretches
 * it to the requested size. Lattice hashes integer cell corners to 0..1. ValueNoise blends the
 * four corners with the Smooth curve, Rock sums five octaves of that, and MarsRocks and
 * GlacierWhite turn Rock into colours. The seeds are fixed and nothing is cached, so every call
 * repeats all 76,800 pixel computations and gives the same picture.
 */
#include "chart/fill_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chart/fill_gradients.h"

namespace alt {
namespace {

// The artwork's own size; the chart stretches it like a picture supplied with the program.
constexpr int kTextureWidth = 320;
constexpr int kTextureHeight = 240;

// Lattice noise: a hash of the cell corners, smoothly interpolated, in 0..1.
double Lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// 3t² − 2t³ maps 0 → 0, 0.5 → 0.5 and 1 → 1 with zero slope at both ends, so neighbouring cells
// meet without a crease.
double Smooth(double t) { return t * t * (3 - 2 * t); }

double ValueNoise(double x, double y, std::uint32_t seed) {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const double tx = Smooth(x - xi), ty = Smooth(y - yi);
  const double a = Lattice(xi, yi, seed), b = Lattice(xi + 1, yi, seed);
  const double c = Lattice(xi, yi + 1, seed), d = Lattice(xi + 1, yi + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Several octaves: coarse boulders with fine grain on them.
double Rock(double x, double y, std::uint32_t seed) {
  // Cells shrink from 32 px to 2 px while weights halve from 1 to 1/16; dividing by their total,
  // 1.9375, keeps the result in 0..1.
  double sum = 0, weight = 0, amplitude = 1, scale = 1.0 / 32;
  for (int octave = 0; octave < 5; ++octave) {
    sum += amplitude * ValueNoise(x * scale, y * scale, seed + octave);
    weight += amplitude;
    amplitude *= 0.5;
    scale *= 2;
  }
  return sum / weight;
}

int Channel(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

QRgb MarsRocks(int x, int y) {
  const double v = Rock(x, y, 0x4D415253u);
  // Where noise on 6 px cells falls below 0.12, the shade drops to 55 %, which draws dark cracks.
  const double crack = ValueNoise(x / 6.0, y / 6.0, 0x5EEDu) < 0.12 ? 0.55 : 1.0;
  const double shade = (0.45 + 0.75 * v) * crack;
  return qRgb(Channel(190 * shade), Channel(90 * shade), Channel(50 * shade));
}

QRgb GlacierWhite(int x, int y) {
  const double v = Rock(x, y, 0x474C4143u);
  // Sine stripes about 56 px apart (2π × 9), bent sideways by up to 40 px of rock noise, give blue
  // values of 240..255.
  const double streak = 0.5 + 0.5 * std::sin((x + 40 * v) / 9.0);
  return qRgb(Channel(205 + 40 * v), Channel(222 + 30 * v), Channel(240 + 15 * streak));
}

}  // namespace

QImage FillTexture(int index, QSize size) {
  if (!IsFillTexture(index) || size.isEmpty()) return {};
  QImage art(kTextureWidth, kTextureHeight, QImage::Format_RGB32);
  for (int y = 0; y < kTextureHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(art.scanLine(y));
    // Index 21 draws rocks; the only other index that gets this far is 22.
    for (int x = 0; x < kTextureWidth; ++x) line[x] = index == kFirstTexture ? MarsRocks(x, y) : GlacierWhite(x, y);
  }
  return art.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace alt
