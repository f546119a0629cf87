#pragma once
// Section mode ("Profilsektion"): the profile cut into sections of equal distance, each boundary
// marked by a line from the baseline up to the profile, each section labelled with its average
// gradient, and the distance labels counted from the window start (absolute in a partial view).
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "chart/display_list.h"
#include "chart/profile_pass.h"

namespace alt {

// The section grid, but never wider than the distance step; 0 when there is no usable step.
double SectionStep(double grid, double distanceStep);

struct SectionBoundary {
  double km = 0;   // the boundary s0 + k × step
  int index = 0;   // first point at or beyond it
};

// Boundaries from truncate(window start + 0.5) on, one step apart, up to the window end; a
// boundary that no point reaches ends the list.
std::vector<SectionBoundary> SectionBoundaries(const TProfile& profile, const ChartLayout& layout, double step);

// Average gradient of the section between two boundary points; nothing for a section without
// length.
std::optional<double> SectionGradient(const TProfile& profile, int from, int to);

// "0.0" when it is narrower than the section's width − 1, else "0" when that is, else nothing.
using TextWidth = std::function<int(const QString&)>;
QString SectionGradientText(double gradient, int sectionPixels, const TextWidth& width);

// White on the dark fills (grey-white and navy-white gradients, plain black or navy; in the 3D
// chart the 3D fill), black otherwise.
QColor SectionTextColour(const ChartColors& colors, ChartKind kind, int fill3DIndex);

// Lines, gradient texts and distance labels.
DisplayList SectionItems(const ProfilePass& pass, double step, bool partialView);

}  // namespace alt
