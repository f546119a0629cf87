#pragma once
// "&Vollbildansicht": the chart picture alone on the whole screen, at its own size or fitted to
// the screen. Any key or click closes it.
#include <QImage>
#include <QWidget>

namespace alt {

class ChartFullScreen : public QWidget {
 public:
  ChartFullScreen(const QImage& picture, bool fitted, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  bool fitted_;
};

}  // namespace alt
