#pragma once
// Runs one command line of the command-line tool with its streams captured.
#include <QCoreApplication>
#include <QGuiApplication>
#include <sstream>
#include <string>
#include <vector>

#include "platform/config_store.h"
#include "shell/cli.h"

namespace alt::testing {

struct CliRun {
  int rc = 0;
  std::string out, err;
};

inline CliRun RunCliCaptured(const std::vector<std::string>& args, ConfigStore& store) {
  std::ostringstream out, err;
  CliRun r;
  r.rc = runCli(args, out, err, &store);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// Drawing needs fonts, and fonts a graphical application, as in the tool's main.
inline void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "shell_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

}  // namespace alt::testing
