#pragma once
// Drawing of the year, month and day balance charts into a picture of the chart size: white
// background, day slots of 31 per month, the series of the chosen style, the title, the summary
// box and the credit line. Touches no widget; the main window and the command-line tool show or
// save the picture.
#include <QImage>
#include <string>

#include "balance/balance_layout.h"
#include "balance/balance_summary.h"
#include "diary/year_balance.h"
#include "model/options.h"

namespace alt {

// The switches of the tab bar's popup menu; series switches start on.
struct BalanceOptions {
  // year chart
  bool km = true, climb = true, time = true, pulse = true, speed = true;
  // month chart
  bool monthSpeed = true;
  bool comparison = false;  // "Vergleichsmodus"
  bool absolute = false;    // "Absolutverteilung"
  // day chart
  bool weight = true, resting = true, temperature = true, mood = true, weather = true;
  bool markers = true;      // "Stimmungs-/Ereignismarker"
  bool values = false;      // "Werte einblenden"
  bool threeD = false;      // "3D-Diagramm"
};

// From the stored `YC`, `YC2` and `3D`.
BalanceOptions BalanceOptionsFrom(const TOptions& options);
// Back into them (the switches that are stored).
void StoreBalanceOptions(const BalanceOptions& balance, TOptions& options);

struct BalanceInput {
  const YearBalanceRecord* record = nullptr;
  std::string fileName;                          // "B2005.dat"
  const YearBalanceRecord* comparison = nullptr;  // month chart in comparison mode
  std::string comparisonFileName;
  std::string user;
  BalanceMonths range;
  int width = 0;
  int height = 0;
  BalanceOptions options;
};

struct BalanceDrawing {
  QImage image;        // null when nothing could be drawn
  SummaryBox summary;  // what the box shows; on paper it fills the report's fields instead
};

// `onScreen` false: for the print report, without the summary box.
BalanceDrawing DrawYearBalance(const BalanceInput& input, bool onScreen = true);
BalanceDrawing DrawMonthBalance(const BalanceInput& input, bool onScreen = true);
BalanceDrawing DrawDayDetails(const BalanceInput& input, bool onScreen = true);

// The series colours, for tests and legends.
namespace balance_colours {
inline const QColor kNavy{0, 0, 128}, kTeal{0, 128, 128}, kSilver{192, 192, 192}, kMaroon{128, 0, 0},
    kBlue{0, 0, 255}, kRed{255, 0, 0}, kGrey{128, 128, 128}, kYellow{255, 255, 0}, kLightYellow{255, 255, 192},
    kOrange{255, 128, 0}, kInk{0, 0, 0};
}

// The marker picture `index` (0..4), 14 × 14 px.
QImage BalanceMarkerPicture(int index);

}  // namespace alt
