#pragma once
// "Tip des Tages": one tip at a time, the next on request, and whether tips open at start
// (the setting "Tip", written when the window closes).
#include <QDialog>

#include "platform/config_store.h"

class QCheckBox;
class QLabel;

namespace alt {

class TFormTip : public QDialog {
  Q_OBJECT
 public:
  TFormTip(ConfigStore& store, int firstTip, QWidget* parent = nullptr);

  int currentTip() const { return tip_; }
  QString tipText() const;
  void nextTip();
  bool showAtStart() const;
  void setShowAtStart(bool on);
  void done(int result) override;  // writes "Tip"

 private:
  void showTip();

  ConfigStore& store_;
  int tip_;
  QLabel* text_;
  QCheckBox* atStart_;
};

}  // namespace alt
