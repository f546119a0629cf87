#pragma once
// "Durchschnittliche Leistung der Bergauffahrt": the power a rider needed on a stretch marked on
// the chart. The window may ask for a percent marker over the stretch (the chart knows where to
// draw its label, so the caller adds it) or empty the percent-marker list itself.
#include <QDialog>
#include <functional>
#include <string>

#include "analysis/climb_power.h"
#include "analysis/climb_stretch.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace alt {

struct TOptions;
struct TProfile;
class TUserProfile;
class ClimbResultsView;
class TimeFieldsEdit;

struct ClimbPowerOutcome {
  bool setMarker = false;     // closed with "M. Setzen"
  std::string markerText;     // the gradient as shown + " %"
  bool markersCleared = false;  // "M. Löschen": disable the marker-list commands, rebuild the chart
};

class TFormClimbPower : public QDialog {
 public:
  using Copier = std::function<void(const QString&)>;

  // `timeMode`: the chart runs against time, where percent markers make no sense. `copy`
  // defaults to the system clipboard.
  TFormClimbPower(TProfile& profile, TOptions& options, const ClimbStretch& stretch, bool timeMode,
                  QWidget* parent = nullptr, Copier copy = {});

  void SetMarkerClick();
  void ClearMarkersClick();
  void CopyClick();

  const ClimbPowerOutcome& Outcome() const { return outcome_; }
  const ClimbPowerTexts& Shown() const { return texts_; }

 protected:
  // Whatever way the window closes, the weight left in it becomes the stored body weight.
  void done(int result) override;

 private:
  QWidget* buildStretchGroup(const ClimbStretch& stretch);
  QWidget* buildInputGroup(const ClimbStretch& stretch);
  QWidget* buildButtons(bool timeMode);
  void recompute(GradientRule rule);

  TProfile& profile_;
  TOptions& options_;
  Copier copy_;
  double distance_ = 0;
  double climb_ = 0;
  double gradient_ = 0;
  bool updating_ = false;
  ClimbPowerTexts texts_;
  ClimbPowerOutcome outcome_;

  QDoubleSpinBox* gradientBox_ = nullptr;
  QDoubleSpinBox* weight_ = nullptr;
  TimeFieldsEdit* time_ = nullptr;
  QLabel* diffTime_ = nullptr;
  QLabel* climbRate_ = nullptr;
  QLabel* passIndex_ = nullptr;
  ClimbResultsView* results_ = nullptr;
};

// Opens the window modally over `stretch`; afterwards the weight is stored and, with `users`,
// the user record saved at once.
ClimbPowerOutcome ShowClimbPower(TProfile& profile, TOptions& options, TUserProfile* users,
                                 const ClimbStretch& stretch, bool timeMode, QWidget* parent);

}  // namespace alt
