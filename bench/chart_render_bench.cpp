// A full redraw of the profile chart of a 25000-point tour with every curve on, against drawing
// the same points as one plain polyline and one filled polygon with QPainter, in the same run.
// The chart reduces the tour to its pixel columns before drawing, so it should cost less than the
// plain drawing of all points: the target is a ratio of at most 0.5 at 1920 × 1080.
//
// The plain polyline is drawn with the pen of the chart's profile line (`PStyle` 2, round caps and
// joins), as drawing the profile without the reduction would. For comparison the counters also
// give the plain drawing with a one-pixel pen, which Qt draws without a stroker and far cheaper.
//
// The ratio is taken from the elapsed time. On a machine busy with other work that time includes
// waiting for a processor, so the counters also give the processor time of both drawings
// (`ratio_cpu`, all threads of the process) as a steadier second reading.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <numbers>

#include "bench_tours.h"
#include "gui_bench_main.h"
#include "chart/chart_renderer.h"
#include "model/options.h"
#include "model/profile_records.h"

namespace {

using Clock = std::chrono::steady_clock;

// Processor time of the whole process in seconds.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

using bench::AllCurvesOn;
using bench::FullTour;
using bench::WholeTourView;

QPen ProfilePen(int width) { return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The reference: every point of the tour as one polygon filled under the line and one polyline.
QImage PlainDrawing(const alt::TProfile& p, int width, int height, const QPen& pen) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  const double xScale = (width - 100) / p.series.Distance[p.LastIndex];
  const int y0 = height - 100;
  QPolygon line(p.LastIndex + 1);
  for (int i = 0; i <= p.LastIndex; ++i) {
    line[i] = QPoint(static_cast<int>(std::lround(50 + p.series.Distance[i] * xScale)),
                     static_cast<int>(std::lround(y0 - p.series.Altitude[i] * 0.1)));
  }
  QPolygon area = line;
  area << QPoint(line.last().x(), y0) << QPoint(50, y0);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::yellow);
  painter.drawPolygon(area);
  painter.setPen(pen);
  painter.drawPolyline(line);
  return image;
}

void BM_ChartAgainstPlainDrawing(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const auto profile = FullTour();
  const alt::TOptions options = AllCurvesOn(width, height);
  const alt::ChartViewState view = WholeTourView(*profile);
  const alt::ChartRequest request(*profile, options, view);

  const QPen profilePen = ProfilePen(options.PStyle), onePixel(Qt::black, 1);

  double chartSeconds = 0, plainSeconds = 0, onePixelSeconds = 0, chartCpu = 0, plainCpu = 0;
  for (auto _ : state) {
    const double c0 = ProcessSeconds();
    const auto t0 = Clock::now();
    {
      const alt::ChartDrawing drawing = alt::RenderChart(request);
      benchmark::DoNotOptimize(drawing.image.constBits());
    }
    const auto t1 = Clock::now();
    const double c1 = ProcessSeconds();
    {
      const QImage plain = PlainDrawing(*profile, width, height, profilePen);
      benchmark::DoNotOptimize(plain.constBits());
    }
    const auto t2 = Clock::now();
    const double c2 = ProcessSeconds();
    {
      const QImage thin = PlainDrawing(*profile, width, height, onePixel);
      benchmark::DoNotOptimize(thin.constBits());
    }
    const auto t3 = Clock::now();
    chartSeconds += std::chrono::duration<double>(t1 - t0).count();
    plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    onePixelSeconds += std::chrono::duration<double>(t3 - t2).count();
    chartCpu += c1 - c0;
    plainCpu += c2 - c1;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["chart_ms"] = chartSeconds / n * 1e3;
  state.counters["plain_ms"] = plainSeconds / n * 1e3;
  state.counters["ratio"] = plainSeconds > 0 ? chartSeconds / plainSeconds : 0;
  state.counters["plain_1px_ms"] = onePixelSeconds / n * 1e3;
  state.counters["ratio_1px"] = onePixelSeconds > 0 ? chartSeconds / onePixelSeconds : 0;
  state.counters["ratio_cpu"] = plainCpu > 0 ? chartCpu / plainCpu : 0;
}
BENCHMARK(BM_ChartAgainstPlainDrawing)
    ->Args({800, 550})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunDrawingBenchmarks(argc, argv); }
