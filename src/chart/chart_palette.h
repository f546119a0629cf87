#pragma once
// The chart palette: the 26 colour indexes every stored colour setting of the chart uses, and the
// 19 colour slots of `Colors` resolved to colours for one drawing.
//
// Stored colours are 24-bit numbers 0xBBGGRR (red in the low byte); QColor/QRgb hold them the
// other way round, so every conversion goes through BgrToColor.
#include <QColor>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/options.h"

namespace alt {

inline constexpr int kPaletteSize = 26;         // indexes 0..25
inline constexpr int kPlainPaletteSize = 15;    // 0..14: plain colours the settings lists offer

// Positions in the `Colors` value.
enum ColorSlot : int {
  kSlotAxis = 0,            // "Achsen"
  kSlotMaxAltitude = 1,     // "HöheMax"
  kSlotAltitudeLines = 2,   // "Höhenlinien"
  kSlotBackground = 3,      // "Hintergrund", 0..25
  kSlotLegendFill = 4,      // "Leg.-Füllfarbe"
  kSlotLegendFont = 5,      // "Legende Font"
  kSlotProfileFill = 6,     // "Profil-Füllfarbe", 0..22
  kSlotFillPattern = 7,     // "Füllmuster", 0..7 (a pattern, not a colour)
  kSlotPulse = 8,           // "Zweitkurve"
  kSlotSurfaceA = 9,        // "Standard"
  kSlotSurfaceB = 10,
  kSlotSurfaceC = 11,
  kSlotSurfaceD = 12,
  kSlotSpeed = 13,          // "Geschw.-Kurve"
  kSlotTemperature = 14,    // "Temp.-Kurve"
  kSlotZone1 = 15,
  kSlotZone2 = 16,
  kSlotZone3 = 17,
  kSlotZonePulse = 18,      // "Farbe der Pulskurve im HFZ-Modus"
  kColorSlotCount = 19,
};

// The fill patterns of the "Füllmuster" slot, in stored order.
enum FillPattern : int {
  kFillSolid = 0,
  kFillClear = 1,
  kFillHorizontal = 2,
  kFillVertical = 3,
  kFillForwardDiagonal = 4,
  kFillBackwardDiagonal = 5,
  kFillCross = 6,
  kFillDiagonalCross = 7,
};

QColor BgrToColor(std::uint32_t bgr);

// A colour number of the settings (font colours `ACol`, `KCol`, `TICol`): 0x00BBGGRR, or a
// reference to a system colour when the top byte is 0xFF. The only system colour the settings
// use is the window text colour, which is black on the desktops we run on.
QColor ColourNumberToColor(int number);

struct ChartPalette {
  // The colour of `index`, or `fallback` for an index outside 0..25. 15..25 name gradients and
  // textures; as a plain colour they are white.
  static QColor Colour(int index, QColor fallback);
  // As Colour, but every index from 14 to 25 is white: the background slot's own table.
  static QColor BackgroundColour(int index, QColor fallback);
  // The stored 0xBBGGRR value of `index` (0xFFFFFF for 15..25); nullopt outside 0..25.
  static std::optional<std::uint32_t> StoredValue(int index);
  // "clBlack" ... "clWhite" for 0..14; empty for the gradient and texture indexes.
  static std::string_view Name(int index);
};

// The colour slots and the font colours of one drawing.
struct ChartColors {
  QColor axis;
  QColor maxAltitude;
  QColor altitudeLines;
  QColor background;
  QColor legendFill;
  QColor legendFont;
  QColor profileFill;    // plain colour; white for the gradient and texture indexes
  QColor pulse;
  std::array<QColor, 4> surface;  // A..D
  QColor speed;
  QColor temperature;
  std::array<QColor, 3> zones;    // heart-rate zone bands 1..3
  QColor zonePulse;
  QColor fill3D;         // `FRP`
  QColor axisFont;
  QColor commentFont;
  QColor tourInfoFont;

  // The raw indexes where the drawing needs more than the colour.
  int backgroundIndex = 14;   // 15..25: gradient background
  int profileFillIndex = 9;   // 15..20 gradient, 21..22 texture fill
  int fillPattern = kFillSolid;
};

// Fills every slot from `Colors`, `FRP` and the three font colours. An index outside the palette
// takes the colour of the slot's built-in default index.
ChartColors ResolveChartColors(const TOptions& options);

// The brush style of a "Füllmuster" value; an unknown pattern fills solid.
Qt::BrushStyle FillPatternStyle(int pattern);

}  // namespace alt
