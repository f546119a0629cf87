#pragma once
// The main window's keyboard: a key press (Qt key code, modifiers, typed text) and the window's
// situation turn into one command id, so that the bindings are data the tests can read and the
// window only carries the commands out.
#include <string>

namespace alt {

enum class KeyCommandId {
  None,
  // Ctrl and Ctrl+Shift combinations.
  SettingsColours,    // Ctrl+Shift+F: settings on "Farben/Schriften", then rebuild
  GreyChart,          // Ctrl+Shift+G
  NextTab,            // Ctrl+F6
  PreviousTab,        // Ctrl+Shift+F6
  PagePrevious,       // Ctrl+Left
  PageNext,           // Ctrl+Right
  PageFirst,          // Ctrl+Down
  PageLast,           // Ctrl+Up
  // Alt combinations outside overlay mode.
  StretchUpCoarse,    // Alt+PageUp: SF + 0.05
  StretchDownCoarse,  // Alt+PageDown: SF − 0.05
  StretchUp,          // Alt+Up: SF + 0.01
  StretchDown,        // Alt+Down: SF − 0.01
  PreviousRecord,     // Alt+Left: "&Vorhergehender Datensatz"
  NextRecord,         // Alt+Right: "&Nächster Datensatz"
  // Alt combinations in overlay mode.
  OverlayPageUp,      // −10 km / −500 s
  OverlayPageDown,    // +10 km / +500 s
  OverlayUp,          // −2.5 km / −250 s
  OverlayDown,        // +2.5 km / +250 s
  OverlayLeft,        // +0.1 km / +10 s
  OverlayRight,       // −0.1 km / −10 s
  OverlayHome,        // Alt+Home
  // The cursor marker.
  RemoveCursorMarker,      // Esc, End
  CloseRawDataWindows,     // Esc, End while a raw-data window is open (the marker goes too)
  MarkerLeftEnd,           // PageUp
  MarkerRightEnd,          // PageDown
  MarkerLeft,              // Left: one pixel
  MarkerRight,             // Right: one pixel
  MarkerRight50,           // Up
  MarkerLeft50,            // Down
  MarkerMiddle,            // M
  // Plain keys.
  Unzoom,                  // Home
  TogglePointLabels,       // K
  PagesClear,              // numpad * on tab 0
  PagesUp,                 // numpad + on tab 0
  PagesDown,               // numpad − on tab 0
  YearPeriodAll,           // numpad * on a year-chart tab
  YearPeriodLonger,        // numpad + on a year-chart tab
  YearPeriodShorter,       // numpad − on a year-chart tab
  ToggleSurfaceLegend,     // F4
  SaveConcateFile,         // F7
  ToggleSection,           // NumLock
  ToggleShrinkingToolbar,  // "+" of the main keyboard
  XAxisStepOne,            // "^" or "\" of the main keyboard
  // Typed characters.
  TogglePercentMarkers,    // %
  ClipboardViewer,         // C
  ToggleLightOverlay,      // D in overlay mode
  ToggleZoneMode,          // H
  ToggleOverlayLabels,     // L
  ToggleAxis,              // Q, when the switch is enabled
  OverlayOff,              // Ü
  FineStepsOn,             // "<" or ">" held
  CoarseStepsOn,           // the blank held
  // While the ride animation runs; each plays a click sound.
  AnimationFaster10,       // PageUp
  AnimationSlower10,       // PageDown
  AnimationFaster1,        // Right
  AnimationSlower1,        // Left
  AnimationDefaultSpeed,   // Up
  AnimationIgnore,         // Space
  AnimationStop,           // any other key
};

// What the window knows when a key is pressed.
struct KeyInput {
  int key = 0;               // Qt::Key
  unsigned modifiers = 0;    // Qt::KeyboardModifiers as bits
  std::string text;          // the typed text, UTF-8
  int tab = 0;               // 0 profile chart, 1..3 the year charts
  bool overlayMode = false;
  bool animationRunning = false;
  bool offsetFieldFocused = false;
  bool rawDataWindowOpen = false;
};

KeyCommandId KeyCommand(const KeyInput& input);

// Whether the command plays the click sound of the animation keys.
bool IsAnimationSpeedKey(KeyCommandId id);

// The animation's frame-rate factor after one of its speed keys; other ids leave it.
int AnimationFactorAfter(KeyCommandId id, int factor, int defaultFactor);

}  // namespace alt
