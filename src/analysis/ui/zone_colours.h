#pragma once
// The plain colours of the zone bar and the heart-zone diagram: the classic named window colours,
// so that a copied diagram looks the same as in every earlier version.
#include <QColor>

#include "analysis/heart_chart_geometry.h"

namespace alt::zone_colours {

inline QColor green() { return QColor(0x00, 0x80, 0x00); }
inline QColor blue() { return QColor(0x00, 0x00, 0xFF); }
inline QColor aqua() { return QColor(0x00, 0xFF, 0xFF); }
inline QColor yellow() { return QColor(0xFF, 0xFF, 0x00); }
inline QColor red() { return QColor(0xFF, 0x00, 0x00); }
inline QColor silver() { return QColor(0xC0, 0xC0, 0xC0); }

// Zones 1..5 in the stacked bar.
inline QColor ofZone(int zone) {
  switch (zone) {
    case 1: return green();
    case 2: return blue();
    case 3: return aqua();
    case 4: return yellow();
    default: return red();
  }
}

inline QColor ofBand(BandColour c) {
  switch (c) {
    case BandColour::Silver: return silver();
    case BandColour::Green: return green();
    case BandColour::Blue: return blue();
    case BandColour::Aqua: return aqua();
    case BandColour::Yellow: return yellow();
    case BandColour::Red: return red();
  }
  return silver();
}

}  // namespace alt::zone_colours
