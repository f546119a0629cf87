/*
 * Shows the power needed on a stretch taken from the chart. Distance and climb come fixed from the
 * stretch's two points, while weight, time and gradient can be edited. A change to weight or time
 * recomputes with the rule WhenDistance and writes the formatted gradient back into the gradient
 * box. An edit in the gradient box recomputes with the gradient as given, and updating_ keeps the
 * box's own update from being taken as such an edit. The buttons record in outcome_ what the
 * caller must do after exec. ShowClimbPower runs the window modally, saves the user record and
 * returns that outcome.
 */
#include "analysis/ui/climb_power_dialog.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <tuple>

#include "analysis/ui/climb_fields.h"
#include "analysis/ui/climb_results_view.h"
#include "analysis/ui/time_fields_edit.h"
#include "model/options.h"
#include "model/profile_records.h"
#include "model/user_profile.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// Below this a tour was recorded against time only and its distances say nothing.
constexpr double kMinTourKm = 0.1;

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TFormClimbPower::TFormClimbPower(TProfile& profile, TOptions& options, const ClimbStretch& stretch, bool timeMode,
                                 QWidget* parent, Copier copy)
    : QDialog(parent), profile_(profile), options_(options), copy_(std::move(copy)) {
  if (!copy_) copy_ = CopyToClipboard;
  setWindowTitle("Durchschnittliche Leistung der Bergauffahrt");
  // Both differences are taken end minus start, so a descent gives a negative climb.
  distance_ = stretch.endKm - stretch.startKm;
  climb_ = stretch.endAltitude - stretch.startAltitude;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildStretchGroup(stretch));
  layout->addWidget(buildInputGroup(stretch));
  results_ = new ClimbResultsView;
  layout->addWidget(results_);
  layout->addWidget(buildButtons(timeMode));

  // The first computation runs before the change hooks exist, so the preset weight and time
  // trigger nothing extra.
  recompute(GradientRule::WhenDistance);
  time_->onChange = [this] { recompute(GradientRule::WhenDistance); };
  connect(weight_, &QDoubleSpinBox::valueChanged, this, [this] { recompute(GradientRule::WhenDistance); });
  connect(gradientBox_, &QDoubleSpinBox::valueChanged, this, [this] {
    // recompute itself sets this box; without the guard that update would rerun the estimate with
    // the rule AsGiven.
    if (!updating_) recompute(GradientRule::AsGiven);
  });
}

QWidget* TFormClimbPower::buildStretchGroup(const ClimbStretch& s) {
  auto* group = new QGroupBox("Peilpunkte");
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel("km"), 0, 1, Qt::AlignRight);
  grid->addWidget(new QLabel("m"), 0, 2, Qt::AlignRight);
  grid->addWidget(new QLabel("Zeit"), 0, 3, Qt::AlignRight);
  auto addRow = [grid](int row, const char* caption, const char* prefix, const std::string& km,
                       const std::string& m, const std::string& time) {
    grid->addWidget(new QLabel(caption), row, 0);
    const QString p(prefix);
    // Each label is named prefix + column, for example "point1Km" or "diffTime", which is how the
    // diff time label is found below.
    for (auto [column, name, text] : {std::tuple{1, "Km", km}, std::tuple{2, "M", m}, std::tuple{3, "Time", time}}) {
      QLabel* label = FigureLabel((p + name).toUtf8().constData());
      label->setText(qs(text));
      grid->addWidget(label, row, column);
    }
  };
  addRow(1, "Punkt 1", "point1", formatFixed(s.startKm, 2), std::to_string(s.startAltitude), s.startTime);
  addRow(2, "Punkt 2", "point2", formatFixed(s.endKm, 2), std::to_string(s.endAltitude), s.endTime);
  addRow(3, "Differenz", "diff", formatFixed(distance_, 2), formatFixed(climb_, 0), "");
  // The "Differenz" row was built with an empty time; recompute fills this label.
  diffTime_ = group->findChild<QLabel*>("diffTime");
  // Without auto-fill the label would not paint the Window colour that recompute sets, so the red
  // warning would not show.
  diffTime_->setAutoFillBackground(true);

  gradientBox_ = new QDoubleSpinBox;
  gradientBox_->setObjectName("gradient");
  gradientBox_->setDecimals(1);
  gradientBox_->setRange(-999.9, 999.9);
  // With keyboard tracking off, the box reports a value only on Enter or loss of focus, not for a
  // half-typed entry.
  gradientBox_->setKeyboardTracking(false);
  UseDecimalComma(gradientBox_);
  grid->addWidget(new QLabel("Steigung"), 4, 0);
  grid->addWidget(gradientBox_, 4, 1);
  grid->addWidget(new QLabel("%"), 4, 2);
  climbRate_ = FigureLabel("climbRate");
  grid->addWidget(new QLabel("Auf-/Abstiegsrate"), 5, 0);
  grid->addWidget(climbRate_, 5, 1);
  grid->addWidget(new QLabel("m/h"), 5, 2);
  passIndex_ = new QLabel;
  passIndex_->setObjectName("passIndex");
  grid->addWidget(passIndex_, 6, 0, 1, 4);
  return group;
}

