#include "shell/ui/app_startup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLockFile>
#include <QTranslator>
#include <QStandardPaths>
#include <iostream>

#include "model/workspace.h"
#include "platform/qsettings_store.h"
#include "platform/qt_prompter.h"
#include "shell/ui/main_window.h"
#include "shell/ui/splash.h"

namespace alt {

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
  const int rc = app.exec();
  for (const auto& w : window.controller().warnings()) std::cerr << "altimara: " << w << '\n';
  return rc;
}

}  // namespace alt
