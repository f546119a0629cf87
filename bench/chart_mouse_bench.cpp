// One mouse move over the chart against a full redraw of the same chart, in the same run. A move
// finds the point under the pointer, makes the status texts and repaints the strips of the old
// and the new shapes from the cached chart image with the shapes over them, as the chart widget's
// paint does; a redraw is RenderChart of the whole tour. Target: a move costs at most 1/50 of a
// redraw (ratio ≤ 0.02) at 1920 × 1080 with a 25000-point tour.
//
// The tour is the one of the chart benchmarks (bench_tours.h).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <ctime>
#include <cmath>
#include <memory>
#include <numbers>

#include "bench_tours.h"
#include "gui_bench_main.h"
#include "chart/chart_hit_test.h"
#include "chart/chart_measure.h"
#include "chart/chart_overlay.h"
#include "chart/chart_renderer.h"
#include "chart/point_info.h"
#include "model/options.h"
#include "model/profile_records.h"

namespace {

// Thread CPU time: the figures stay comparable while other programs load the machine.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

using bench::AllCurvesOn;
using bench::FullTour;
using bench::WholeTourView;

// What the widget does for one move of the Alt drag (cursor marker) or of the measuring line.
struct MouseMove {
  const alt::ChartHitTest& hit;
  const QImage& chart;
  QImage& screen;
  alt::OverlayShapes shapes;

  std::size_t marker(int x, int y) {
    const alt::CursorMarker m = alt::CursorMarkerAt(hit, x, y, alt::MarkerLine::Pointer, false);
    alt::OverlayShapes next = shapes;
    next.crosshair = QPoint(m.x, m.y);
    paint(next);
    return m.kmField.size() + (m.modeField ? m.modeField->size() : 0);
  }

  std::size_t measure(const alt::MeasureStart& start, int x, int y) {
    const alt::MeasureReading r = alt::MeasureAt(hit, start, x, y);
    alt::OverlayShapes next = shapes;
    next.measureTriangle = true;
    next.measureFrom = QPoint(start.x, start.y);
    next.measureTo = QPoint(x, y);
    paint(next);
    return r.kmField.size();
  }

  void paint(const alt::OverlayShapes& next) {
    const QRegion dirty = alt::OverlayDirtyRegion(shapes, next);
    shapes = next;
    QPainter painter(&screen);
    alt::PaintChartWithOverlay(painter, chart, dirty, shapes);
  }
};

constexpr int kMovesPerRedraw = 200;

enum class Tool { Marker, Measure };

void MouseMoveAgainstRedraw(benchmark::State& state, Tool tool) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const auto profile = FullTour();
  const alt::TOptions options = AllCurvesOn(width, height);
  const alt::ChartViewState view = WholeTourView(*profile);
  const alt::ChartRequest request(*profile, options, view);

  const QImage chart = alt::RenderChart(request).image;
  QImage screen = chart.copy();
  const alt::ChartLayout layout = alt::computeLayout(options, alt::FiguresFor(*profile, view), view);
  const alt::ChartHitTest hit(layout, *profile);
  MouseMove mover{hit, chart, screen, {}};
  mover.shapes.area = chart.size();
  const alt::MeasureStart start = alt::MeasureStartAt(hit, 300, height / 2);

  double redrawSeconds = 0, moveSeconds = 0;
  std::size_t sink = 0;
  int step = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    {
      const alt::ChartDrawing drawing = alt::RenderChart(request);
      benchmark::DoNotOptimize(drawing.image.constBits());
    }
    const double t1 = ThreadSeconds();
    for (int k = 0; k < kMovesPerRedraw; ++k, ++step) {
      // The pointer wanders over the plot, a few pixels a move.
      const int x = 50 + (step * 7) % (width - 100);
      const int y = 40 + (step * 3) % (height - 120);
      sink += tool == Tool::Marker ? mover.marker(x, y) : mover.measure(start, x, y);
    }
    const double t2 = ThreadSeconds();
    benchmark::DoNotOptimize(sink);
    benchmark::DoNotOptimize(screen.constBits());
    redrawSeconds += t1 - t0;
    moveSeconds += (t2 - t1) / kMovesPerRedraw;
    // An iteration is one redraw and its moves; the figures are in the counters.
    state.SetIterationTime(t2 - t0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["redraw_ms"] = redrawSeconds / n * 1e3;
  state.counters["move_us"] = moveSeconds / n * 1e6;
  state.counters["ratio"] = redrawSeconds > 0 ? moveSeconds / redrawSeconds : 0;
}

void BM_CursorMarkerMoveAgainstRedraw(benchmark::State& state) { MouseMoveAgainstRedraw(state, Tool::Marker); }
void BM_MeasuringMoveAgainstRedraw(benchmark::State& state) { MouseMoveAgainstRedraw(state, Tool::Measure); }

BENCHMARK(BM_CursorMarkerMoveAgainstRedraw)->Args({1920, 1080})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasuringMoveAgainstRedraw)->Args({1920, 1080})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunDrawingBenchmarks(argc, argv); }
