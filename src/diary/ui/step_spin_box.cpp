/*
 * A QDoubleSpinBox whose step comes from DayValueStep for its field and for the Shift and Ctrl
 * state. Every key, wheel and mouse handler records the modifiers in held_ before handing on to
 * the base class. The base class then calls stepBy, which reads held_.
 */
#include "diary/ui/step_spin_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace alt {

StepSpinBox::StepSpinBox(StepField field, double lo, double hi, int decimals, QWidget* parent)
    : QDoubleSpinBox(parent), field_(field) {
  setRange(lo, hi);
  setDecimals(decimals);
}

void StepSpinBox::stepBy(int steps) {
  // held_ comes from the latest key, wheel or mouse event.
  const double step = DayValueStep(field_, held_.testFlag(Qt::ShiftModifier), held_.testFlag(Qt::ControlModifier));
  setValue(value() + steps * step);
}

void StepSpinBox::keyPressEvent(QKeyEvent* event) {
  held_ = event->modifiers();
  // Qt makes Ctrl a tenfold step of its own; the field's rule decides here.
  if (held_.testFlag(Qt::ControlModifier)) {
    // A copy without Ctrl goes to the base class, and its accepted state is passed back to the
    // original event.
    QKeyEvent plain(event->type(), event->key(), held_ & ~Qt::ControlModifier, event->text(), event->isAutoRepeat(),
                    static_cast<quint16>(event->count()));
    QDoubleSpinBox::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
    return;
  }
  QDoubleSpinBox::keyPressEvent(event);
}

void StepSpinBox::wheelEvent(QWheelEvent* event) {
  held_ = event->modifiers();
  // The modifiers are removed so Qt applies none of its own; held_ already records them for
  // stepBy.
  QWheelEvent plain(event->position(), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                    event->buttons(), Qt::NoModifier, event->phase(), event->inverted());
  QDoubleSpinBox::wheelEvent(&plain);
  event->setAccepted(plain.isAccepted());
}

void StepSpinBox::mousePressEvent(QMouseEvent* event) {
  // Arrow-button clicks step through stepBy, so the click's modifiers are recorded first.
  held_ = event->modifiers();
  QDoubleSpinBox::mousePressEvent(event);
}

}  // namespace alt
