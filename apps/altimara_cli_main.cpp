// altimara-cli: the program's core without a window.
#include <QCoreApplication>
#include <iostream>

#include "shell/cli.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName("Lunavix");
  QCoreApplication::setApplicationName("Altimara");
  std::vector<std::string> args(argv + 1, argv + argc);
  return alt::runCli(args, std::cout, std::cerr);
}
