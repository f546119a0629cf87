#pragma once
// The corrections the settings dialog makes when a field is left, the e-mail check and the
// waypoint symbol pictures. Plain functions on the field values, so that every limit is testable
// without a window.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace alt::settingsui {

// Fields with a correction on leaving.
enum class LimitedField { XAxis, YAxis, YZoom, PictureHeight, PictureWidth, MaxHF };

// The text a field shows after it was left with `text`: a number outside its range is brought
// back into it, an empty field stays empty (applying keeps the setting then) and text that is no
// number is left for the check before applying.
std::string CorrectOnLeave(LimitedField field, std::string_view text);

double ClampXAxis(double km);          // below 0: 1; above 100: 100; 0 itself stays
int ClampYAxis(int metres);            // 10..1000
int ClampYZoomPercent(int percent);    // 1..200
int ClampPictureHeight(int pixels);    // 300..1500
int ClampPictureWidth(int pixels);     // 600..2500
// A maximal heart rate that cannot be a person's falls back to a plausible one rather than the bound.
int CorrectMaxHF(int bpm);             // below 120: 170; above 250: 220

// The address has something before its first "@", and after it a "." that is neither its first
// nor its last character.
bool EmailOk(std::string_view address);
inline constexpr const char* kEmailQuestion =
    "Sind Sie sicher, daß Sie ihre EMail-Adresse richtig eingegeben haben?";

// Row r (0-based) of the symbol list shows name r with the picture number of entry kSymbolPairing[r] - 1.
inline constexpr std::array<int, 8> kSymbolPairing{3, 2, 1, 5, 6, 7, 8, 4};
inline constexpr int kSymbolPictureCount = 42;
// A left click raises the picture number, a right click lowers it; both wrap around 1..42.
int StepSymbolPicture(int picture, bool up);

// The text of a decimal number as the fields show it: no decimals when whole, else one ("2,5").
std::string ShortDecimal(double value);

}  // namespace alt::settingsui
