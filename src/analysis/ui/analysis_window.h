#pragma once
// "Analyse": the analysis window with its pages "Intensitätszonen", "Zwischenzeiten",
// "Standzeiten" and "Wegeverteilung". Every page is filled from the current profile whenever the
// window becomes active.
#include <QDialog>
#include <QRect>
#include <functional>
#include <memory>

#include "analysis/ui/intensity_zones_page.h"
#include "analysis/ui/page_clipboard.h"
#include "analysis/ui/window_print.h"

class QPrinter;
class QTabWidget;

namespace alt {

class Prompter;
class TPieTablePage;
class TSplitTimesPage;

enum class AnalysisPage { IntensityZones = 0, SplitTimes = 1, Stops = 2, Surfaces = 3 };

class TFormAnalyse : public QDialog {
 public:
  // Without `openZoneSettings` the intensity page offers no button to change the zones.
  TFormAnalyse(TProfile& profile, TOptions& options, Prompter& prompter,
               TIntensityZonesPage::ZoneSettingsOpener openZoneSettings = {},
               PageClipboard clipboard = PageClipboard::System(), QWidget* parent = nullptr);
  ~TFormAnalyse() override;

  void ShowPage(AnalysisPage page);
  AnalysisPage currentPage() const;
  // Fills every page; done when the window becomes active.
  void FillPages();

  // The printer of the keys "D" (the window fitted to the page) and "d" (the window at its own
  // size); the caller's, none when the person cancelled. Without one the system's dialog asks.
  void setPrinter(std::function<QPrinter*()> printer);
  void PrintForm(WindowPrintScale scale);
  // Where the last print put the window's picture on the page, in printer pixels.
  QRect lastPrintTarget() const { return lastPrintTarget_; }

  TIntensityZonesPage* zonesPage() const { return zones_; }
  TSplitTimesPage* splitTimesPage() const { return splits_; }
  TPieTablePage* stopsPage() const { return stops_; }
  TPieTablePage* surfacesPage() const { return surfaces_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  // The print keys reach the window whichever page control has the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillStops();
  void fillSurfaces();

  TProfile& profile_;
  TOptions& options_;
  Prompter& prompter_;
  std::function<QPrinter*()> printer_;
  std::unique_ptr<QPrinter> ownPrinter_;
  QRect lastPrintTarget_;
  QTabWidget* tabs_ = nullptr;
  TIntensityZonesPage* zones_ = nullptr;
  TSplitTimesPage* splits_ = nullptr;
  TPieTablePage* stops_ = nullptr;
  TPieTablePage* surfaces_ = nullptr;
};

}  // namespace alt
