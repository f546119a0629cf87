// The reference of the start-up benchmark: a bare main window with one label, ended after the
// label's first paint.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

namespace {

class QuitAfterPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  auto* label = new QLabel("Altimara", &window);
  window.setCentralWidget(label);
  QuitAfterPaint quit;
  label->installEventFilter(&quit);
  window.show();
  return app.exec();
}
