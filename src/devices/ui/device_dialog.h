#pragma once
// TFDevice: "Übertragungsmodus", the device family of a direct import.
#include <QDialog>

#include "devices/device_settings.h"

class QRadioButton;

namespace alt {

class TFDevice : public QDialog {
  Q_OBJECT
 public:
  TFDevice(QWidget* parent, DeviceFamily preset);
  DeviceFamily family() const;
  void setFamily(DeviceFamily family);

 private:
  QRadioButton* zel4_;
  QRadioButton* zel5_;
  QRadioButton* xt_;
};

}  // namespace alt
