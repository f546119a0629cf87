/*
 * A dialog for the chart's scaling: pulse and speed axes, the X window and distance step, the Y
 * altitude step and start altitude, and the section grid. Values move as a CurveScalingFields:
 * CurveScalingFrom builds one, showFields writes it into the controls and fields reads it back. A
 * change to the fine-grid slider or the distance step reads all fields, lets MoveFineGrid or
 * ChooseDistanceStep adjust them, and writes the whole set back. updating_ stops those writes from
 * firing the handlers again. OK applies the fields through ApplyCurveScaling into outcome_, and
 * Unzoom calls the caller's callback and then reloads the fields.
 */
#include "analysis/ui/curve_scaling_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace alt {
namespace {

// Each item carries its number both as text and as data; Chosen reads the data.
QComboBox* Choices(const std::vector<int>& values, const char* name, QWidget* parent, bool editable = false) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(editable);
  for (int v : values) box->addItem(QString::number(v), v);
  return box;
}

void Select(QComboBox* box, int value) {
  const int index = box->findData(value);
  if (index >= 0) {
    box->setCurrentIndex(index);
  } else {
    box->addItem(QString::number(value), value);
    box->setCurrentIndex(box->count() - 1);
  }
}

// With no current item, currentData is invalid and toInt gives 0.
int Chosen(QComboBox* box) { return box->currentData().toInt(); }

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TFormKurvenskalierung::TFormKurvenskalierung(TOptions& options, ZoomWindow& zoom, const CurveScalingContext& context,
                                             double sectionStep, std::function<void()> unzoom, QWidget* parent)
    : QDialog(parent),
      options_(options),
      zoom_(zoom),
      context_(context),
      sectionStep_(sectionStep),
      unzoom_(std::move(unzoom)) {
  setWindowTitle("Kurvenskalierung");
  setObjectName("TFormKurvenskalierung");
  // The outcome starts with the step passed in, so a cancelled dialog reports it unchanged.
  outcome_.sectionStep = sectionStep_;
  buildWidgets();
  showFields(CurveScalingFrom(options_, zoom_, context_, sectionStep_));
}

