#pragma once
// The main window's display commands without widgets: time or distance axis, pages, zoom and
// unzoom, section mode, vertical stretch, overlay with its offset, picture size and "&Invertieren".
// They change the workspace's settings record and the chart's view state in place, talk to the
// person through the Prompter, and tell the window what it has to renew in a ViewEffects value.
// The window only reads `display()`, `enabled()` and the texts and applies the effects.
#include <filesystem>
#include <memory>
#include <string>

#include "chart/chart_view_state.h"
#include "model/profile_overlay.h"
#include "model/profile_records.h"
#include "model/workspace.h"
#include "platform/prompter.h"
#include "shell/profile_commands.h"

namespace alt {

// The limits every change of the vertical stretch `SF` is held to.
inline constexpr double kMinStretch = 0.01;
inline constexpr double kMaxStretch = 2.00;
// "Zeichenfläche vergrößern" / "verkleinern": the step and the limits of the picture size.
inline constexpr int kPictureStep = 50;
inline constexpr int kMaxGrowHeight = 1450, kMaxGrowWidth = 2450;
inline constexpr int kMinShrinkHeight = 350, kMinShrinkWidth = 650;
// Tours of a day or more cannot be drawn over a time axis that wraps at midnight.
inline constexpr int kMostTimeAxisSeconds = 86400;

inline constexpr char kZeroPointPagesText[] = "Bei Nullpunkt verschobenen Profilen nicht möglich!";
inline constexpr char kMultiDayTimeAxisText[] =
    "\rMehrtagestouren (>24h) können nicht\rim Zeitmodus dargestellt werden!";
inline constexpr char kOverlayDialogTitle[] = "Profildatei überblenden";
inline constexpr char kOverlayDialogFilter[] = "ALP-Dateien (*.alp)|*.alp|Alle (*.*)|*.*";

// What the value bar shows after a command.
enum class ValueBarShows {
  Unchanged,
  Totals,  // the header totals of the whole tour
  Window,  // the window statistics of the zoom window
};

// What the window renews after a command. A command that did nothing returns all false.
struct ViewEffects {
  bool rebuildChart = false;
  bool removeCursorMarker = false;
  ValueBarShows valueBar = ValueBarShows::Unchanged;
  bool commandsChanged = false;       // reread `enabled()`
  bool pictureSizeChanged = false;    // new Pbreite × Phoehe: picture and "Pixel: " field
  bool stretchBoxChanged = false;     // reread `stretchBoxValue()`
  bool pageIndicatorChanged = false;  // reread `pageIndicator()`
  bool overlayFieldChanged = false;   // reread `overlayOffsetText()` and the field's visibility
  bool showProfileTab = false;        // back to tab 0
  bool refused = false;               // the command was refused (a message may have been shown)

  ViewEffects& operator|=(const ViewEffects& other);
  bool any() const;

  // A new window onto the tour: the chart is rebuilt without the cursor marker, the value bar
  // shows the totals, and the page indicator and the overlay field are read anew.
  static ViewEffects NewWindow();
};

// The enabled state of the display commands and fields.
struct ViewCommandStates {
  bool axisSwitch = false;    // "Zeit-/Wegeachse umschalten", "Weg-/Zeitachse", key Q
  bool sectionMode = false;   // "Profilsektion", "Profilsektion ein/aus"
  bool tv = false;            // "TV-Bericht", "&TV-Übertragung" and the TV button
  bool pageMoves = false;     // "Vorblättern", "Zurückblättern", "Seitenanfang", "Seitenende",
                              // "Seiten löschen", "Seitenanzahl verringern"
  bool overlayOff = false;    // "Überblendmodus aus", "Überblendmodus ausschalten"
  bool overlayOffset = false; // the "OFFSET" field with its spin button (shown while on)
  bool markerList = false;    // "&Prozentwerteliste..."
  bool loadedCommands = false;  // the commands that need a loaded profile

  bool operator==(const ViewCommandStates&) const = default;
};

// The display state of the main window that the settings record and the view state do not hold.
struct ViewDisplay {
  bool loaded = false;
  bool axisSwitchAllowed = false;   // the load or import allowed the time/distance switch
  bool sectionAllowed = true;       // the load allowed section mode
  bool tvAllowed = true;
  double rememberedXSkala = 10;     // x-axis step to restore on unzoom
  double rememberedSF = 0.1;        // stretch to restore on unzoom
  double endDistance = 0;           // distance of the second-to-last point at load
  bool threeD = false;              // "&3D-Profil"

