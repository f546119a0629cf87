#pragma once
// TFormZelRo: the ZEL raw-data window. The tour list of a raw dump, the device's totals above it
// and, behind "&Infos", the device's internal parameters.
#include "devices/ui/raw_data_window.h"
#include "devices/zel_raw_panels.h"

class QLabel;
class QTableWidget;

namespace alt {

class TFormZelRo : public RawDataWindow {
  Q_OBJECT
 public:
  explicit TFormZelRo(QWidget* parent);

  // The dump's device header, class and tour list line 0; fills the totals panel.
  void setDevice(const TKopfdatenZel& kopf, int deviceClass, const std::string& line0);
  const TKopfdatenZel& kopfdaten() const { return kopf_; }
  int deviceClass() const { return deviceClass_; }
  bool feet() const { return feet_; }

  // "&Infos": toggles the parameter grid over the list.
  void InfosClick();
  bool parametersShown() const;
  QTableWidget* totals() const { return totals_; }
  QTableWidget* parameters() const { return parameters_; }
  QLabel* positionLabel() const { return position_; }
  QPushButton* infosButton() const { return infos_; }

 signals:
  void infosToggled();

 protected:
  void beforeButton() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fillParameters();

  QTableWidget* totals_;
  QWidget* parameterPanel_;
  QTableWidget* parameters_;
  QLabel* position_;
  QPushButton* infos_;
  TKopfdatenZel kopf_;
  int deviceClass_ = 0;
  bool feet_ = false;
};

}  // namespace alt
