#pragma once
// The start-up window with its five-step progress bar.
#include <QSplashScreen>

class QProgressBar;

namespace alt {

class Splash : public QSplashScreen {
  Q_OBJECT
 public:
  Splash();
  void setStep(int step);
  int step() const;

 private:
  QProgressBar* bar_;
};

}  // namespace alt
