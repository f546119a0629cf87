// The menu of the "Animationsparameter" button: the frame-rate factors 25 down to -40, with a
// navy side margin naming the factor in force, written upwards.
#pragma once

#include <QMenu>
#include <functional>

namespace alt {

class FrameRateMenu : public QMenu {
  Q_OBJECT
 public:
  // `current` is read each time the menu opens; `choose` gets the chosen factor.
  FrameRateMenu(std::function<int()> current, std::function<void(int)> choose, QWidget* parent = nullptr);

  static constexpr int kMarginWidth = 22;
  QString marginText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<int()> current_;
};

}  // namespace alt
