/*
 * Resizes a picture with a Lanczos kernel of support 3 in two separable passes. makeTaps
 * precomputes, for each output position, the first source index, the number of taps and weights
 * normalised to sum 1. Lanczos3 applies the horizontal taps to every source row into a float
 * buffer, then the vertical taps to rows of that buffer. Only RGB is carried through; the output
 * is opaque RGB32.
 */
#include "archive/lanczos.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace alt {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSupport = 3.0;

double sinc(double x) {
  // sin(πx)/(πx) is 0/0 at x = 0, so the limit 1 is returned instead.
  if (x == 0.0) return 1.0;
  x *= kPi;
  return std::sin(x) / x;
}

double lanczos3(double x) { return std::abs(x) < kSupport ? sinc(x) * sinc(x / kSupport) : 0.0; }

// For every output position the first source index and the normalised weights of its taps.
struct Taps {
  // first holds the lowest source index of each output's taps; count holds the number of taps
  // used, at most stride.
  std::vector<int> first;
  std::vector<int> count;
  std::vector<float> weights;  // `width` rows of `stride` weights
  int stride = 0;
};

Taps makeTaps(int in, int out) {
  Taps t;
  // E.g. 1000 → 250 pixels: scale 4, filterScale 4, support 12, stride 2·12 + 1 = 25 weights per
  // output.
  const double scale = static_cast<double>(in) / out;
  // Shrinking widens the filter so that every source pixel contributes.
  const double filterScale = std::max(1.0, scale);
  const double support = kSupport * filterScale;
  t.stride = static_cast<int>(std::ceil(support)) * 2 + 1;
  t.first.resize(out);
  t.count.resize(out);
  t.weights.assign(static_cast<std::size_t>(out) * t.stride, 0.0f);
  for (int i = 0; i < out; ++i) {
    // Output pixel i covers source coordinates i·scale to (i + 1)·scale; its centre is measured
    // against source pixel centres at index + 0.5.
    const double center = (i + 0.5) * scale;
    // Near the edges the range is cut to the image, so fewer taps are used and normalising keeps
    // their weights summing to 1.
    const int lo = std::max(0, static_cast<int>(std::floor(center - support)));
    const int hi = std::min(in - 1, static_cast<int>(std::ceil(center + support)));
    // The min with stride keeps n within the output's row of weights.
    const int n = std::min(hi - lo + 1, t.stride);
    double sum = 0;
    float* w = &t.weights[static_cast<std::size_t>(i) * t.stride];
    for (int k = 0; k < n; ++k) {
      // Dividing by filterScale stretches the kernel when shrinking; when enlarging it is 1 and
      // the kernel reaches 3 source pixels either side.
      const double v = lanczos3((lo + k + 0.5 - center) / filterScale);
      w[k] = static_cast<float>(v);
      sum += v;
    }
    // The sum != 0 test guards the division.
    for (int k = 0; k < n && sum != 0; ++k) w[k] = static_cast<float>(w[k] / sum);
    t.first[i] = lo;
    t.count[i] = n;
  }
  return t;
}

// Lanczos lobes are negative, so sums can fall below 0 or pass 255 at sharp edges; they are
// rounded and clamped.
unsigned char clampByte(float v) { return static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

QImage Lanczos3(const QImage& source, int width, int height) {
  if (source.isNull() || width <= 0 || height <= 0) return {};
  const QImage src = source.convertToFormat(QImage::Format_RGB32);
  const int sw = src.width(), sh = src.height();
  const Taps horizontal = makeTaps(sw, width);
  const Taps vertical = makeTaps(sh, height);

  // Rows first, into a float buffer of width × source height (three channels).
  std::vector<float> mid(static_cast<std::size_t>(width) * sh * 3);
  // mid holds width × source height pixels of three floats each, unclamped, so the second pass
  // works on the full-precision sums.
  for (int y = 0; y < sh; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    float* out = &mid[static_cast<std::size_t>(y) * width * 3];
    for (int x = 0; x < width; ++x) {
      const float* w = &horizontal.weights[static_cast<std::size_t>(x) * horizontal.stride];
      // By makeTaps' hi bound, first[x] + count[x] − 1 is at most sw − 1, so p[k] stays inside the
      // row.
      const QRgb* p = row + horizontal.first[x];
      float r = 0, g = 0, b = 0;
      for (int k = 0; k < horizontal.count[x]; ++k) {
        r += w[k] * qRed(p[k]);
        g += w[k] * qGreen(p[k]);
        b += w[k] * qBlue(p[k]);
      }
      out[x * 3] = r;
      out[x * 3 + 1] = g;
      out[x * 3 + 2] = b;
    }
  }

  QImage result(width, height, QImage::Format_RGB32);
  std::vector<float> acc(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    // acc is reused for every output row and must be cleared first.
    std::fill(acc.begin(), acc.end(), 0.0f);
    const float* w = &vertical.weights[static_cast<std::size_t>(y) * vertical.stride];
    for (int k = 0; k < vertical.count[y]; ++k) {
      // Each tap adds one whole intermediate row weighted by w[k].
      const float* in = &mid[static_cast<std::size_t>(vertical.first[y] + k) * width * 3];
      for (int i = 0; i < width * 3; ++i) acc[i] += w[k] * in[i];
    }
    auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < width; ++x) {
      row[x] = qRgb(clampByte(acc[x * 3]), clampByte(acc[x * 3 + 1]), clampByte(acc[x * 3 + 2]));
    }
  }
  return result;
}

}  // namespace alt
