/*
 * A dialog that takes weight and height as text, passes them to ComputeBmi when "Berechnen" is
 * pressed, and shows the index, a verdict and any advice. The weight is preset from the stored
 * options with one decimal, and the height from kDefaultHeightCm. Input that gives no result
 * clears the shown figures and brings up an info message. A result plays a sound that depends on
 * its rating.
 */
#include "analysis/ui/bmi_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/options.h"
#include "platform/number_format.h"
#include "platform/prompter.h"

namespace alt {

TFormBMI::TFormBMI(const TOptions& options, Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
  setWindowTitle("BMI-Berechnung");
  setObjectName("TFormBMI");
  weight_ = new QLineEdit(QString::fromStdString(formatFixed(options.personal.Weight, 1)), this);
  weight_->setObjectName("weight");
  height_ = new QLineEdit(QString::number(kDefaultHeightCm), this);
  height_->setObjectName("height");
  bmi_ = new QLabel(this);
  bmi_->setObjectName("bmi");
  verdict_ = new QLabel(this);
  verdict_->setObjectName("verdict");
  verdict_->setWordWrap(true);
  QFont bold = verdict_->font();
  bold.setBold(true);
  verdict_->setFont(bold);

  auto* form = new QFormLayout;
  form->addRow("Gewicht (kg):", weight_);
  form->addRow("Größe (cm):", height_);
  form->addRow("BMI:", bmi_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* compute = buttons->addButton("&Berechnen", QDialogButtonBox::ActionRole);
  compute->setObjectName("compute");
  // As the default button, Compute is triggered by Enter in either field, so Enter calculates
  // instead of closing the dialog.
  compute->setDefault(true);
  buttons->addButton(QDialogButtonBox::Close);
  connect(compute, &QPushButton::clicked, this, [this] { BerechnenClick(); });
  // The standard Close button has the reject role, so it closes the dialog through reject.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(verdict_);
  layout->addWidget(buttons);
}

void TFormBMI::BerechnenClick() {
  const auto result = ComputeBmi(weight_->text().toStdString(), height_->text().toStdString());
  // The old figures are cleared so they do not stay next to input that could not be computed.
  if (!result) {
    bmi_->clear();
    verdict_->clear();
    prompter_.info(kBmiInputMessage);
    return;
  }
  bmi_->setText(QString::fromStdString(result->text));
  QString verdict = QString::fromStdString(result->verdict);
  // Advice is added on its own line under the verdict, and only when it is not empty.
  if (!result->advice.empty()) verdict += "\n" + QString::fromStdString(result->advice);
  verdict_->setText(verdict);
  // Only the Ideal rating plays the Done sound; every other rating plays the warning.
  prompter_.sound(result->rating == BmiRating::Ideal ? SoundEvent::Done : SoundEvent::Warning);
}

QString TFormBMI::bmiText() const { return bmi_->text(); }
QString TFormBMI::verdictText() const { return verdict_->text(); }

}  // namespace alt