void TFormKurvenskalierung::buildWidgets() {
  auto axisGroup = [this](const char* title, const std::vector<int>& values, const char* prefix, QComboBox*& high,
                          QComboBox*& low, QComboBox*& grid) {
    auto* group = new QGroupBox(QString::fromUtf8(title), this);
    auto* form = new QFormLayout(group);
    high = Choices(values, (std::string(prefix) + "High").c_str(), group);
    low = Choices(values, (std::string(prefix) + "Low").c_str(), group);
    grid = Choices(kAxisGridChoices, (std::string(prefix) + "Grid").c_str(), group);
    form->addRow("Hoch", high);
    form->addRow("Nieder", low);
    form->addRow("Raster", grid);
    return group;
  };
  QGroupBox* pulse = axisGroup("&Pulsachse", PulseAxisChoices(), "pulse", pulseHigh_, pulseLow_, pulseGrid_);
  QGroupBox* speed = axisGroup("&KM/H-Achse", SpeedAxisChoices(), "speed", speedHigh_, speedLow_, speedGrid_);

  auto* x = new QGroupBox("&X-Achse", this);
  auto* xForm = new QFormLayout(x);
  // Both X-window boxes use whole numbers on a time axis and two decimals otherwise, limited to
  // 0..tourEnd; a negative tourEnd is clamped to 0.
  for (QDoubleSpinBox** box : {&windowHigh_, &windowLow_}) {
    *box = new QDoubleSpinBox(x);
    (*box)->setDecimals(context_.timeAxis ? 0 : 2);
    (*box)->setRange(0, std::max(0.0, context_.tourEnd));
  }
  windowHigh_->setObjectName("windowHigh");
  windowLow_->setObjectName("windowLow");
  distanceStep_ = Choices(kDistanceStepChoices, "distanceStep", x, true);
  // The distance step is disabled on a time axis but still read by fields.
  distanceStep_->setEnabled(!context_.timeAxis);
  // On an editable box, currentTextChanged also fires for each typed character, so
  // ChooseDistanceStep sees partial entries.
  connect(distanceStep_, &QComboBox::currentTextChanged, this, [this](const QString& t) { DistanceStepChange(t); });
  xForm->addRow("Hoch", windowHigh_);
  xForm->addRow("Nieder", windowLow_);
  xForm->addRow("Raster", distanceStep_);

  auto* y = new QGroupBox("&Y-Achse", this);
  auto* yForm = new QFormLayout(y);
  altitudeStep_ = Choices(kAltitudeStepChoices, "altitudeStep", y);
  startAltitude_ = new QSpinBox(y);
  startAltitude_->setObjectName("startAltitude");
  startAltitude_->setRange(kLowestStartAltitude, kHighestStartAltitude);
  yForm->addRow("Raster", altitudeStep_);
  yForm->addRow("Starthöhe", startAltitude_);

  sectionGroup_ = new QGroupBox("&Sezier-Raster", this);
  auto* sForm = new QFormLayout(sectionGroup_);
  sectionStepBox_ = new QComboBox(sectionGroup_);
  sectionStepBox_->setObjectName("sectionStep");
  sectionStepBox_->setEditable(true);
  for (const std::string& step : kSectionStepChoices) sectionStepBox_->addItem(Utf8(step));
  fineGrid_ = new QSlider(Qt::Horizontal, sectionGroup_);
  fineGrid_->setObjectName("fineGrid");
  fineGrid_->setRange(kFineGridMin, kFineGridMax);
  // These handlers are connected before the constructor calls showFields, which is why showFields
  // must set updating_ around its writes.
  connect(fineGrid_, &QSlider::valueChanged, this, [this](int v) { FineGridChange(v); });
  sForm->addRow("Raster", sectionStepBox_);
  sForm->addRow("Feinrasterung", fineGrid_);
  sectionGroup_->setVisible(context_.sectionMode);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("ok");
  QPushButton* unzoom = buttons->addButton("&Unzoom", QDialogButtonBox::ActionRole);
  unzoom->setObjectName("unzoom");
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(unzoom, &QPushButton::clicked, this, [this] { UnzoomClick(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* grid = new QGridLayout;
  grid->addWidget(pulse, 0, 0);
  grid->addWidget(speed, 0, 1);
  grid->addWidget(x, 1, 0);
  grid->addWidget(y, 1, 1);
  grid->addWidget(sectionGroup_, 2, 0, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

void TFormKurvenskalierung::showFields(const CurveScalingFields& f) {
  // While set, the signals fired by the writes below return at once in FineGridChange and
  // DistanceStepChange, which would otherwise read a half-written set of fields.
  updating_ = true;
  Select(pulseHigh_, f.pulseHigh);
  Select(pulseLow_, f.pulseLow);
  Select(pulseGrid_, f.pulseGrid);
  Select(speedHigh_, f.speedHigh);
  Select(speedLow_, f.speedLow);
  Select(speedGrid_, f.speedGrid);
  windowHigh_->setValue(f.windowHigh);
  windowLow_->setValue(f.windowLow);
  // The distance step is set and read as text because its box is editable.
  distanceStep_->setCurrentText(Utf8(f.distanceStep));
  Select(altitudeStep_, f.altitudeStep);
  startAltitude_->setValue(f.startAltitude);
  sectionStepBox_->setCurrentText(Utf8(f.sectionStep));
  fineGrid_->setValue(f.fineGrid);
  updating_ = false;
}

CurveScalingFields TFormKurvenskalierung::fields() const {
  CurveScalingFields f;
  f.pulseHigh = Chosen(pulseHigh_);
  f.pulseLow = Chosen(pulseLow_);
  f.pulseGrid = Chosen(pulseGrid_);
  f.speedHigh = Chosen(speedHigh_);
  f.speedLow = Chosen(speedLow_);
  f.speedGrid = Chosen(speedGrid_);
  f.windowHigh = windowHigh_->value();
  f.windowLow = windowLow_->value();
  f.distanceStep = distanceStep_->currentText().toStdString();
  f.altitudeStep = Chosen(altitudeStep_);
  f.startAltitude = startAltitude_->value();
  f.sectionStep = sectionStepBox_->currentText().toStdString();
  f.fineGrid = fineGrid_->value();
  return f;
}

void TFormKurvenskalierung::FineGridChange(int tenths) {
  if (updating_) return;
  // All fields are read so that the adjustment can change any of them, not just the fine grid.
  CurveScalingFields f = fields();
  MoveFineGrid(f, tenths);
  showFields(f);
}

void TFormKurvenskalierung::DistanceStepChange(const QString& step) {
  if (updating_) return;
  CurveScalingFields f = fields();
  ChooseDistanceStep(f, step.toStdString());
  showFields(f);
}

void TFormKurvenskalierung::OkClick() {
  // The section step passed here may have been changed by an earlier Unzoom.
  outcome_ = ApplyCurveScaling(fields(), context_, options_, zoom_, sectionStep_);
  accept();
}

void TFormKurvenskalierung::UnzoomClick() {
  // The callback is optional; without one, only the section step and fields are reset.
  if (unzoom_) unzoom_();
  // the section step goes back to the restored distance step
  sectionStep_ = options_.XSkala;
  outcome_.sectionStep = sectionStep_;
  // The fields are rebuilt from the restored options, and the dialog stays open.
  showFields(CurveScalingFrom(options_, zoom_, context_, sectionStep_));
}

}  // namespace alt
