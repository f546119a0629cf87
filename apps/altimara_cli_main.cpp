// altimara-cli: the program's core without a window.
#include <QCoreApplication>
#include <QGuiApplication>
#include <iostream>
#include <memory>

#include "shell/cli.h"

int main(int argc, char** argv) {
  // Drawing a chart needs fonts, and fonts need a graphical application; it draws off screen.
  const alt::CliLine line = alt::SplitGlobalOptions(std::vector<std::string>(argv + 1, argv + argc));
  const bool draws = !line.args.empty() && (line.args.front() == "render" || line.args.front() == "export");
  if (draws && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QCoreApplication> app =
      draws ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setOrganizationName("Lunavix");
  QCoreApplication::setApplicationName("Altimara");
  std::vector<std::string> args(argv + 1, argv + argc);
  return alt::runCli(args, std::cout, std::cerr);
}
