// altimara: the desktop program.
#include <QApplication>

#include "shell/ui/app_startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return alt::runAltimara(app);
}
