#pragma once
// The curve check boxes of the page "Grafik" and the profile fill list: every change of a box runs
// its rule, and the rules chain until the boxes settle. The fill list follows the zone colouring
// so that a gradient fill comes back when the zone colouring is switched off again.
#include <cstdint>

namespace alt::settingsui {

enum class CurveBox { SecondScale, Pulse, Speed, Temperature, Cadence, Zones, All };

struct CurveBoxes {
  bool secondScale = false;  // "Zweite HM-Skala"
  bool pulse = false;        // "Pulswerte"
  bool speed = false;        // "km/h"
  bool temperature = false;  // "Temperatur"
  bool cadence = false;      // "Trittfrequenz"
  bool zones = false;        // "HF-Zonen"
  bool all = false;          // "Alle"

  bool& operator[](CurveBox box);
  bool operator==(const CurveBoxes&) const = default;
};

// Outlives the dialog: the fill index last chosen in "Profil-Füllfarbe" and whether a gradient
// was put back for the zone colouring.
struct FillMemory {
  int lastChosenFill = -1;
  bool gradientRestore = false;
};

struct CurveState {
  CurveBoxes boxes;
  int profileFill = 0;  // index shown in "Profil-Füllfarbe"
  FillMemory fill;
};

// The temperature curve exists only for recordings of these sources.
bool TemperatureAllowed(std::uint8_t sourceCode);

// `box` was set to `checked`, with the mouse or by the program; returns the settled state.
CurveState ChangeCurveBox(CurveState state, CurveBox box, bool checked, bool byMouse, bool temperatureAllowed);

// An entry was chosen in "Profil-Füllfarbe".
CurveState ChooseProfileFill(CurveState state, int index);

inline constexpr int kFirstGradientFill = 15;
inline constexpr int kLastGradientFill = 22;
// The plain colour standing in for a gradient fill (the colour the gradient starts from).
int SolidOfGradient(int index);

}  // namespace alt::settingsui
