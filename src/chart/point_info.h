#pragma once
// The texts the chart shows about the point under the pointer: the status fields of the cursor
// marker, the point-information balloon of a Shift click, and the day balloon of the balance
// charts. Texts are UTF-8 with the decimal comma, as everything on screen.
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_hit_test.h"

namespace alt {

// How the horizontal line of the cursor marker is placed.
enum class MarkerLine {
  None,          // only the vertical line
  Pointer,       // through the pointer (the Alt drag)
  PointAltitude, // through the altitude of the point (a key moved it with Shift held)
};

struct CursorMarker {
  int x = -1;
  int y = -1;  // −1: no horizontal line
  int point = 0;
  std::string kmField;                  // "0,00 km / 412 hm / 3,5 %"
  std::optional<std::string> modeField; // none: the field shows its normal text
};

// The cursor marker at x (and the pointer's y for MarkerLine::Pointer). `clockAsElapsed` is the
// setting `ZTyp`: on a time axis the mode field then shows the elapsed time.
CursorMarker CursorMarkerAt(const ChartHitTest& hit, int x, int y, MarkerLine line, bool clockAsElapsed);

struct PointInfo {
  int point = 0;
  std::string kmField;             // position / altitude under the pointer / elapsed time
  std::vector<std::string> lines;  // the four balloon lines
};

// Shift + left press on the profile chart.
PointInfo PointInfoAt(const ChartHitTest& hit, int x, int y);

// "WC: " + felt temperature, or "WC: 0 °C" for a point without temperature (−40).
std::string WindchillText(double celsius, double kmh);

// The values of one diary day as the balance charts' balloon shows them.
struct DayInfoEntry {
  int day = 1, month = 1, year = 2000;
  double distance = 0;       // km
  std::string duration;      // "hh:mm:ss"
  double avgSpeed = 0;       // km/h
  int climb = 0;             // m
  int avgPulse = 0;
  double weight = 0;         // kg
  int restingPulse = 0;
  double temperature = -40;  // °C; −39 and below: not given
  int weather = 10;          // 0..5, anything else: not given
  int mood = 10;             // 0..5, anything else: not given
};

// The balloon lines for tab 1 (year) and tab 3 (day details); tab 2 and others give none.
std::vector<std::string> DayInfoLines(const DayInfoEntry& entry, int tab);
std::string WeatherText(int weather);
std::string MoodText(int mood);

// "Datum: dd.mm.yyyy" of the marker on the balance charts.
std::string BalanceMarkerText(int day, int month, int year);

// The three context-menu entries that change with the situation.
struct ContextMenuCaptions {
  std::string axis;     // "Wegachse" on a time axis, "Zeitachse" on a distance axis
  std::string scaling;  // "Kurvenskalierung" on tab 0, "Diagrammskalierung" on the balance tabs
  bool pasteEnabled = false;  // "Einfügen": the clipboard holds a file list
  bool operator==(const ContextMenuCaptions&) const = default;
};
ContextMenuCaptions ContextMenuCaptionsFor(bool timeAxis, int tab, bool clipboardHasFiles);

}  // namespace alt
