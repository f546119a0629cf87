#pragma once
// The page "Intensitätszonen" of the analysis window: the tour's duration, per zone its heart-rate
// range, name, time and share, and the stacked bar of the shares.
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

#include "analysis/zones.h"

class QLabel;
class QProgressBar;
class QToolButton;

namespace alt {

class TIntensityZonesPage : public QWidget {
 public:
  // Opens the settings dialog on its page "HF-Zonen" alone and returns when it has closed.
  using ZoneSettingsOpener = std::function<void()>;

  TIntensityZonesPage(TProfile& profile, TOptions& options, ZoneSettingsOpener openZoneSettings,
                      QWidget* parent = nullptr);

  // Fills the page from the current profile; the analysis window calls it whenever it becomes active.
  void FillIntensityZones();
  // The button "HF-Zonen ändern".
  void ZonenAendernClick();

  const QImage& BarImage() const { return barImage_; }

 private:
  struct ZoneRowWidgets {
    QLabel* label = nullptr;
    QLabel* name = nullptr;
    QLabel* time = nullptr;
    QProgressBar* gauge = nullptr;
  };

  void buildWidgets();

  TProfile& profile_;
  TOptions& options_;
  ZoneSettingsOpener openZoneSettings_;
  QLabel* duration_ = nullptr;
  std::array<ZoneRowWidgets, kZoneCount> rows_{};
  QLabel* bar_ = nullptr;
  QToolButton* changeZones_ = nullptr;
  QImage barImage_;
};

}  // namespace alt