QWidget* TFormClimbPower::buildInputGroup(const ClimbStretch& s) {
  auto* group = new QGroupBox("Eingabefelder");
  auto* grid = new QGridLayout(group);
  weight_ = new QDoubleSpinBox;
  SetUpWeightBox(weight_, options_.personal.Weight);
  grid->addWidget(new QLabel("Gesamtgewicht"), 0, 0);
  grid->addWidget(weight_, 0, 1);
  grid->addWidget(new QLabel("kg"), 0, 2);
  time_ = new TimeFieldsEdit;
  // This preset comes before onChange is attached in the constructor, so it does not start a
  // computation.
  time_->SetValue(s.duration);
  grid->addWidget(new QLabel("benötigte Zeit"), 1, 0);
  grid->addWidget(time_, 1, 1, 1, 2);
  return group;
}

QWidget* TFormClimbPower::buildButtons(bool timeMode) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  auto* set = new QPushButton("M. &Setzen");
  set->setObjectName("setMarker");
  set->setToolTip("Prozentmarke setzen");
  auto* clear = new QPushButton("M. &Löschen");
  clear->setObjectName("clearMarkers");
  clear->setToolTip("Prozentmarken entfernen");
  // Both marker buttons are disabled when the chart runs against time.
  set->setEnabled(!timeMode);
  clear->setEnabled(!timeMode);
  auto* copy = new QPushButton("&Copy");
  copy->setObjectName("copy");
  auto* ok = new QPushButton("&OK");
  ok->setDefault(true);
  for (QPushButton* b : {set, clear, copy, ok}) layout->addWidget(b);
  connect(set, &QPushButton::clicked, this, [this] { SetMarkerClick(); });
  connect(clear, &QPushButton::clicked, this, [this] { ClearMarkersClick(); });
  connect(copy, &QPushButton::clicked, this, [this] { CopyClick(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  return row;
}

void TFormClimbPower::recompute(GradientRule rule) {
  ClimbInput in;
  in.distance = distance_;
  in.climb = climb_;
  in.weight = weight_->value();
  in.seconds = TotalSeconds(time_->Value());
  // Only an edit of the box uses its value; the other rules start from the gradient of the
  // previous estimate.
  in.gradient = rule == GradientRule::AsGiven ? gradientBox_->value() : gradient_;
  const ClimbPower power = EstimateClimbPower(in, rule);
  gradient_ = power.gradient;
  // The last argument is true only when the tour covers more than 0.1 km.
  texts_ = FormatClimbPower(in, power, profile_.header.TotalDistance > kMinTourKm);

  if (rule != GradientRule::AsGiven) {
    // The box gets the figure as formatted, so that it shows what the marker and the copy say.
    updating_ = true;
    // The box takes the formatted text parsed back, so a gradient of 5.347 shown as "5,3" puts 5.3
    // into the box; if parsing fails, it gets 0.
    gradientBox_->setValue(parseDecimal(texts_.gradient).value_or(0));
    updating_ = false;
  }
  climbRate_->setText(qs(texts_.climbRate));
  passIndex_->setText(qs(PassIndexCaption(texts_)));
  diffTime_->setText(qs(formatTime(in.seconds)));
  QPalette palette = diffTime_->palette();
  // A zero time turns the label red; any other time gives it the dialog's own Window colour, which
  // clears an earlier red.
  palette.setColor(QPalette::Window, in.seconds == 0 ? QColor(Qt::red) : this->palette().color(QPalette::Window));
  diffTime_->setPalette(palette);
  results_->Show(texts_);
}

void TFormClimbPower::SetMarkerClick() {
  outcome_.setMarker = true;
  outcome_.markerText = texts_.gradient + " %";
  // Accepting closes the window; the caller reads the marker request and text from Outcome.
  accept();
}

void TFormClimbPower::ClearMarkersClick() {
  // The options are marked changed only when there were markers, and the window stays open after
  // clearing.
  if (profile_.MarkerCount > 0) options_.Changed = true;
  ClearPercentMarkers(profile_);
  outcome_.markersCleared = true;
}

void TFormClimbPower::CopyClick() {
  copy_(qs(ClimbCopyText(texts_, formatFixed(weight_->value(), 1), time_->HoursText().toStdString(),
                         time_->MinutesText().toStdString(), time_->SecondsText().toStdString())));
}

void TFormClimbPower::done(int result) {
  options_.personal.Weight = weight_->value();
  QDialog::done(result);
}

ClimbPowerOutcome ShowClimbPower(TProfile& profile, TOptions& options, TUserProfile* users,
                                 const ClimbStretch& stretch, bool timeMode, QWidget* parent) {
  TFormClimbPower window(profile, options, stretch, timeMode, parent);
  window.exec();
  // This runs after exec, so the weight that done wrote into the options is part of the saved
  // record.
  if (users) users->SaveUser(false);
  return window.Outcome();
}

}  // namespace alt