  bool overlay = false;             // overlay mode on
  double overlayOffset = 0;         // km, or s on a time axis; negative moves it to the right
  double overlayStart = 0;          // where the overlay's window starts: zoom start + offset
  int overlayPointCount = 0;
  OverlayTitle overlayTitle;
};

// Which keys are held while the overlay offset is stepped.
enum class OverlayStepKey {
  None,
  Fine,    // "<" or ">"
  Coarse,  // the blank
};
// How the overlay offset is stepped.
enum class OverlayStepInput {
  SpinArrow,  // the up or down arrow of the spin button
  Drag,       // dragging on the spin button
  Wheel,      // the mouse wheel over the field
};
// The keyboard moves of the overlay: Alt with these keys.
enum class OverlayKeyMove { PageUp, PageDown, Up, Down, Left, Right };

// The step of one overlay move: km on a distance axis, s on a time axis.
double OverlayStepSize(bool timeAxis, OverlayStepKey key, OverlayStepInput input);
// The signed change of the overlay offset for an Alt key.
double OverlayKeyAmount(bool timeAxis, OverlayKeyMove move);

// `SF` held to kMinStretch..kMaxStretch; NaN gives kMinStretch.
double ClampStretch(double sf);

// The outcome of a zoom rectangle on the profile chart, in the units of the axis.
struct ZoomRequest {
  double pressPosition = 0;    // km or s under the press
  double releasePosition = 0;  // km or s under the release
  int pressY = 0;
  int releaseY = 0;
  int chartHeight = 0;         // H of the chart as last drawn
  int bottomMargin = 20;       // M of the chart as last drawn
  // Highest altitude of the points of the chart as last drawn; used when the view is partial or
  // paged, the header's MaxAltitude otherwise.
  std::int32_t highestDrawnAltitude = 0;
};

// The picture size presets of "&Profilgrößenvorgaben": 0 is the user-defined size `UP`, 1..7 the
// fixed sizes "  750 x 500" .. "1350 x 1100" (the last gives a height of 1110).
inline constexpr int kPresetCount = 8;
struct PictureSize {
  int width = 0;
  int height = 0;
};
PictureSize PresetPictureSize(const TOptions& options, int index);

class ViewCommands {
 public:
  ViewCommands(Workspace& ws, ChartViewState& view, Prompter& prompter);
  ~ViewCommands();
  ViewCommands(const ViewCommands&) = delete;
  ViewCommands& operator=(const ViewCommands&) = delete;

  // After a load: pages, zoom and overlay are reset and the state the load settled is taken.
  ViewEffects afterLoad(const LoadProfileResult& loaded);
  // After the profile was cleared or a load failed: nothing is shown.
  ViewEffects afterClear();
  // After another tour was appended: its new x-axis step becomes the one to restore, then unzoom.
  ViewEffects afterConcatenation();

  const ViewDisplay& display() const { return display_; }
  const ViewCommandStates& enabled() const { return enabled_; }
  const ChartViewState& view() const { return view_; }
  // "p/N" of the page indicator.
  std::string pageIndicator() const;
  // `SF` × 100 rounded, as the stretch box shows it.
  int stretchBoxValue() const;
  // The overlay start negated, "0.00", as the "OFFSET" field shows it.
  std::string overlayOffsetText() const;
  // "Pixel: " + width + "*" + height.
  std::string pixelText() const;
  // The overlay series while overlay mode is on, else null.
  const TDKP2Type* overlaySeries() const { return overlaySeries_.get(); }

  // "Zeit-/Wegeachse umschalten".
  ViewEffects toggleAxis();

  // Pages: "Seitenanzahl erhöhen" / "verringern", "Vorblättern", "Zurückblättern",
  // "Seitenanfang", "Seitenende", "Seiten löschen".
  ViewEffects pagesUp();
  ViewEffects pagesDown();
  ViewEffects pageNext();
  ViewEffects pagePrevious();
  ViewEffects pageFirst();
  ViewEffects pageLast();
  ViewEffects pagesClear();

  // "Unzoom" (key Home).
  ViewEffects unzoom();
  // The zoom rectangle released.
  ViewEffects applyZoom(const ZoomRequest& request);

  // "Profilsektion".
  ViewEffects toggleSection();

  // Vertical stretch: the box's text on Enter, a step of the spin button, keys or wheel, a
  // percentage of the box's menu or of a drag on the spin button.
  ViewEffects setStretchText(const std::string& text);
  ViewEffects stretchStep(double delta);
  ViewEffects setStretchPercent(int percent);
  // The key "^": x-axis step 1 km.
  ViewEffects xAxisStepOne();

  // "&Überblenden...": the open dialog, then overlayOn with the chosen file.
  ViewEffects overlayChoose();
  ViewEffects overlayOn(const std::filesystem::path& path);
  // "Überblendmodus aus".
  ViewEffects overlayOff();
  // One step of the spin button's arrows, a drag step or a wheel notch; `direction` +1 adds the
  // step to the offsets (down arrow, dragging down, wheel backward), −1 subtracts it.
  ViewEffects overlayStep(OverlayStepKey key, OverlayStepInput input, int direction);
  // Alt with an arrow or page key while overlay mode is on; otherwise the stretch keys
  // (Alt+PageUp/PageDown ±0.05, Alt+Up/Down ±0.01). Alt+Left/Right do nothing outside overlay mode.
  ViewEffects altKey(OverlayKeyMove move);
  // Alt+Home: the overlay back to the zoom start (when zoomed or paged) or to 0.
  ViewEffects overlayHome();

  // Picture size.
  ViewEffects growPicture();
  ViewEffects shrinkPicture();
  ViewEffects presetSize(int index);
  ViewEffects fitPicture(int width, int height);

  // "&3D-Profil".
  ViewEffects set3D(bool on);
  // "&Invertieren".
  ViewEffects reverse();

 private:
  bool timeAxis() const { return view_.zoom.timeAxis; }
  double pagingLength() const;
  double wholeTourEnd() const;
  std::int32_t durationSeconds() const;
  void showPage(int page);
  void resetPages();
  void wholeTourWindow();
  void updateEnabled();
  ViewEffects changed(ViewEffects effects);
  ViewEffects moveOverlay(double amount);
  ViewEffects setPicture(int width, int height);
  ViewEffects toTimeAxis();
  ViewEffects toDistanceAxis();

  Workspace& ws_;
  ChartViewState& view_;
  Prompter& prompter_;
  ViewDisplay display_;
  ViewCommandStates enabled_;
  // What the load allowed, restored when overlay mode ends.
  struct LoadAllows {
    bool axisSwitch = false;
    bool section = false;
    bool tv = false;
  } loadAllows_;
  std::unique_ptr<TDKP2Type> overlaySeries_;
};

}  // namespace alt
