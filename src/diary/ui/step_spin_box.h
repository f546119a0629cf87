#pragma once
// A number field of the day values dialog whose step follows the keys held while stepping.
#include <QDoubleSpinBox>

#include "diary/day_value_steps.h"

namespace alt {

class StepSpinBox : public QDoubleSpinBox {
 public:
  StepSpinBox(StepField field, double lo, double hi, int decimals, QWidget* parent = nullptr);
  void stepBy(int steps) override;

 protected:
  // The keys held are taken from the event that steps, so that the step does not depend on
  // what the window system reports later.
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  StepField field_;
  Qt::KeyboardModifiers held_;
};

}  // namespace alt
