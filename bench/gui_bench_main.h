#pragma once
// main() of the benchmarks that draw: text needs fonts, and fonts need a graphical application,
// which draws off screen unless a platform is chosen.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace bench {

inline int RunDrawingBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
