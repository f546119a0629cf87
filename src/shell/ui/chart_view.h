#pragma once
// The chart area: shows the cached chart picture inside a scroll area. Drawing happens on the
// picture elsewhere; this widget only shows it.
#include <QImage>
#include <QScrollArea>

class QLabel;

namespace alt {

class ChartView : public QScrollArea {
  Q_OBJECT
 public:
  explicit ChartView(QWidget* parent = nullptr);

  // Makes a new, empty picture of the given size (white, as an unloaded chart looks).
  void createPicture(int width, int height);
  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }

 private:
  QImage picture_;
  QLabel* label_;
};

}  // namespace alt
