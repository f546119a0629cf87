#pragma once
// The group "Errechnete Leistungswerte" that both climbing-power windows show.
#include <QGroupBox>

#include "analysis/climb_power.h"

class QLabel;

namespace alt {

class ClimbResultsView : public QGroupBox {
 public:
  explicit ClimbResultsView(QWidget* parent = nullptr);
  void Show(const ClimbPowerTexts& texts);

 private:
  QLabel* climbingPower_ = nullptr;
  QLabel* air_ = nullptr;
  QLabel* rolling_ = nullptr;
  QLabel* total_ = nullptr;
  QLabel* speed_ = nullptr;
  QLabel* kcal_ = nullptr;
  QLabel* kJ_ = nullptr;
};

}  // namespace alt
