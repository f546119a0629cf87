/*
 * Turns the chart's stored colour settings into QColors. A palette index 0..25 is looked up in the
 * fixed 0xBBGGRR table, and an out-of-range slot value falls back to the slot's built-in default.
 * ResolveChartColors gathers every slot, the 3D fill and the three font colours into one
 * ChartColors for a drawing. The raw background, profile-fill and pattern values are kept
 * alongside, because the drawing needs more than their colours.
 */
#include "chart/chart_palette.h"

namespace alt {
namespace {

struct PaletteEntry {
  std::string_view name;
  std::uint32_t bgr;
};

// Indexes 0..14 in stored order; StoredValue and Name read it only below kPlainPaletteSize, and
// the 3D fill only with FRP limited to that range.
constexpr std::array<PaletteEntry, kPlainPaletteSize> kPlain{{
    {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clNavy", 0x800000},
    {"clPurple", 0x800080}, {"clGray", 0x808080},   {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF}, {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},   {"clGray", 0x808080},   {"clWhite", 0xFFFFFF},
}};

constexpr std::uint32_t kWhiteBgr = 0xFFFFFF;
constexpr int kFirstWhiteBackground = 14;

// The built-in `Colors`: what a slot shows when its stored index is outside the palette.
constexpr std::array<int, kColorSlotCount> kDefaultSlots{0, 7, 0, 14, 6, 0, 9, 0, 7, 6, 1, 5, 9, 3, 5, 6, 9, 7, 4};
constexpr int kDefaultFill3D = 9;

bool inPalette(int index) { return index >= 0 && index < kPaletteSize; }

// A two-level lookup: the stored index first, else the slot's default index, else black. Example:
// an axis slot holding 30 is outside 0..25, so it takes default index 0, black. slot must be below
// kColorSlotCount.
QColor slotColour(const TOptions& options, int slot) {
  const QColor fallback = ChartPalette::Colour(kDefaultSlots[slot], Qt::black);
  return ChartPalette::Colour(options.Colors[slot], fallback);
}

}  // namespace

// Red sits in the low byte: 0x0000FF (clRed) gives red 255, green 0, blue 0.
QColor BgrToColor(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

QColor ColourNumberToColor(int number) {
  // Any non-zero top byte counts as a system colour, so negative numbers such as -1 (0xFFFFFFFF)
  // also give black.
  const auto value = static_cast<std::uint32_t>(number);
  if ((value & 0xFF000000u) != 0) return Qt::black;  // system colour: the window text colour
  return BgrToColor(value);
}

std::optional<std::uint32_t> ChartPalette::StoredValue(int index) {
  if (!inPalette(index)) return std::nullopt;
  if (index < kPlainPaletteSize) return kPlain[index].bgr;
  return kWhiteBgr;
}

QColor ChartPalette::Colour(int index, QColor fallback) {
  const auto stored = StoredValue(index);
  return stored ? BgrToColor(*stored) : fallback;
}

QColor ChartPalette::BackgroundColour(int index, QColor fallback) {
  if (index >= kFirstWhiteBackground && index < kPaletteSize) return Qt::white;
  return Colour(index, fallback);
}

std::string_view ChartPalette::Name(int index) {
  if (index < 0 || index >= kPlainPaletteSize) return {};
  return kPlain[index].name;
}

ChartColors ResolveChartColors(const TOptions& options) {
  ChartColors c;
  c.axis = slotColour(options, kSlotAxis);
  c.maxAltitude = slotColour(options, kSlotMaxAltitude);
  c.altitudeLines = slotColour(options, kSlotAltitudeLines);
  // The raw index is kept even outside 0..25, so later steps can tell gradient backgrounds
  // (15..25) apart; the colour itself falls back to white.
  c.backgroundIndex = options.Colors[kSlotBackground];
  c.background = ChartPalette::BackgroundColour(c.backgroundIndex, Qt::white);
  c.legendFill = slotColour(options, kSlotLegendFill);
  c.legendFont = slotColour(options, kSlotLegendFont);
  c.profileFillIndex = options.Colors[kSlotProfileFill];
  c.profileFill = slotColour(options, kSlotProfileFill);
  c.fillPattern = options.Colors[kSlotFillPattern];
  c.pulse = slotColour(options, kSlotPulse);
  for (int i = 0; i < 4; ++i) c.surface[i] = slotColour(options, kSlotSurfaceA + i);
  c.speed = slotColour(options, kSlotSpeed);
  c.temperature = slotColour(options, kSlotTemperature);
  for (int i = 0; i < 3; ++i) c.zones[i] = slotColour(options, kSlotZone1 + i);
  c.zonePulse = slotColour(options, kSlotZonePulse);
  // FRP is limited to the plain colours 0..14; any other value uses index 9, clYellow in the
  // table.
  const int frp = options.FRP >= 0 && options.FRP < kPlainPaletteSize ? options.FRP : kDefaultFill3D;
  c.fill3D = ChartPalette::Colour(frp, Qt::yellow);
  c.axisFont = ColourNumberToColor(options.ACol);
  c.commentFont = ColourNumberToColor(options.KCol);
  c.tourInfoFont = ColourNumberToColor(options.TICol);
  return c;
}

Qt::BrushStyle FillPatternStyle(int pattern) {
  switch (pattern) {
    case kFillClear: return Qt::NoBrush;
    case kFillHorizontal: return Qt::HorPattern;
    case kFillVertical: return Qt::VerPattern;
    case kFillForwardDiagonal: return Qt::FDiagPattern;
    case kFillBackwardDiagonal: return Qt::BDiagPattern;
    case kFillCross: return Qt::CrossPattern;
    case kFillDiagonalCross: return Qt::DiagCrossPattern;
    // kFillSolid and every value outside 1..7 fill solid.
    default: return Qt::SolidPattern;
  }
}

}  // namespace alt
