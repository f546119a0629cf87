#pragma once
// "Histogramme": six bar charts of the current tour at once. The left half holds heart rate,
// power and climb rate, the right half speed, cadence and gradient. The speed and gradient modes
// are kept as `HModes`, the window's placement beside them.
#include <QDialog>
#include <array>
#include <optional>

#include "analysis/charts/histogram_chart.h"
#include "analysis/histograms.h"

class QLabel;
class QAction;

namespace alt {

class ConfigStore;
class HistogramChartWidget;

class TFormHistogramme : public QDialog {
 public:
  // `store` keeps the modes and the placement; without it the presets hold and nothing is kept.
  TFormHistogramme(const TProfile& profile, ConfigStore* store, QWidget* parent = nullptr);

  // Computes all six charts from the profile; done when the window is shown and after every
  // change of a view switch.
  void BuildHistograms();
  // The wheel over the window: toggles the mode of the speed or gradient chart the mouse last
  // moved over.
  void WheelToggle();
  // Sets the mode of the speed or gradient chart (popup menu).
  void SetMode(HistogramKind kind, int mode);
  // Keys X, C, V: 3D view, background gradient, bar gradient.
  void ToggleView(QChar key);
  // The mouse moved over `kind`'s chart and its bar `bar` (-1: none).
  void HoverBar(HistogramKind kind, int bar);

  HistogramChartWidget* chartWidget(HistogramKind kind) const;
  const HModes& modes() const { return modes_; }
  const HistogramView& view() const { return view_; }
  QString statusText() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void done(int result) override;

 private:
  void buildWidgets();
  void addModeMenu(HistogramKind kind, const char* shares, const char* kilometres);
  void updateModeChecks();
  void restorePlacement();
  void savePlacement();

  const TProfile& profile_;
  ConfigStore* store_;
  HModes modes_;
  HistogramView view_;
  std::array<HistogramChartWidget*, kHistogramKinds> charts_{};
  std::array<std::array<QAction*, 2>, 2> modeActions_{};  // speed, gradient × share, km
  std::optional<HistogramKind> lastMoved_;
  QLabel* status_ = nullptr;
  bool placed_ = false;
};

// The menu command "&Histogramme".
void ShowHistograms(const TProfile& profile, ConfigStore* store, QWidget* parent);

}  // namespace alt
