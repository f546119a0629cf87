#include "shell/ui/spin_drag.h"

#include <QAbstractButton>
#include <QMouseEvent>

namespace alt {

SpinDrag::SpinDrag(std::function<void(int)> step, std::function<void()> finished, QObject* parent)
    : QObject(parent), step_(std::move(step)), finished_(std::move(finished)) {}

void SpinDrag::watch(QAbstractButton* button) { button->installEventFilter(this); }

bool SpinDrag::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QAbstractButton*>(watched);
  if (!button) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() != Qt::LeftButton) return false;
      pressed_ = true;
      dragged_ = false;
      lastY_ = static_cast<int>(m->globalPosition().y());
      return false;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (!pressed_ || !(m->buttons() & Qt::LeftButton)) return false;
      const int y = static_cast<int>(m->globalPosition().y());
      if (y == lastY_) return true;
      const int direction = y < lastY_ ? -1 : +1;
      lastY_ = y;
      if (!dragged_) {
        dragged_ = true;
        // From here on this is a drag, not a click: the arrow must not repeat or fire.
        button->setDown(false);
        button->setAutoRepeat(false);
      }
      step_(direction);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!pressed_) return false;
      pressed_ = false;
      if (!dragged_) return false;
      dragged_ = false;
      button->setAutoRepeat(true);
      finished_();
      return true;  // swallowed, so the drag does not end in a click of the arrow
    }
    default:
      return false;
  }
}

}  // namespace alt
