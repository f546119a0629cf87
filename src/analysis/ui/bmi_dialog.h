#pragma once
// "BMI-Berechnung": weight and height in, the body-mass index and its rating out.
#include <QDialog>

#include "analysis/bmi.h"

class QLabel;
class QLineEdit;

namespace alt {

class Prompter;
struct TOptions;

class TFormBMI : public QDialog {
 public:
  // The weight is preset from the stored body weight, the height with 175 cm.
  TFormBMI(const TOptions& options, Prompter& prompter, QWidget* parent = nullptr);

  // "&Berechnen".
  void BerechnenClick();

  QString bmiText() const;
  QString verdictText() const;

 private:
  Prompter& prompter_;
  QLineEdit* weight_ = nullptr;
  QLineEdit* height_ = nullptr;
  QLabel* bmi_ = nullptr;
  QLabel* verdict_ = nullptr;
};

}  // namespace alt
