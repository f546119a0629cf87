// The chart forms against the plain chart, and one frame of the ride animation against a whole
// redraw, each in the same run on the same 25000-point tour with every curve on.
//  - BM_ChartForms: the full redraw with the comparison overlay (the same tour as the comparison
//    tour) and with the 3D profile against the flat chart. Target: each at most 1.5 × the flat
//    redraw.
//  - BM_AnimationFrame: one frame (restore the riders' areas from the saved chart, paint the rider
//    and its texts) against a full redraw. Target: at most 1/20 of a redraw.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench_tours.h"
#include "chart/chart_fonts.h"
#include "chart/chart_renderer.h"
#include "chart/comparison_chart.h"
#include "chart/ride_animation.h"
#include "gui_bench_main.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Times one full RenderChart; DoNotOptimize on the image bits keeps the drawing from being dropped
// as unused.
double Redraw(const alt::ChartRequest& request) {
  const auto t0 = Clock::now();
  const alt::ChartDrawing drawing = alt::RenderChart(request);
  benchmark::DoNotOptimize(drawing.image.constBits());
  return Seconds(t0, Clock::now());
}

// Copies the main tour's channels into a second series, with altitude raised by 50 m so the
// comparison curve does not lie exactly on the main profile.
std::unique_ptr<alt::TDKP2Type> SecondSeries(const alt::TProfile& p) {
  auto s = std::make_unique<alt::TDKP2Type>();
  for (int i = 0; i <= p.LastIndex; ++i) {
    s->Distance[i] = p.series.Distance[i];
    s->Altitude[i] = p.series.Altitude[i] + 50;
    s->DaySeconds[i] = p.series.DaySeconds[i];
    s->Pulse[i] = p.series.Pulse[i];
    s->Temperature[i] = p.series.Temperature[i];
    s->Speed[i] = p.series.Speed[i];
    s->Power[i] = p.series.Power[i];
  }
  return s;
}

// Each iteration redraws the flat chart, the overlay and the 3D form in that order, and reports
// their sum as the iteration time. The counters give the mean of each form and its ratio to the
// flat form.
void BM_ChartForms(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const auto profile = bench::FullTour();
  const alt::TOptions options = bench::AllCurvesOn(width, height);
  const alt::ChartViewState flatView = bench::WholeTourView(*profile);
  // Both views are copies of the flat view and differ from it only in kind.
  alt::ChartViewState overlayView = flatView, threeDView = flatView;
  overlayView.kind = alt::ChartKind::Overlay;
  threeDView.kind = alt::ChartKind::ThreeD;
  const auto series = SecondSeries(*profile);
  alt::ComparisonTour tour;
  tour.series = series.get();
  // For the full tour this is 25001 points, and the distance of 100 matches the tour's.
  tour.pointCount = profile->LastIndex + 1;
  tour.distance = 100;
  const alt::ChartRequest flat(*profile, options, flatView), threeD(*profile, options, threeDView);
  alt::ChartRequest overlay(*profile, options, overlayView);
  // Only the overlay request gets the comparison tour. The tour and the series it points to are
  // locals that outlive the loop.
  overlay.comparison = &tour;

  double flatSeconds = 0, overlaySeconds = 0, threeDSeconds = 0;
  for (auto _ : state) {
    const double f = Redraw(flat), o = Redraw(overlay), d = Redraw(threeD);
    flatSeconds += f;
    overlaySeconds += o;
    threeDSeconds += d;
    state.SetIterationTime(f + o + d);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["flat_ms"] = flatSeconds / n * 1e3;
  state.counters["overlay_ms"] = overlaySeconds / n * 1e3;
  state.counters["threeD_ms"] = threeDSeconds / n * 1e3;
  // A zero flat time would leave the ratio undefined, so 0 is reported instead.
  state.counters["overlay_ratio"] = flatSeconds > 0 ? overlaySeconds / flatSeconds : 0;
  state.counters["threeD_ratio"] = flatSeconds > 0 ? threeDSeconds / flatSeconds : 0;
}
BENCHMARK(BM_ChartForms)->Args({800, 550})->Args({1920, 1080})->UseManualTime()->Unit(benchmark::kMillisecond);

// The chart is rendered once before the loop to serve as the animation's background. Each
// iteration then times one full redraw and a round of 100 frames painted onto a copy of that
// background.
void BM_AnimationFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const auto profile = bench::FullTour();
  const alt::TOptions options = bench::AllCurvesOn(width, height);
  const alt::ChartViewState view = bench::WholeTourView(*profile);
  const alt::ChartRequest request(*profile, options, view);
  const QImage chart = alt::RenderChart(request).image;
  const alt::ChartLayout layout = alt::computeLayout(options, alt::FiguresFor(*profile, view), view);
  const alt::MarkerSprites sprites;
  constexpr int kFramesPerRound = 100;

  auto run = std::make_unique<alt::RideAnimation>(*profile, layout, alt::AnimationSettingsFrom(options));
  alt::AnimationCanvas canvas(chart, alt::ChartFont("Arial", 8, true));
  // The canvas paints onto display, while chart stays the unpainted source it restores areas from.
  QImage display = chart.copy();
  double frameSeconds = 0, redrawSeconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    const double redraw = Redraw(request);
    redrawSeconds += redraw;
    const auto t0 = Clock::now();
    for (int k = 0; k < kFramesPerRound; ++k) {
      auto frame = run->next(1);
      // When the animation has no next frame, a fresh one is started so the round still paints 100
      // frames. The restart falls inside the timed round.
      if (!frame) {
        run = std::make_unique<alt::RideAnimation>(*profile, layout, alt::AnimationSettingsFrom(options));
        frame = run->next(1);
      }
      const QRegion changed = canvas.paint(display, *frame, sprites);
      benchmark::DoNotOptimize(changed.rectCount());
    }
    const double round = Seconds(t0, Clock::now());
    frameSeconds += round;
    frames += kFramesPerRound;
    state.SetIterationTime(redraw + round);
  }
  const double n = static_cast<double>(state.iterations());
  // This is the mean time per frame: for example, a round of 100 frames taking 2 ms gives 20 µs.
  const double frame = frames > 0 ? frameSeconds / static_cast<double>(frames) : 0;
  state.counters["redraw_ms"] = redrawSeconds / n * 1e3;
  state.counters["frame_us"] = frame * 1e6;
  // The mean frame is divided by the mean redraw, so the target of 1/20 of a redraw reads as a
  // ratio of at most 0.05.
  state.counters["frame_ratio"] = redrawSeconds > 0 ? frame / (redrawSeconds / n) : 0;
}
BENCHMARK(BM_AnimationFrame)->Args({800, 550})->Args({1920, 1080})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunDrawingBenchmarks(argc, argv); }
