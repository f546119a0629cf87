/*
 * The calculator window, where distance, climb, total weight and time are typed in by hand. Any
 * change to one of them runs recompute. recompute estimates the climbing power and shows the
 * formatted figures in the route labels, in the results group and, when there is a pass index, in
 * the window title. The gradient from the last estimate is kept in gradient_ and fed back into the
 * next one. Copy builds its text from the last formatted figures and the time fields as shown, and
 * closing writes the weight back to the options.
 */
#include "analysis/ui/climb_calculator_dialog.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "analysis/ui/climb_fields.h"
#include "analysis/ui/climb_results_view.h"
#include "analysis/ui/shift_step_spin_box.h"
#include "analysis/ui/time_fields_edit.h"
#include "model/options.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr const char* kTitle = "Bergleistungskalkulator";
constexpr const char* kFineHint = "Shift/Maus synchron = Schrittfaktor 0.1";
constexpr const char* kCoarseHint = "Shift/Maus synchron = Schrittfaktor 100";

QString qs(const std::string& text) { return QString::fromStdString(text); }

void addRow(QGridLayout* grid, int row, const char* caption, QWidget* field, const char* unit) {
  grid->addWidget(new QLabel(caption), row, 0);
  grid->addWidget(field, row, 1);
  grid->addWidget(new QLabel(unit), row, 2);
}

}  // namespace

TFormClimbCalculator::TFormClimbCalculator(TOptions& options, QWidget* parent, Copier copy)
    : QDialog(parent), options_(options), copy_(std::move(copy)) {
  // An empty copier is replaced by the system clipboard, so CopyClick can call copy_ without a
  // check.
  if (!copy_) copy_ = CopyToClipboard;
  setWindowTitle(kTitle);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildInputGroup());
  layout->addWidget(buildRouteGroup());
  results_ = new ClimbResultsView;
  layout->addWidget(results_);

  auto* buttons = new QHBoxLayout;
  auto* copyButton = new QPushButton("&Kopieren");
  copyButton->setObjectName("copy");
  auto* ok = new QPushButton("&OK");
  ok->setDefault(true);
  buttons->addWidget(copyButton);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  connect(copyButton, &QPushButton::clicked, this, [this] { CopyClick(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // The first computation runs before the change hooks are connected, so the initial values set
  // while building the fields cause no extra recompute.
  recompute();
  time_->onChange = [this] { recompute(); };
  connect(distance_, &QDoubleSpinBox::valueChanged, this, [this] { recompute(); });
  connect(climb_, &QSpinBox::valueChanged, this, [this] { recompute(); });
  connect(weight_, &QDoubleSpinBox::valueChanged, this, [this] { recompute(); });
}

QWidget* TFormClimbCalculator::buildInputGroup() {
  auto* group = new QGroupBox("manuelle Eingaben");
  auto* grid = new QGridLayout(group);
  // The spin box gets a normal step of 1.0 km, an alternate step of 0.1 and the hint naming that
  // factor.
  distance_ = new ShiftStepSpinBox<QDoubleSpinBox>(1.0, 0.1, kFineHint);
  distance_->setObjectName("distance");
  distance_->setDecimals(1);
  distance_->setRange(0, 9999.9);
  UseDecimalComma(distance_);
  climb_ = new ShiftStepSpinBox<QSpinBox>(1, 100, kCoarseHint);
  climb_->setObjectName("climb");
  // The range goes below zero, so a descent can be entered as a negative climb.
  climb_->setRange(-9999, 9999);
  weight_ = new ShiftStepSpinBox<QDoubleSpinBox>(1.0, 0.1, kFineHint);
  SetUpWeightBox(weight_, options_.personal.Weight);
  time_ = new TimeFieldsEdit;
  addRow(grid, 0, "Distanz", distance_, "km");
  addRow(grid, 1, "Anstieg", climb_, "hm");
  addRow(grid, 2, "Gesamtgewicht", weight_, "kg");
  grid->addWidget(new QLabel("benötigte Zeit"), 3, 0);
  // The time edit spans two columns because it has no separate unit label.
  grid->addWidget(time_, 3, 1, 1, 2);
  return group;
}

QWidget* TFormClimbCalculator::buildRouteGroup() {
  auto* group = new QGroupBox("Streckendaten");
  auto* grid = new QGridLayout(group);
  gradientLabel_ = FigureLabel("gradient");
  climbRate_ = FigureLabel("climbRate");
  addRow(grid, 0, "Steigung", gradientLabel_, "%");
  addRow(grid, 1, "Aufstiegsrate", climbRate_, "m/h");
  return group;
}

void TFormClimbCalculator::recompute() {
  ClimbInput in;
  in.distance = distance_->value();
  in.climb = climb_->value();
  in.weight = weight_->value();
  in.seconds = TotalSeconds(time_->Value());
  // The gradient from the previous estimate goes back in; EstimateClimbPower returns the gradient
  // that is stored for the next call.
  in.gradient = gradient_;
  const ClimbPower power = EstimateClimbPower(in, GradientRule::WhenDistanceAndClimb);
  gradient_ = power.gradient;
  texts_ = FormatClimbPower(in, power);
  gradientLabel_->setText(qs(texts_.gradient));
  climbRate_->setText(qs(texts_.climbRate));
  results_->Show(texts_);
  // The pass-index caption is added only when power.passIndex is set; otherwise the plain title is
  // restored, so a caption from an earlier estimate does not remain.
  setWindowTitle(power.passIndex ? qs(std::string(kTitle) + " " + PassIndexCaption(texts_)) : QString(kTitle));
}

void TFormClimbCalculator::CopyClick() {
  // The weight is formatted with one decimal, as in its box, and the time fields are copied as
  // text exactly as shown.
  copy_(qs(ClimbCopyText(texts_, formatFixed(weight_->value(), 1), time_->HoursText().toStdString(),
                         time_->MinutesText().toStdString(), time_->SecondsText().toStdString())));
}

void TFormClimbCalculator::done(int result) {
  // The weight comes from a box limited to 20..250, so the stored value stays in that range.
  options_.personal.Weight = weight_->value();
  QDialog::done(result);
}

void ShowClimbCalculator(TOptions& options, QWidget* parent) {
  // The window lives on the stack and runs modally, so it is gone when this call returns.
  TFormClimbCalculator window(options, parent);
  window.exec();
}

}  // namespace alt
