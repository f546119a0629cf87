/*
 * Picks thumbnail sizes by shrinking a picture by √2 per step, and resamples RGB images with a
 * separable Lanczos-3 filter. tapsFor builds, for each target pixel on one axis, the first source
 * index and weights that sum to one. ResampleLanczos3 applies the horizontal taps to every source
 * row into an unrounded double buffer, then applies the vertical taps over that buffer. It rounds
 * and clamps to 0..255 only at the end. ThumbnailSize asks NeedsThumbnail whether to shrink at
 * all.
 */
#include "export/thumbnail.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace alt {
namespace {

constexpr double kLobes = 3.0;

// Windowed sinc: sinc(x)·sinc(x/3) simplifies to 3·sin(πx)·sin(πx/3)/(πx)². The x == 0 case avoids
// dividing by zero, and the kernel is zero from three lobes outward.
double lanczos(double x) {
  if (x == 0) return 1;
  if (std::abs(x) >= kLobes) return 0;
  const double px = std::numbers::pi * x;
  return kLobes * std::sin(px) * std::sin(px / kLobes) / (px * px);
}

// weights[k] is the weight of source sample first + k.
struct Tap {
  int first = 0;
  std::vector<double> weights;
};

// Filter taps for each target position along one axis.
std::vector<Tap> tapsFor(int source, int target) {
  std::vector<Tap> taps(static_cast<std::size_t>(target));
  const double scale = static_cast<double>(source) / target;
  // When shrinking, the kernel is widened by the scale so that it averages over more source
  // samples; when enlarging, it stays three samples wide. Example: 1000 to 250 gives scale 4,
  // support 12, stretch 4.
  const double support = kLobes * std::max(1.0, scale);
  const double stretch = std::max(1.0, scale);
  for (int t = 0; t < target; ++t) {
    // Maps the target pixel's centre into source coordinates: t = 0 at scale 4 gives 1.5.
    const double centre = (t + 0.5) * scale - 0.5;
    // Samples past either edge are dropped, and the normalisation below reweights the rest. For t
    // = 0 above: first = max(0, floor(-10.5)) = 0 and last = min(999, ceil(13.5)) = 14.
    const int first = std::max(0, static_cast<int>(std::floor(centre - support)));
    const int last = std::min(source - 1, static_cast<int>(std::ceil(centre + support)));
    Tap& tap = taps[static_cast<std::size_t>(t)];
    tap.first = first;
    double sum = 0;
    for (int s = first; s <= last; ++s) {
      const double w = lanczos((s - centre) / stretch);
      tap.weights.push_back(w);
      sum += w;
    }
    // Normalising keeps a flat colour flat. A zero sum is left alone to avoid dividing by zero.
    if (sum != 0)
      for (double& w : tap.weights) w /= sum;
  }
  return taps;
}

// Negative lobes can overshoot past 0 or 255, hence the clamp.
int channel(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

}  // namespace

// Reaching the limit on either side already counts.
bool NeedsThumbnail(QSize picture, int largestSide) {
  return picture.width() >= largestSide || picture.height() >= largestSide;
}

QSize ThumbnailSize(QSize picture, int largestSide) {
  if (!NeedsThumbnail(picture, largestSide) || largestSide < 1) return picture;
  int w = picture.width(), h = picture.height();
  // The do-while shrinks at least once, so a side exactly at the limit still gets smaller.
  // Example: 1000×750 with limit 400 goes to 707×530, then 499×374, then 352×264, where it stops.
  do {
    w = static_cast<int>(w / std::numbers::sqrt2);
    h = static_cast<int>(h / std::numbers::sqrt2);
  } while (w > largestSide || h > largestSide);
  // Truncation can take a thin side to 0; a thumbnail keeps at least one pixel per side.
  return {std::max(w, 1), std::max(h, 1)};
}

QImage ResampleLanczos3(const QImage& image, QSize size) {
  // In RGB32, each scan line can be read as QRgb values, with alpha ignored.
  const QImage src = image.convertToFormat(QImage::Format_RGB32);
  const int sw = src.width(), sh = src.height(), tw = size.width(), th = size.height();
  // Any empty source or target dimension gives a null image.
  if (sw < 1 || sh < 1 || tw < 1 || th < 1) return {};
  const std::vector<Tap> across = tapsFor(sw, tw), down = tapsFor(sh, th);
  // Horizontal pass into floating rows, then the vertical pass into the result.
  std::vector<double> rows(static_cast<std::size_t>(sh) * tw * 3);
  for (int y = 0; y < sh; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < tw; ++x) {
      const Tap& tap = across[static_cast<std::size_t>(x)];
      double r = 0, g = 0, b = 0;
      for (std::size_t k = 0; k < tap.weights.size(); ++k) {
        // tapsFor keeps first + k within 0..sw-1.
        const QRgb p = line[tap.first + static_cast<int>(k)];
        r += tap.weights[k] * qRed(p);
        g += tap.weights[k] * qGreen(p);
        b += tap.weights[k] * qBlue(p);
      }
      double* out = &rows[(static_cast<std::size_t>(y) * tw + x) * 3];
      out[0] = r, out[1] = g, out[2] = b;
    }
  }
  QImage result(tw, th, QImage::Format_RGB32);
  for (int y = 0; y < th; ++y) {
    const Tap& tap = down[static_cast<std::size_t>(y)];
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < tw; ++x) {
      double r = 0, g = 0, b = 0;
      for (std::size_t k = 0; k < tap.weights.size(); ++k) {
        // Reads the horizontally filtered row tap.first + k at column x.
        const double* in = &rows[(static_cast<std::size_t>(tap.first + static_cast<int>(k)) * tw + x) * 3];
        r += tap.weights[k] * in[0];
        g += tap.weights[k] * in[1];
        b += tap.weights[k] * in[2];
      }
      line[x] = qRgb(channel(r), channel(g), channel(b));
    }
  }
  return result;
}

}  // namespace alt
