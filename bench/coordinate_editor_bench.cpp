// Opening the coordinate editor on a 25001-point tour and scrolling its table from the top to the
// bottom, page by page with each page painted, against filling a QTableWidget with the same cells
// and scrolling it the same way, in the same run. Target: the editor costs at most a fifth of the
// filled widget (ratio ≤ 0.2).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <ctime>
#include <memory>

#include "bench_tours.h"
#include "editors/point_table.h"
#include "editors/ui/coordinate_editor.h"
#include "editors/ui/point_table_view.h"
#include "model/workspace.h"
#include "platform/scripted_prompter.h"

namespace {

// Thread CPU time: the figures stay comparable while other programs load the machine.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Every page from the top to the bottom, each one painted before the next.
int ScrollThrough(QAbstractItemView& view) {
  QScrollBar* bar = view.verticalScrollBar();
  int pages = 0;
  for (int v = 0;; v += std::max(bar->pageStep(), 1)) {
    bar->setValue(std::min(v, bar->maximum()));
    view.viewport()->repaint();
    ++pages;
    if (v >= bar->maximum()) break;
  }
  return pages;
}

void BM_EditorAgainstTableWidget(benchmark::State& state) {
  auto ws = std::make_unique<alt::Workspace>();
  ws->profile = *bench::FullTour();
  ws->options.Loaded = true;
  alt::ScriptedPrompter prompter;
  double editorSeconds = 0, widgetSeconds = 0;
  int pages = 0, n = 0;
  QSize viewSize;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    {
      alt::TFormDatenEingabe editor(*ws, prompter, {}, -1);
      editor.resize(760, 464);
      editor.show();
      pages = ScrollThrough(*editor.view());
      viewSize = editor.view()->size();
    }
    const double t1 = ThreadSeconds();
    {
      // The same texts, the same size of view, the same row height.
      const alt::PointTable table = alt::PointTable::FromProfile(ws->profile, false);
      QTableWidget widget(table.rowCount(), alt::kPointColumns);
      widget.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
      widget.verticalHeader()->setDefaultSectionSize(widget.fontMetrics().height() + 4);
      widget.verticalHeader()->hide();
      for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < alt::kPointColumns; ++c)
          widget.setItem(r, c, new QTableWidgetItem(QString::fromStdString(table.cell(r, c))));
      widget.resize(viewSize);
      widget.show();
      ScrollThrough(widget);
    }
    const double t2 = ThreadSeconds();
    editorSeconds += t1 - t0;
    widgetSeconds += t2 - t1;
    ++n;
    state.SetIterationTime(t2 - t0);
  }
  state.counters["editor_ms"] = editorSeconds / n * 1e3;
  state.counters["widget_ms"] = widgetSeconds / n * 1e3;
  state.counters["pages"] = pages;
  state.counters["ratio"] = widgetSeconds > 0 ? editorSeconds / widgetSeconds : 0;
}

BENCHMARK(BM_EditorAgainstTableWidget)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
