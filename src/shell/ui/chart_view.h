#pragma once
// The chart area: the cached chart picture inside a scroll area, with the mouse tools' shapes
// (crosshair, zoom rectangle, measuring triangle) painted over it. Drawing the chart happens on
// the picture elsewhere; this widget only shows it and never draws into it.
#include <QImage>
#include <QRegion>
#include <QScrollArea>
#include <QStringList>
#include <functional>

#include "chart/chart_overlay.h"

class QLabel;

namespace alt {

class ChartCanvas;

class ChartView : public QScrollArea {
  Q_OBJECT
 public:
  explicit ChartView(QWidget* parent = nullptr);
  ~ChartView() override;

  // Makes a new, empty picture of the given size (white, as an unloaded chart looks).
  void createPicture(int width, int height);
  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }
  // Lets `change` paint into the shown picture in place and repaints only the region it returns
  // (the ride animation). The drawing stays the same chart, so no pictureChanged is sent.
  void changePicture(const std::function<QRegion(QImage&)>& change);

  // The widget that shows the picture at its own pixel size; mouse events arrive there in
  // picture pixels.
  QWidget* canvas() const;

  // New shapes over the picture; only the strips of the old and the new shapes are repainted.
  void setOverlay(const OverlayShapes& shapes);
  const OverlayShapes& overlay() const { return overlay_; }

  // Scrolls so that the picture follows a pointer that moved by dx, dy.
  void panBy(int dx, int dy);

  // The point-information or day balloon: a small hint window, shown until hideBalloon.
  void showBalloon(const QPoint& globalPos, const QStringList& lines);
  void hideBalloon();
  // The balloon's lines while it is shown, else empty.
  QStringList balloonLines() const;

  // What the last paint event covered (for tests and the benchmark's comparison).
  const QRegion& lastPaintedRegion() const { return lastPainted_; }

 signals:
  // A new picture is shown: everything derived from the last drawing is out of date.
  void pictureChanged();

 private:
  friend class ChartCanvas;
  void paintCanvas(QPainter& painter, const QRegion& exposed);

  QImage picture_;
  OverlayShapes overlay_;
  QRegion lastPainted_;
  ChartCanvas* canvas_;
  QLabel* balloon_ = nullptr;
};

}  // namespace alt
