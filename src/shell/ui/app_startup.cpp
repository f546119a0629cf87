#include "shell/ui/app_startup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLockFile>
#include <QTranslator>
#include <QStandardPaths>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <iostream>
#include <memory>

#include "model/workspace.h"
#include "platform/qsettings_store.h"
#include "platform/qt_prompter.h"
#include "shell/ui/main_window.h"
#include "shell/ui/splash.h"

namespace alt {
namespace {

// With ALTIMARA_QUIT_AFTER_FIRST_CHART set the program ends once the chart of a loaded tour has been
// painted: the start-up benchmark measures process start to first chart with it.
class QuitAfterFirstChart : public QObject {
 public:
  QuitAfterFirstChart(const Workspace& workspace, QWidget* canvas) : ws_(workspace) { canvas->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && ws_.options.Loaded && !done_) {
      done_ = true;  // quits after this paint has finished
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const Workspace& ws_;
  bool done_ = false;
};

}  // namespace

int runAltimara(QApplication& app) {
  QApplication::setApplicationName("Altimara");
  QApplication::setOrganizationName("Lunavix");
  QApplication::setApplicationDisplayName("Altimara");
  // Charts are laid out for Arial; Liberation Sans has the same metrics and is always installed.
  QFont::insertSubstitution("Arial", "Liberation Sans");

  // Qt's own buttons and dialogs speak German like the rest of the program.
  QTranslator qtTexts;
  if (qtTexts.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) app.installTranslator(&qtTexts);

  Splash splash;
  splash.show();

  // One instance at a time is not enforced; the lock only tells a second instance it is second.
  QLockFile lock(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/Altimara.lock");
  lock.tryLock(0);

  Workspace workspace;
  QSettingsStore store;
  QtPrompter prompter;
  std::vector<std::string> args;
  for (const QString& a : app.arguments().mid(1)) args.push_back(a.toStdString());
  const std::filesystem::path programFolder = QApplication::applicationDirPath().toStdString();

  TFormMain window(workspace, store, prompter, programFolder, args, &splash);
  window.show();
  std::unique_ptr<QuitAfterFirstChart> quitAfterChart;
  if (QWidget* canvas = window.findChild<QWidget*>("ChartCanvas");
      canvas && qEnvironmentVariableIsSet("ALTIMARA_QUIT_AFTER_FIRST_CHART"))
    quitAfterChart = std::make_unique<QuitAfterFirstChart>(workspace, canvas);
  const int rc = app.exec();
  for (const auto& w : window.controller().warnings()) std::cerr << "altimara: " << w << '\n';
  return rc;
}

}  // namespace alt
