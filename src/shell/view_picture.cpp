// The chart picture's size, the 3D chart and the reversed tour.
#include <algorithm>

#include "model/reverse_tour.h"
#include "shell/view_commands.h"

namespace alt {
namespace {

// Larger pictures are refused by the chart drawing anyway.
constexpr int kLargestSide = 16384;
// Together with kLargestSide, this bounds every size fitPicture accepts, and through it every
// preset.
constexpr int kSmallestSide = 50;

}  // namespace

// An index outside 0..7 gives 0 × 0, which fitPicture refuses as below the smallest side.
PictureSize PresetPictureSize(const TOptions& options, int index) {
  // "1350 x 1100" has always given a height of 1110; stored pictures and prints rely on it.
  static constexpr PictureSize kFixed[] = {{750, 500},  {850, 600},  {950, 700},  {1050, 800},
                                           {1150, 900}, {1250, 1000}, {1350, 1110}};
  if (index == 0) return {options.UP[0], options.UP[1]};
  if (index < 1 || index >= kPresetCount) return {};
  return kFixed[index - 1];
}

ViewEffects ViewCommands::setPicture(int width, int height) {
  TOptions& o = ws_.options;
  // An unchanged size returns all-false effects, so nothing is rebuilt.
  if (width == o.Pbreite && height == o.Phoehe) return {};
  o.Pbreite = width;
  o.Phoehe = height;
  return changed({.rebuildChart = display_.loaded, .pictureSizeChanged = true});
}

ViewEffects ViewCommands::growPicture() {
  const TOptions& o = ws_.options;
  // The limits are checked before the step: a height of exactly 1450 still grows to 1500.
  if (o.Phoehe > kMaxGrowHeight || o.Pbreite > kMaxGrowWidth) return {.refused = true};
  return setPicture(o.Pbreite + kPictureStep, o.Phoehe + kPictureStep);
}

ViewEffects ViewCommands::shrinkPicture() {
  const TOptions& o = ws_.options;
  // A height of exactly 350 still shrinks to 300, since only sizes below the limits are refused.
  if (o.Phoehe < kMinShrinkHeight || o.Pbreite < kMinShrinkWidth) return {.refused = true};
  return setPicture(o.Pbreite - kPictureStep, o.Phoehe - kPictureStep);
}

ViewEffects ViewCommands::presetSize(int index) {
  const PictureSize s = PresetPictureSize(ws_.options, index);
  return fitPicture(s.width, s.height);
}

ViewEffects ViewCommands::fitPicture(int width, int height) {
  if (width < kSmallestSide || height < kSmallestSide || width > kLargestSide || height > kLargestSide) {
    return {.refused = true};
  }
  return setPicture(width, height);
}

ViewEffects ViewCommands::set3D(bool on) {
  display_.threeD = on;
  ws_.options.KMH[1] = on ? 1 : 0;  // "&3D-Profil" is the second value of `KMH`
  // In overlay mode the kind stays Overlay, and overlayOff later picks the kind from threeD.
  if (!display_.overlay) view_.kind = on ? ChartKind::ThreeD : ChartKind::Flat;
  return changed({.rebuildChart = display_.loaded});
}

ViewEffects ViewCommands::reverse() {
  if (!display_.loaded) return {.refused = true};
  ReverseTour(ws_.profile);
  // The flag flips on each call, whatever ReverseTour does to the profile.
  view_.reversed = !view_.reversed;
  const ZoomWindow& z = view_.zoom;
  ViewEffects e;
  e.rebuildChart = true;
  e.removeCursorMarker = true;
  e.valueBar = z.zoomed || z.paged ? ValueBarShows::Window : ValueBarShows::Totals;
  return changed(e);
}

}  // namespace alt
