/*
 * A group box that lays out seven figure labels in caption/value/unit rows and fills them with
 * Show from a ClimbPowerTexts.
 */
#include "analysis/ui/climb_results_view.h"

#include <QGridLayout>
#include <QLabel>

#include "analysis/ui/climb_fields.h"

namespace alt {

ClimbResultsView::ClimbResultsView(QWidget* parent) : QGroupBox("Errechnete Leistungswerte", parent) {
  climbingPower_ = FigureLabel("climbingPower");
  air_ = FigureLabel("air");
  rolling_ = FigureLabel("rolling");
  total_ = FigureLabel("total");
  speed_ = FigureLabel("speed");
  kcal_ = FigureLabel("kcal");
  kJ_ = FigureLabel("kJ");
  struct Row {
    const char* caption;
    QLabel* value;
    const char* unit;
  };
  // The rows appear in this order from top to bottom; the kJ row has no caption, so it follows the
  // energy row as a second unit.
  const Row rows[] = {{"Steigungsleistung:", climbingPower_, "Watt"}, {"Luftwiderstand:", air_, "Watt"},
                      {"Rollwiderstand:", rolling_, "Watt"},        {"Gesamtleistung:", total_, "Watt"},
                      {"Durchschnittstempo:", speed_, "km/h"},      {"Energieverbrauch:", kcal_, "kcal"},
                      {"", kJ_, "KJ"}};
  auto* grid = new QGridLayout(this);
  int row = 0;
  for (const Row& r : rows) {
    grid->addWidget(new QLabel(r.caption), row, 0);
    grid->addWidget(r.value, row, 1);
    grid->addWidget(new QLabel(r.unit), row, 2);
    ++row;
  }
}

// The texts are shown exactly as given; all rounding and units come from the caller's
// ClimbPowerTexts.
void ClimbResultsView::Show(const ClimbPowerTexts& t) {
  climbingPower_->setText(QString::fromStdString(t.climbingPower));
  air_->setText(QString::fromStdString(t.air));
  rolling_->setText(QString::fromStdString(t.rolling));
  total_->setText(QString::fromStdString(t.total));
  speed_->setText(QString::fromStdString(t.speed));
  kcal_->setText(QString::fromStdString(t.kcal));
  kJ_->setText(QString::fromStdString(t.kJ));
}

}  // namespace alt
