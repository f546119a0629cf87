#pragma once
// Dragging on the small arrow buttons of the stretch box and of the overlay offset field: every
// mouse movement with the button held is one step (upwards −1, downwards +1), and the release
// ends the drag. A press without movement stays an ordinary click of the arrow.
#include <QObject>
#include <functional>

class QAbstractButton;

namespace alt {

class SpinDrag : public QObject {
 public:
  // `step` gets −1 or +1 per movement; `finished` is called once on the release after a drag.
  SpinDrag(std::function<void(int direction)> step, std::function<void()> finished, QObject* parent);
  void watch(QAbstractButton* button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(int)> step_;
  std::function<void()> finished_;
  int lastY_ = 0;
  bool pressed_ = false;
  bool dragged_ = false;
};

}  // namespace alt
