/*
 * Computes the colour of one gradient band for the chart fill and the background, as a smooth ramp
 * towards white or as stepped greys, and the pixel row where band b starts.
 */
#include "chart/fill_gradients.h"

#include <algorithm>

namespace alt {
namespace {

// c + n × k / 255, halves away from zero (all terms are non-negative).
int Ramp(int c, int n, int k) { return c + (2 * n * k + 255) / 510; }

// Each channel starts at its base (r0, g0, b0) when n = 0 and reaches base plus span when n = 255.
struct Ramp3 {
  int r0, rk, g0, gk, b0, bk;
  QRgb at(int n) const { return qRgb(Ramp(r0, n, rk), Ramp(g0, n, gk), Ramp(b0, n, bk)); }
};

// The fill gradients 15..20 as functions of n = 255 − b.
constexpr Ramp3 kFillRamps[] = {
    {0, 255, 0, 255, 255, 0},       // 15 "BlueWhite"
    {58, 197, 46, 209, 50, 205},    // 16 "GrayWhite"
    {138, 117, 71, 184, 143, 112},  // 17 "PurpleWhite"
    {233, 22, 233, 22, 65, 190},    // 18 "YellowWhite"
    {223, 32, 33, 222, 17, 238},    // 19 "RedWhite"
    {0, 255, 0, 255, 128, 127},     // 20 "NavyWhite"
};

constexpr QRgb kStepEnd[] = {
    qRgb(0, 0, 255), qRgb(0, 0, 0), qRgb(128, 0, 128), qRgb(255, 255, 0), qRgb(255, 0, 0), qRgb(0, 0, 128),
};

int ClampBand(int b) { return std::clamp(b, 0, kGradientBands - 1); }

}  // namespace

QRgb FillBandColour(int index, int b) {
  if (!IsFillGradient(index)) return qRgb(255, 255, 255);
  // Since n = 255 − b, band 0 gets base plus the full span, white for BlueWhite, and the base
  // colour comes back as b rises.
  return kFillRamps[index - kFirstGradient].at(255 - ClampBand(b));
}

QRgb SteppedFillBandColour(int index, int b) {
  if (!IsFillGradient(index)) return qRgb(255, 255, 255);
  b = ClampBand(b);
  // Bands 0..55 are white, 56..130 silver, 131..170 grey, and any band above that is the
  // gradient's end colour in kStepEnd.
  if (b <= 55) return qRgb(255, 255, 255);
  if (b <= 130) return qRgb(192, 192, 192);
  if (b <= 170) return qRgb(128, 128, 128);
  return kStepEnd[index - kFirstGradient];
}

QRgb BackgroundBandColour(int index, int b) {
  b = ClampBand(b);
  const int n = 255 - b;
  switch (index) {
    case 15: case 16: case 19: return FillBandColour(index, b);
    case 17: return qRgb(Ramp(109, n, 146), Ramp(18, n, 237), Ramp(109, n, 146));  // "PurpleWhite"
    case 18: return qRgb(255, 255, Ramp(189, n, 66));                               // "SunWhite"
    // Ramps with b rather than n: band 0 is navy (0, 0, 128), and the higher the band, the nearer
    // to white.
    case 20: return qRgb(b, b, Ramp(128, b, 127));                                  // "NavyWhite", navy on top
    case 21: return qRgb(Ramp(28, n, 227), Ramp(100, n, 155), Ramp(92, n, 163));    // "GreenWhite"
    case 22: { const int g = Ramp(178, b, 77); return qRgb(g, g, g); }              // "Metallic"
    case 23: { const int g = Ramp(178, n, 77); return qRgb(g, g, g); }              // "Metalic2"
    case 24: { const int g = Ramp(128, b, 127); return qRgb(g, g, g); }             // "WhiteGray"
    case 25: return qRgb(255, 255, Ramp(189, b, 66));                               // "WhiteSun"
    // Indexes without a background ramp of their own are white.
    default: return qRgb(255, 255, 255);
  }
}

int BandEdge(int top, int span, int b) {
  // Rounds span × b / 256 half away from zero by working on doubled values in 64 bits, so span × b
  // cannot overflow: span 64, b 2 gives 512 / 512 = 1, and span −64 gives −1.
  const long long twice = 2LL * span * b;  // span × b / 256, halves away from zero
  const long long q = twice >= 0 ? (twice + 256) / 512 : -((-twice + 256) / 512);
  return top + static_cast<int>(q);
}

}  // namespace alt
