/*
 * Extends the raw-data window for ZEL dumps. A totals table goes above the list, an "&Infos"
 * button joins the button bar, and a parameter panel starts hidden. setDevice stores the device
 * header and class, derives the feet flag and fills the totals from TotalsOf. fillParameters fills
 * the panel from ParametersOf and the selected row's dump positions. The panel is laid over the
 * list's geometry, and beforeButton hides it before any button acts.
 */
#include "devices/ui/zel_raw_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace alt {
namespace {

// Each call sets a new item, which the table takes ownership of.
void setText(QTableWidget* table, int row, int column, const std::string& text) {
  table->setItem(row, column, new QTableWidgetItem(QString::fromStdString(text)));
}

}  // namespace

TFormZelRo::TFormZelRo(QWidget* parent)
    : RawDataWindow(parent, true), totals_(new QTableWidget(5, 4, this)), parameterPanel_(new QWidget(this)),
      parameters_(new QTableWidget(kParameterRows, 2, parameterPanel_)), position_(new QLabel(parameterPanel_)),
      infos_(new QPushButton("&Infos", buttonBar())) {
  setObjectName("FormZelRo");
  totals_->setObjectName("ZelTotals");
  totals_->setHorizontalHeaderLabels({"", "Bike1", "Bike2", "RDS"});
  totals_->setVerticalHeaderLabels({"Gerät:", "Gesamtfahrzeit:", "Kilometerstand:", "Bergauf:", "Bergab:"});
  totals_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  totals_->setFixedHeight(150);
  // Index 0 puts the totals above the list in the base's vertical layout.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, totals_);

  auto* panelLayout = new QVBoxLayout(parameterPanel_);
  auto* caption = new QLabel("Interne Computer-Parameter:", parameterPanel_);
  panelLayout->addWidget(caption);
  panelLayout->addWidget(position_);
  panelLayout->addWidget(parameters_, 1);
  parameters_->setObjectName("ZelParameters");
  parameters_->horizontalHeader()->hide();
  parameters_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  parameterPanel_->hide();
  connect(infos_, &QPushButton::clicked, this, &TFormZelRo::InfosClick);
}

void TFormZelRo::setDevice(const TKopfdatenZel& kopf, int deviceClass, const std::string& line0) {
  kopf_ = kopf;
  deviceClass_ = deviceClass;
  std::string code = kopf.DeviceCode;
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The code is compared in upper case, so "b734" also sets feet, which makes ParametersOf convert
  // the start altitude.
  feet_ = code == "B734";
  const TotalsPanel t = TotalsOf(deviceClass, kopf, line0);
  totals_->clearContents();
  setText(totals_, 0, 0, t.device);
  for (int row = 0; row < 4; ++row) {
    setText(totals_, row + 1, 0, t.sum[static_cast<std::size_t>(row)]);
    setText(totals_, row + 1, 1, t.bike1[static_cast<std::size_t>(row)]);
    setText(totals_, row + 1, 2, t.bike2[static_cast<std::size_t>(row)]);
    setText(totals_, row + 1, 3, t.rds[static_cast<std::size_t>(row)]);
  }
  // Row 4 is "Bergab"; the rows and columns shown follow the panel's flags.
  totals_->setRowHidden(4, !t.descentRow);
  totals_->setColumnHidden(1, !t.bikeColumns);
  totals_->setColumnHidden(2, !t.bikeColumns);
  totals_->setColumnHidden(3, !t.rdsColumn);
  // An open panel is refilled so it never shows the previous device's values.
  if (parametersShown()) fillParameters();
}

bool TFormZelRo::parametersShown() const { return !parameterPanel_->isHidden(); }

void TFormZelRo::InfosClick() {
  // Emitted before the toggle, on both opening and closing.
  emit infosToggled();
  if (parametersShown()) {
    parameterPanel_->hide();
    return;
  }
  fillParameters();
  // Covers the list where it currently sits; resizeEvent keeps it there.
  parameterPanel_->setGeometry(list()->geometry());
  parameterPanel_->show();
  parameterPanel_->raise();
}

void TFormZelRo::fillParameters() {
  // Cleared first: another device's rows must not stay behind when this one has fewer.
  parameters_->clearContents();
  const ParameterGrid grid = ParametersOf(deviceClass_, feet_, kopf_);
  for (int row = 0; row < kParameterRows; ++row) {
    setText(parameters_, row, 0, grid[static_cast<std::size_t>(row)].first);
    setText(parameters_, row, 1, grid[static_cast<std::size_t>(row)].second);
  }
  const RawRow* row = selectedRow();
  // Shows the selected row's header and end positions, for example "(120/4567)", and stays empty
  // without a selection.
  position_->setText(row ? QString("(%1/%2)").arg(row->headerPosition).arg(row->endPosition) : QString());
}

void TFormZelRo::beforeButton() { parameterPanel_->hide(); }

void TFormZelRo::resizeEvent(QResizeEvent* event) {
  RawDataWindow::resizeEvent(event);
  // "&Infos" sits 90 pixels left of "&Sichern", which is placed at width - 300.
  infos_->setGeometry(width() - 390, 6, 80, 24);
  if (parametersShown()) parameterPanel_->setGeometry(list()->geometry());
}

}  // namespace alt
