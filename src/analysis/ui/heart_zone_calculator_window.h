#pragma once
// "Herzzonenkalkulator": proposes zone heart rates from the maximum and resting heart rate and the
// age, as a table (page "Kalkulation") and as a diagram (page "Diagramm") that can be copied.
#include <QDialog>
#include <QImage>
#include <optional>

#include "analysis/heart_zone_table.h"
#include "analysis/ui/heart_chart_image.h"

class QLabel;
class QRadioButton;
class QSpinBox;
class QTabBar;
class QTableWidget;

namespace alt {

class TFormHerzzonenkalkulator : public QDialog {
 public:
  explicit TFormHerzzonenkalkulator(QWidget* parent = nullptr);

  // Puts the presets in again each time the window opens; a table exists only while it is open.
  void FormShow();
  void BerechnenClick();
  // The diagram's tab "Karvonenformel" or "Altersformel" was chosen.
  void FormulaTabChange(int index);
  // The popup command "Copy".
  void CopyClick();

  const QImage& DiagramImage() const { return diagram_; }
  const std::optional<HeartZoneRows>& Calculation() const { return calculation_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildCalculationPage();
  QWidget* buildDiagramPage();
  void showTable();
  void redrawDiagram();
  HeartFormula formula() const;

  QSpinBox* maxHeartRate_ = nullptr;
  QSpinBox* restingHeartRate_ = nullptr;
  QSpinBox* age_ = nullptr;
  QRadioButton* female_ = nullptr;
  QRadioButton* male_ = nullptr;
  QTableWidget* table_ = nullptr;
  QTabBar* formulaTabs_ = nullptr;
  QLabel* diagramView_ = nullptr;
  std::optional<HeartZoneRows> calculation_;
  QImage diagram_;
};

}  // namespace alt
