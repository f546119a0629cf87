// Preview pictures made by the background rescaling thread: 200 previews (273 × 153) from
// 1600 × 1200 JPEG files, against QImage::scaled of the same files in a plain loop on one thread,
// in the same iteration. While the thread works the window thread runs its event loop with a
// 1 ms timer; the longest gap between two ticks is the longest pause a window would see.
// Counters: ratio (target ≤ 1.2) and max_pause_ms (target ≤ 20); idle_max_pause_ms is the same
// timer loop without the thread for as long, the pauses the machine's other load causes anyway.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <filesystem>
#include <vector>

#include "archive/jpeg_file.h"
#include "archive/preview_rescaler.h"

namespace {

namespace fs = std::filesystem;
constexpr int kPictures = 200;

// Pictures with detail, so that the decoder has real work: a chart-like drawing per file.
std::vector<QString> MakePictures(const fs::path& folder) {
  fs::create_directories(folder);
  std::vector<QString> files;
  for (int i = 0; i < kPictures; ++i) {
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(qRgb(240, 240, 230));
    QPainter p(&image);
    for (int x = 0; x < 1600; x += 4) {
      p.setPen(QColor((x * 3 + i) % 256, (x + i * 5) % 256, 90));
      p.drawLine(x, 1200, x, 600 - static_cast<int>(300 * std::sin((x + i * 13) / 90.0)));
    }
    p.end();
    const fs::path file = folder / ("p" + std::to_string(i) + ".jpg");
    alt::SaveJpeg(image, file);
    files.push_back(QString::fromStdString(file.string()));
  }
  return files;
}

const std::vector<QString>& Pictures() {
  static const fs::path folder = fs::temp_directory_path() / ("altimara-preview-bench-" + std::to_string(::getpid()));
  static const std::vector<QString> files = MakePictures(folder);
  return files;
}

double plainLoop(const std::vector<QString>& files) {
  QElapsedTimer t;
  t.start();
  for (const QString& f : files) {
    const QImage scaled = QImage(f).scaled(alt::kPreviewWidth, alt::kPreviewHeight, Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation);
    benchmark::DoNotOptimize(scaled.constBits());
  }
  return t.nsecsElapsed() * 1e-9;
}

double threadRun(const std::vector<QString>& files, double& maxPauseMs) {
  alt::PreviewRescaler rescaler;
  int done = 0;
  QEventLoop loop;
  QObject::connect(&rescaler, &alt::PreviewRescaler::rendered, &loop, [&](int, const QImage& picture) {
    benchmark::DoNotOptimize(picture.constBits());
    if (++done == static_cast<int>(files.size())) loop.quit();
  });
  QElapsedTimer gap;
  QTimer tick;
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    maxPauseMs = std::max(maxPauseMs, gap.nsecsElapsed() * 1e-6);
    gap.restart();
  });
  QElapsedTimer t;
  t.start();
  gap.start();
  tick.start();
  for (int i = 0; i < static_cast<int>(files.size()); ++i) {
    rescaler.rescaleFile(i, files[i], QSize(alt::kPreviewWidth, alt::kPreviewHeight));
  }
  loop.exec();
  return t.nsecsElapsed() * 1e-9;
}

// The same timer loop with no work for `seconds`: the pauses a busy machine causes anyway.
double idleMaxPause(double seconds) {
  double maxPauseMs = 0;
  QEventLoop loop;
  QElapsedTimer gap, total;
  QTimer tick;
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    maxPauseMs = std::max(maxPauseMs, gap.nsecsElapsed() * 1e-6);
    gap.restart();
    if (total.nsecsElapsed() * 1e-9 >= seconds) loop.quit();
  });
  total.start();
  gap.start();
  tick.start();
  loop.exec();
  return maxPauseMs;
}

void BM_PreviewThreadVsPlainScaled(benchmark::State& state) {
  const std::vector<QString>& files = Pictures();
  double ours = 0, reference = 0, maxPause = 0, idlePause = 0;
  for (auto _ : state) {
    reference += plainLoop(files);
    const double run = threadRun(files, maxPause);
    ours += run;
    idlePause = std::max(idlePause, idleMaxPause(run));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / n * 1e3;
  state.counters["plain_scaled_ms"] = reference / n * 1e3;
  state.counters["ratio"] = ours / reference;
  state.counters["max_pause_ms"] = maxPause;
  state.counters["idle_max_pause_ms"] = idlePause;
}
BENCHMARK(BM_PreviewThreadVsPlainScaled)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(fs::path(Pictures().front().toStdString()).parent_path(), ec);
  return 0;
}
