/*
 * Lays out six HistogramChartWidget charts in a 3×2 grid above a status line. It keeps the state
 * they are built from: the speed and gradient modes, the three view switches and the chart the
 * mouse last moved over. Every chart is rebuilt from the profile on each show and on each view
 * switch, while a mode change rebuilds and unzooms only its own chart. The modes are read in the
 * constructor and the placement on the first show. Both are written back in done, and only when a
 * store exists.
 */
#include "analysis/ui/histogram_window.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "analysis/ui/histogram_chart_widget.h"
#include "platform/config_store.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr const char* kModesValue = "HModes";
// The window's top, left, height and width, as the main window keeps its own.
constexpr const char* kPlacementValue = "HistoPos";

// The kind's numeric value is the index into charts_. BuildHistograms pairs charts_[k] with the
// k-th built chart, so kinds must run from 0 to kHistogramKinds - 1.
int IndexOf(HistogramKind kind) { return static_cast<int>(kind); }

// Grid cells: the left half heart rate, power, climb rate; the right half speed, cadence, gradient.
struct Cell {
  HistogramKind kind;
  int row, column;
};
constexpr Cell kCells[] = {{HistogramKind::Pulse, 0, 0},    {HistogramKind::Power, 1, 0},
                           {HistogramKind::ClimbRate, 2, 0}, {HistogramKind::Speed, 0, 1},
                           {HistogramKind::Cadence, 1, 1},   {HistogramKind::Gradient, 2, 1}};

// Row of modeActions_: 0 for speed, 1 for any other kind; addModeMenu uses it only for gradient.
int ModeSlot(HistogramKind kind) { return kind == HistogramKind::Speed ? 0 : 1; }

}  // namespace

TFormHistogramme::TFormHistogramme(const TProfile& profile, ConfigStore* store, QWidget* parent)
    : QDialog(parent), profile_(profile), store_(store) {
  setWindowTitle("Histogramme");
  setObjectName("TFormHistogramme");
  if (store_) {
    // Without a stored value, modes_ keeps its default presets.
    if (const auto stored = store_->read("", kModesValue)) modes_ = ParseHModes(*stored);
  }
  buildWidgets();
  resize(900, 720);
}

void TFormHistogramme::buildWidgets() {
  auto* grid = new QGridLayout;
  for (const Cell& cell : kCells) {
    auto* chart = new HistogramChartWidget(this);
    chart->setObjectName(QString::fromLatin1(HistogramKindName(cell.kind).data()));
    const HistogramKind kind = cell.kind;
    chart->onHover = [this, kind](int bar) { HoverBar(kind, bar); };
    // The wheel callback does not say which chart it came from, so WheelToggle relies on this
    // record.
    chart->onEnter = [this, kind] { lastMoved_ = kind; };
    chart->onWheel = [this] { WheelToggle(); };
    chart->setContextMenuPolicy(Qt::ActionsContextMenu);
    charts_[IndexOf(kind)] = chart;
    grid->addWidget(chart, cell.row, cell.column);
  }
  addModeMenu(HistogramKind::Speed, "Geschwindigkeit", "Geschwindigkeit pro Kilometer");
  addModeMenu(HistogramKind::Gradient, "Steigungsprozente", "Steigungsprozente pro Kilometer");
  // Unzoom is added after the mode actions, so it comes last in the speed and gradient popups.
  for (HistogramChartWidget* chart : charts_) {
    auto* unzoom = new QAction("Unzoom", chart);
    connect(unzoom, &QAction::triggered, chart, [chart] { chart->unzoom(); });
    chart->addAction(unzoom);
  }
  status_ = new QLabel(this);
  status_->setObjectName("status");
  status_->setMinimumHeight(18);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addWidget(status_);
}

void TFormHistogramme::addModeMenu(HistogramKind kind, const char* shares, const char* kilometres) {
  HistogramChartWidget* chart = charts_[IndexOf(kind)];
  auto* group = new QActionGroup(chart);
  const char* captions[] = {shares, kilometres};
  // Action m sets mode m + 1, so the first caption is mode 1 and the second mode 2.
  for (int m = 0; m < 2; ++m) {
    auto* action = new QAction(QString::fromUtf8(captions[m]), group);
    action->setCheckable(true);
    const int mode = m + 1;
    connect(action, &QAction::triggered, this, [this, kind, mode] { SetMode(kind, mode); });
    chart->addAction(action);
    modeActions_[ModeSlot(kind)][m] = action;
  }
  // After the speed menu the gradient actions are still null; the null test in updateModeChecks
  // skips them.
  updateModeChecks();
}

void TFormHistogramme::updateModeChecks() {
  for (HistogramKind kind : {HistogramKind::Speed, HistogramKind::Gradient}) {
    const int mode = kind == HistogramKind::Speed ? modes_.speed : modes_.gradient;
    for (int m = 0; m < 2; ++m) {
      if (QAction* action = modeActions_[ModeSlot(kind)][m]) action->setChecked(mode == m + 1);
    }
  }
}

