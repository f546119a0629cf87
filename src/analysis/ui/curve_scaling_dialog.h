#pragma once
// "Kurvenskalierung": the pulse and speed axes, the x window and step, the altitude step and start
// altitude, and in section mode the section step with its slider "Feinrasterung".
#include <QDialog>
#include <functional>

#include "analysis/curve_scaling.h"

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QSlider;
class QSpinBox;

namespace alt {

class TFormKurvenskalierung : public QDialog {
 public:
  // `unzoom` is "&Unzoom" of the main window; the dialog shows the restored values afterwards.
  TFormKurvenskalierung(TOptions& options, ZoomWindow& zoom, const CurveScalingContext& context, double sectionStep,
                        std::function<void()> unzoom, QWidget* parent = nullptr);

  // "&OK": writes the fields into the settings and the zoom window, then closes.
  void OkClick();
  void UnzoomClick();
  // The slider "Feinrasterung" and the distance step combo, as a person moves them.
  void FineGridChange(int tenths);
  void DistanceStepChange(const QString& step);

  CurveScalingFields fields() const;
  const CurveScalingOutcome& outcome() const { return outcome_; }

 private:
  void buildWidgets();
  void showFields(const CurveScalingFields& f);

  TOptions& options_;
  ZoomWindow& zoom_;
  CurveScalingContext context_;
  double sectionStep_;
  std::function<void()> unzoom_;
  CurveScalingOutcome outcome_;
  bool updating_ = false;

  QComboBox *pulseHigh_ = nullptr, *pulseLow_ = nullptr, *pulseGrid_ = nullptr;
  QComboBox *speedHigh_ = nullptr, *speedLow_ = nullptr, *speedGrid_ = nullptr;
  QDoubleSpinBox *windowHigh_ = nullptr, *windowLow_ = nullptr;
  QComboBox* distanceStep_ = nullptr;
  QComboBox* altitudeStep_ = nullptr;
  QSpinBox* startAltitude_ = nullptr;
  QGroupBox* sectionGroup_ = nullptr;
  QComboBox* sectionStepBox_ = nullptr;
  QSlider* fineGrid_ = nullptr;
};

}  // namespace alt
