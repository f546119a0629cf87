#pragma once
// "Analyse": the analysis window with its pages "Intensitätszonen", "Zwischenzeiten",
// "Standzeiten" and "Wegeverteilung". Every page is filled from the current profile whenever the
// window becomes active.
#include <QDialog>

#include "analysis/ui/intensity_zones_page.h"
#include "analysis/ui/page_clipboard.h"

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

  void ShowPage(AnalysisPage page);
  AnalysisPage currentPage() const;
  // Fills every page; done when the window becomes active.
  void FillPages();

  TIntensityZonesPage* zonesPage() const { return zones_; }
  TSplitTimesPage* splitTimesPage() const { return splits_; }
  TPieTablePage* stopsPage() const { return stops_; }
  TPieTablePage* surfacesPage() const { return surfaces_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void fillStops();
  void fillSurfaces();

  TProfile& profile_;
  TOptions& options_;
  QTabWidget* tabs_ = nullptr;
  TIntensityZonesPage* zones_ = nullptr;
  TSplitTimesPage* splits_ = nullptr;
  TPieTablePage* stops_ = nullptr;
  TPieTablePage* surfaces_ = nullptr;
};

}  // namespace alt