void TFormHistogramme::BuildHistograms() {
  const auto charts = alt::BuildHistograms(profile_, modes_);
  // setChart keeps each chart's zoom unless its title or class count changed.
  for (int k = 0; k < kHistogramKinds; ++k) charts_[k]->setChart(charts[k], view_);
  updateModeChecks();
}

void TFormHistogramme::SetMode(HistogramKind kind, int mode) {
  if (kind == HistogramKind::Speed) modes_.speed = mode;
  else if (kind == HistogramKind::Gradient) modes_.gradient = mode;
  else return;
  HistogramChartWidget* chart = charts_[IndexOf(kind)];
  chart->setChart(BuildHistogram(kind, profile_, modes_), view_);
  // setChart keeps the zoom when the title and class count match, so the zoom is dropped
  // explicitly here.
  chart->unzoom();
  updateModeChecks();
}

void TFormHistogramme::WheelToggle() {
  // Nothing happens until the mouse has moved over the speed or gradient chart.
  if (!lastMoved_ || (*lastMoved_ != HistogramKind::Speed && *lastMoved_ != HistogramKind::Gradient)) return;
  const int mode = *lastMoved_ == HistogramKind::Speed ? modes_.speed : modes_.gradient;
  // Kilometre mode switches to share mode; any other mode switches to kilometres.
  SetMode(*lastMoved_, mode == kKilometreMode ? kShareMode : kKilometreMode);
}

void TFormHistogramme::ToggleView(QChar key) {
  // Case is ignored: x and X flip the same switch.
  switch (key.toUpper().unicode()) {
    case 'X': view_.threeD = !view_.threeD; break;
    case 'C': view_.backgroundGradient = !view_.backgroundGradient; break;
    case 'V': view_.barGradient = !view_.barGradient; break;
    default: return;
  }
  BuildHistograms();
}

void TFormHistogramme::HoverBar(HistogramKind kind, int bar) {
  const Histogram& chart = charts_[IndexOf(kind)]->chart();
  // Rebuilt on every move, and on leaving with bar -1.
  status_->setText(QString::fromStdString(HistogramStatusText(chart, bar, profile_.header.TotalDistance)));
}

HistogramChartWidget* TFormHistogramme::chartWidget(HistogramKind kind) const { return charts_[IndexOf(kind)]; }

QString TFormHistogramme::statusText() const { return status_->text(); }

void TFormHistogramme::showEvent(QShowEvent* event) {
  // The placement is applied on the first show only, so later shows do not undo moves or resizes.
  if (!placed_) {
    restorePlacement();
    placed_ = true;
  }
  BuildHistograms();
  QDialog::showEvent(event);
}

void TFormHistogramme::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Only these six letters are taken here; every other key, Escape included, goes to QDialog.
  if (text.size() == 1 && QString("xXcCvV").contains(text[0])) {
    ToggleView(text[0]);
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormHistogramme::wheelEvent(QWheelEvent* event) {
  event->accept();
  WheelToggle();
}

void TFormHistogramme::done(int result) {
  if (store_) {
    // Written on every close, accepted or rejected, followed by the placement; sync then flushes
    // the store.
    store_->writeText("", kModesValue, HModesText(modes_));
    savePlacement();
    store_->sync();
  }
  QDialog::done(result);
}

void TFormHistogramme::restorePlacement() {
  if (!store_) return;
  const auto stored = store_->read("", kPlacementValue);
  if (!stored) return;
  // Stored as top, left, height, width, the order savePlacement writes.
  int v[4] = {};
  std::string_view rest = *stored;
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = rest.find(',');
    // Each field is the text up to the next comma, or the remaining text for the last one. One
    // unparsable field abandons the whole placement.
    const auto number = parseInt(rest.substr(0, comma));
    if (!number) return;
    v[i] = *number;
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  if (v[2] < 200 || v[3] < 300) return;  // a placement too small to show six charts
  // setGeometry takes x, y, width, height, so 100,50,720,900 puts the window at x 50, y 100, 900
  // wide and 720 high.
  setGeometry(v[1], v[0], v[3], v[2]);
}

void TFormHistogramme::savePlacement() {
  const QRect g = geometry();
  // Called only from done after its store_ test, so store_ is not null here.
  store_->writeText("", kPlacementValue,
                    std::to_string(g.top()) + "," + std::to_string(g.left()) + "," + std::to_string(g.height()) +
                        "," + std::to_string(g.width()));
}

void ShowHistograms(const TProfile& profile, ConfigStore* store, QWidget* parent) {
  // exec runs the dialog modally. The window lives on the stack, so it is gone when this returns,
  // after done has saved.
  TFormHistogramme window(profile, store, parent);
  window.exec();
}

}  // namespace alt
