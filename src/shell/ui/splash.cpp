/*
 * Builds the start-up screen: a 420×220 picture painted in code, with a title, a subtitle and a
 * polyline as a stylised profile, and a progress bar laid over its lower edge. The bar runs from 0
 * to 5 and starts at 1.
 */
#include "shell/ui/splash.h"

#include <QApplication>
#include <QPainter>
#include <QProgressBar>

namespace alt {
namespace {

QPixmap splashPicture() {
  QPixmap pixmap(420, 220);
  pixmap.fill(QColor(32, 72, 120));
  QPainter p(&pixmap);
  p.setPen(Qt::white);
  QFont title("Arial");
  title.setPixelSize(40);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRect(0, 40, 420, 60), Qt::AlignCenter, "Altimara");
  QFont sub("Arial");
  sub.setPixelSize(14);
  p.setFont(sub);
  p.drawText(QRect(0, 100, 420, 30), Qt::AlignCenter, "Höhenprofile für Radfahrer und Wanderer");
  // A stylised altitude profile.
  p.setPen(QPen(QColor(250, 200, 80), 3));
  const QPoint hills[] = {{20, 190}, {90, 160}, {140, 175}, {220, 135}, {290, 170}, {350, 150}, {400, 185}};
  p.drawPolyline(hills, 7);
  return pixmap;
}

}  // namespace

Splash::Splash() : QSplashScreen(splashPicture()), bar_(new QProgressBar(this)) {
  bar_->setRange(0, 5);
  bar_->setTextVisible(false);
  bar_->setGeometry(20, 200, 380, 10);
  setStep(1);
}

void Splash::setStep(int step) {
  bar_->setValue(step);
  // Processing events lets the screen repaint while start-up work blocks the event loop. Excluding
  // user input keeps clicks and keys from being handled this early.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int Splash::step() const { return bar_->value(); }

}  // namespace alt
