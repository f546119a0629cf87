/*
 * Runs the heart-zone calculator dialog. One page holds spin boxes, a sex choice and a read-only
 * table; the other holds a formula tab bar over a fixed-size label that shows the rendered
 * diagram. The optional calculation_ is the shared state: BerechnenClick fills it from the inputs,
 * FormShow clears it, and both then refresh the table and the diagram from it. The rendered image
 * is kept in diagram_, so Copy puts exactly the shown picture on the clipboard. Switching the
 * formula tab only redraws and never recalculates.
 */
#include "analysis/ui/heart_zone_calculator_window.h"

#include <QAction>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "analysis/heart_chart_geometry.h"
#include "analysis/ui/zone_colours.h"

namespace alt {
namespace {

// These presets are written into the inputs on every show, replacing whatever was entered before.
constexpr int kPresetMaxHeartRate = 185;
constexpr int kPresetRestingHeartRate = 40;
constexpr int kPresetAge = 25;

// The range starts at 0, so zero is accepted and passed to HeartZoneTable as it is.
QSpinBox* spin(const char* objectName, int maximum) {
  auto* box = new QSpinBox;
  box->setObjectName(objectName);
  box->setRange(0, maximum);
  return box;
}

// The rows of 100 % down to 60 % carry the colours of the diagram's bands.
QColor rowColour(int percent) {
  switch (percent) {
    case 100: return zone_colours::red();
    case 90: return zone_colours::yellow();
    case 80: return zone_colours::aqua();
    case 70: return zone_colours::blue();
    case 60: return zone_colours::green();
    // Any other percent gets an invalid QColor, which showTable takes as "leave this row
    // uncoloured".
    default: return QColor();
  }
}

}  // namespace

TFormHerzzonenkalkulator::TFormHerzzonenkalkulator(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Herzzonenkalkulator");
  auto* pages = new QTabWidget;
  pages->setObjectName("pages");
  pages->addTab(buildCalculationPage(), "Kalkulation");
  pages->addTab(buildDiagramPage(), "Diagramm");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  // Both pages must exist before this call, since FormShow fills their widgets and draws the empty
  // diagram. showEvent repeats it on every opening.
  FormShow();
}

QWidget* TFormHerzzonenkalkulator::buildCalculationPage() {
  maxHeartRate_ = spin("MHF", 240);
  restingHeartRate_ = spin("RHF", 120);
  age_ = spin("Alter", 100);
  auto* inputs = new QFormLayout;
  inputs->addRow("MHF", maxHeartRate_);
  inputs->addRow("RHF", restingHeartRate_);
  inputs->addRow("Alter", age_);

  auto* sex = new QGroupBox("Geschlecht");
  female_ = new QRadioButton("weiblich");
  male_ = new QRadioButton("männlich");
  auto* sexLayout = new QHBoxLayout(sex);
  sexLayout->addWidget(female_);
  sexLayout->addWidget(male_);

  auto* calculate = new QPushButton("&Berechnen");
  calculate->setObjectName("Berechnen");
  connect(calculate, &QPushButton::clicked, this, [this] { BerechnenClick(); });

  // The row count is fixed at kHeartZoneRows, and showTable indexes the calculation by the same
  // count.
  table_ = new QTableWidget(kHeartZoneRows, 3);
  table_->setObjectName("table");
  table_->setHorizontalHeaderLabels({"%", "Karvonenformel", "Altersformel"});
  table_->verticalHeader()->hide();
  // Cells are display-only; showTable rewrites all of them from calculation_.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);

  auto* page = new QWidget;
  auto* left = new QVBoxLayout;
  left->addLayout(inputs);
  left->addWidget(sex);
  left->addWidget(calculate);
  left->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->addLayout(left);
  layout->addWidget(table_, 1);
  return page;
}

QWidget* TFormHerzzonenkalkulator::buildDiagramPage() {
  // Both tabs show the one diagram; the tab chooses the formula it is drawn for.
  formulaTabs_ = new QTabBar;
  formulaTabs_->setObjectName("formulaTabs");
  formulaTabs_->addTab("Karvonenformel");
  formulaTabs_->addTab("Altersformel");
  // Tab 0 is Karvonen and tab 1 the age formula; formula() relies on this order.
  connect(formulaTabs_, &QTabBar::currentChanged, this, [this](int index) { FormulaTabChange(index); });

  diagramView_ = new QLabel;
  diagramView_->setObjectName("diagram");
  diagramView_->setFixedSize(kHeartChartWidth, kHeartChartHeight);
  // ActionsContextMenu turns the label's own actions, here only Copy, into its right-click menu.
  diagramView_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* copy = new QAction("Copy", diagramView_);
  copy->setObjectName("copyDiagram");
  connect(copy, &QAction::triggered, this, [this] { CopyClick(); });
  diagramView_->addAction(copy);

  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(formulaTabs_);
  layout->addWidget(diagramView_);
  layout->addStretch();
  return page;
}

void TFormHerzzonenkalkulator::showEvent(QShowEvent* event) {
  // Runs before the base handler, so the presets and the empty table are in place when the dialog
  // appears. Any earlier result is discarded.
  FormShow();
  QDialog::showEvent(event);
}

void TFormHerzzonenkalkulator::FormShow() {
  maxHeartRate_->setValue(kPresetMaxHeartRate);
  restingHeartRate_->setValue(kPresetRestingHeartRate);
  age_->setValue(kPresetAge);
  male_->setChecked(true);
  // Without a calculation, showTable leaves the table empty and the diagram shows bands, axes and
  // title only.
  calculation_.reset();
  showTable();
  redrawDiagram();
}

void TFormHerzzonenkalkulator::BerechnenClick() {
  // Only female_ is read, so false means male.
  calculation_ = HeartZoneTable(maxHeartRate_->value(), restingHeartRate_->value(), age_->value(),
                                female_->isChecked());
  showTable();
  redrawDiagram();
}

void TFormHerzzonenkalkulator::FormulaTabChange(int) { redrawDiagram(); }

void TFormHerzzonenkalkulator::CopyClick() { QGuiApplication::clipboard()->setImage(diagram_); }

void TFormHerzzonenkalkulator::showTable() {
  // clearContents deletes the old items but keeps the headers and the row count. With no
  // calculation the table stays blank.
  table_->clearContents();
  if (!calculation_) return;
  for (int r = 0; r < kHeartZoneRows; ++r) {
    const HeartZoneRow& row = (*calculation_)[r];
    const int values[] = {row.percent, row.karvonen, row.ageFormula};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(QString::number(values[c]));
      if (const QColor colour = rowColour(row.percent); colour.isValid()) {
        item->setBackground(colour);
        // As on the diagram's bands: black on the light colours, white on the dark ones.
        item->setForeground(row.percent == 90 || row.percent == 80 ? Qt::black : Qt::white);
      }
      // The table takes ownership of the item, and the next clearContents deletes it.
      table_->setItem(r, c, item);
    }
  }
}

HeartFormula TFormHerzzonenkalkulator::formula() const {
  // Any index other than 1 draws Karvonen, including -1 when there is no current tab.
  return formulaTabs_->currentIndex() == 1 ? HeartFormula::Age : HeartFormula::Karvonen;
}

void TFormHerzzonenkalkulator::redrawDiagram() {
  // nullptr tells the renderer that nothing is calculated yet.
  diagram_ = RenderHeartChart(calculation_ ? &*calculation_ : nullptr, formula());
  diagramView_->setPixmap(QPixmap::fromImage(diagram_));
}

}  // namespace alt
