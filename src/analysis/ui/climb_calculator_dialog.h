#pragma once
// "Bergleistungskalkulator": the climbing-power figures for a climb typed in by hand.
#include <QDialog>
#include <functional>

#include "analysis/climb_power.h"

class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace alt {

struct TOptions;
class ClimbResultsView;
class TimeFieldsEdit;

class TFormClimbCalculator : public QDialog {
 public:
  using Copier = std::function<void(const QString&)>;

  // `copy` defaults to the system clipboard.
  explicit TFormClimbCalculator(TOptions& options, QWidget* parent = nullptr, Copier copy = {});

  void CopyClick();
  const ClimbPowerTexts& Shown() const { return texts_; }

 protected:
  // Whatever way the window closes, the weight left in it becomes the stored body weight.
  void done(int result) override;

 private:
  QWidget* buildInputGroup();
  QWidget* buildRouteGroup();
  void recompute();

  TOptions& options_;
  Copier copy_;
  double gradient_ = 0;
  ClimbPowerTexts texts_;

  QDoubleSpinBox* distance_ = nullptr;
  QSpinBox* climb_ = nullptr;
  QDoubleSpinBox* weight_ = nullptr;
  TimeFieldsEdit* time_ = nullptr;
  QLabel* gradientLabel_ = nullptr;
  QLabel* climbRate_ = nullptr;
  ClimbResultsView* results_ = nullptr;
};

// The menu command: opens the calculator modally with the stored body weight and no time.
void ShowClimbCalculator(TOptions& options, QWidget* parent);

}  // namespace alt
