// The ride animation of the main window: "&TV-Übertragung" in "&Virtuelle Fahrten..." plays the
// current tour back on the finished chart.
#include <QAction>
#include <QLabel>
#include <QTabBar>

#include "chart/chart_summaries.h"
#include "chart/comparison_chart.h"
#include "model/workspace.h"
#include "shell/ui/chart_view.h"
#include "shell/ui/main_chart_forms.h"
#include "shell/ui/main_window.h"
#include "shell/ui/ride_animation_player.h"

namespace alt {

// Every condition must hold for a ride playback: a profile is loaded, the profile tab (index 0) is
// showing, the chart uses the distance axis rather than the time axis, the command state allows
// TV, and no player is running. The finished handler calls this again to decide whether the
// command comes back.
bool TFormMain::animationAllowed() const {
  return ws_.options.Loaded && tabs_->currentIndex() == 0 && !view_.zoom.timeAxis && commands_->enabled().tv &&
         !(animation_ && animation_->running());
}

void TFormMain::TVUebertragung1Click() {
  if (!animationAllowed()) return;
  // The sound object is made on the first playback and reused by every later one.
  if (!rideSound_) rideSound_ = MakeRideSound(this);
  RidePlayback playback;
  playback.profile = &ws_.profile;
  playback.layout = computeLayout(ws_.options, FiguresFor(ws_.profile, view_), view_);
  playback.settings = AnimationSettingsFrom(ws_.options);
  if (commands_->display().overlay && chartForms_ && chartForms_->comparison.series) {
    playback.comparison = &chartForms_->comparison;
  }
  // This points at the setting itself, so the player works on the live rate rather than on a copy.
  playback.factor = &ws_.options.FRate;
  playback.defaultFactor = ws_.options.GH[1];
  playback.smoothFont = ws_.options.SMF;
  // Any earlier player is destroyed before the new one replaces it. Deleting a null pointer does
  // nothing.
  delete animation_;
  animation_ = new RideAnimationPlayer(*chart_, playback, *rideSound_, this);
  animation_->onStatus = [this](const QString& text) { mode_->setText(text); };
  connect(animation_, &RideAnimationPlayer::finished, this, [this] {
    mode_->setText(modeNormalText());
    if (a_.tvTransmission) a_.tvTransmission->setEnabled(animationAllowed());
  });
  // The command stays disabled while the ride plays. The finished handler above re-enables it
  // through animationAllowed().
  if (a_.tvTransmission) a_.tvTransmission->setEnabled(false);
  animation_->start();
}

}  // namespace alt
