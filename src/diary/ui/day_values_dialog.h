#pragma once
// TFormWerteanp ("Werte ändern"): the values of one day of the year balance, in the four modes of
// the planner and the takeover. OK writes the cell and keeps the personal values as the user's
// last ones.
#include <QDialog>
#include <string>

#include "diary/day_entries.h"
#include "model/options.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace alt {

class Prompter;

class TFormWerteanp : public QDialog {
 public:
  // `profileFile`: the current profile's name (mode 2); `temperature`: the takeover page's
  // temperature when it is not "n.a." (mode 2).
  TFormWerteanp(TOptions& options, Prompter& prompter, const DayRef& day, DayDialogMode mode, int zonePulse,
                const std::string& profileFile, std::optional<double> temperature = std::nullopt,
                QWidget* parent = nullptr);

  // False (with the message shown) when the file cannot be changed.
  bool OkClick();
  DayValues Values() const;
  void SetValues(const DayValues& values);

 private:
  void build();

  TOptions& options_;
  Prompter& prompter_;
  DayRef day_;
  DayDialogMode mode_;
  int zonePulse_;
  std::string profileFile_;

  QLineEdit *comment_ = nullptr, *duration_ = nullptr;
  QDoubleSpinBox *distance_ = nullptr, *speed_ = nullptr, *temperature_ = nullptr, *weight_ = nullptr,
                 *climb_ = nullptr;
  QSpinBox *pulse_ = nullptr, *resting_ = nullptr;
  QComboBox *weather_ = nullptr, *mood_ = nullptr;
  QCheckBox *overtraining_ = nullptr, *supercompensation_ = nullptr, *event1_ = nullptr, *event2_ = nullptr;
};

// The date text of a day ("dd.mm.yyyy").
std::string DayDate(const DayRef& day);

}  // namespace alt
