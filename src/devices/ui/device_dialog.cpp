/*
 * Dialog that picks the device family of a direct import with three radio buttons in one group
 * box. The constructor checks the preset family, OK accepts and "&Abbruch" rejects. The caller
 * then reads the choice back through family().
 */
#include "devices/ui/device_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace alt {

TFDevice::TFDevice(QWidget* parent, DeviceFamily preset) : QDialog(parent) {
  setObjectName("FDevice");
  setWindowTitle("Übertragungsmodus");
  auto* group = new QGroupBox("Gerät", this);
  zel4_ = new QRadioButton("ZEL4, ZEL4 Pro, XT414M", group);
  zel5_ = new QRadioButton("ZEL5", group);
  xt_ = new QRadioButton("XT8.x", group);
  zel4_->setObjectName("DeviceZel4");
  zel5_->setObjectName("DeviceZel5");
  xt_->setObjectName("DeviceXT");
  auto* groupLayout = new QVBoxLayout(group);
  // Radio buttons sharing the group box as parent are mutually exclusive, so setFamily leaves
  // exactly one checked.
  for (QRadioButton* b : {zel4_, zel5_, xt_}) groupLayout->addWidget(b);
  auto* ok = new QPushButton("&Ok", this);
  auto* cancel = new QPushButton("&Abbruch", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(buttons);
  setFamily(preset);
  // Sized to its contents first, so the dialog's centre lands on the parent's centre.
  if (parent) {
    adjustSize();
    move(parent->geometry().center() - rect().center());
  }
}

// XT is returned whenever neither ZEL button is checked.
DeviceFamily TFDevice::family() const {
  if (zel4_->isChecked()) return DeviceFamily::Zel4;
  if (zel5_->isChecked()) return DeviceFamily::Zel5;
  return DeviceFamily::XT;
}

// Any family other than Zel4 or Zel5 checks the XT button.
void TFDevice::setFamily(DeviceFamily family) {
  (family == DeviceFamily::Zel4 ? zel4_ : family == DeviceFamily::Zel5 ? zel5_ : xt_)->setChecked(true);
}

}  // namespace alt
