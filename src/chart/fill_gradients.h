#pragma once
// The vertical colour gradients of the background and of the profile fill: 256 horizontal bands,
// b = 0 at the top to 255 at the bottom, and the stepped four-colour variant of the fill.
#include <QRgb>

namespace alt {

inline constexpr int kGradientBands = 256;

// Palette indexes that are more than a plain colour.
inline constexpr int kFirstGradient = 15;        // 15..20 gradient fills
inline constexpr int kLastFillGradient = 20;
inline constexpr int kFirstTexture = 21;         // 21 "MarsRocks", 22 "GlacierWhite"
inline constexpr int kLastTexture = 22;
inline constexpr int kLastBackgroundGradient = 25;

inline bool IsFillGradient(int index) { return index >= kFirstGradient && index <= kLastFillGradient; }
inline bool IsFillTexture(int index) { return index >= kFirstTexture && index <= kLastTexture; }
inline bool IsBackgroundGradient(int index) {
  return index >= kFirstGradient && index <= kLastBackgroundGradient;
}

// Colour of band `b` of the profile-fill gradient `index` (15..20); white for any other index.
QRgb FillBandColour(int index, int b);
// The same in four steps ("abgestufte Verlaufsfüllung"): white, grey 192, grey 128, end colour.
QRgb SteppedFillBandColour(int index, int b);
// Colour of band `b` of the background gradient `index` (15..25); white for any other index.
QRgb BackgroundBandColour(int index, int b);

// First row of band `b` when `span` rows from `top` are split into 256 bands:
// top + span × b / 256, halves away from zero. Band b covers [BandEdge(b), BandEdge(b + 1)).
int BandEdge(int top, int span, int b);

}  // namespace alt
