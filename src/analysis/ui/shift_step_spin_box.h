#pragma once
// A spin box whose step changes while Shift is held, for fields where a person wants both a
// coarse and a fine step (0.1 kg of weight, 100 m of climb). The step is picked from the event
// that starts the change, so it also holds for key presses and clicks sent by tests.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <utility>

namespace alt {

template <typename Base>
class ShiftStepSpinBox : public Base {
 public:
  using Value = decltype(std::declval<const Base&>().value());

  ShiftStepSpinBox(Value normalStep, Value shiftStep, const QString& hint)
      : normal_(normalStep), shifted_(shiftStep) {
    this->setSingleStep(normal_);
    this->setToolTip(hint);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    pick(e->modifiers());
    Base::keyPressEvent(e);
  }
  void wheelEvent(QWheelEvent* e) override {
    pick(e->modifiers());
    Base::wheelEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    pick(e->modifiers());
    Base::mousePressEvent(e);
  }

 private:
  void pick(Qt::KeyboardModifiers modifiers) {
    this->setSingleStep((modifiers & Qt::ShiftModifier) ? shifted_ : normal_);
  }

  Value normal_;
  Value shifted_;
};

}  // namespace alt
