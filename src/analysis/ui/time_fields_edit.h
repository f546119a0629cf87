#pragma once
// Hours, minutes and seconds of a duration in three two-digit fields that roll over into each
// other when stepped past their ends.
#include <QWidget>
#include <functional>

#include "analysis/time_fields.h"

class QSpinBox;

namespace alt {

class TimeFieldsEdit : public QWidget {
 public:
  explicit TimeFieldsEdit(QWidget* parent = nullptr);

  TimeFields Value() const;
  void SetValue(const TimeFields& fields);
  // The three fields as shown, for texts that quote them.
  QString HoursText() const;
  QString MinutesText() const;
  QString SecondsText() const;

  // Called after every change, with the fields already rolled over.
  std::function<void()> onChange;

 private:
  void fieldChanged();

  QSpinBox* hours_ = nullptr;
  QSpinBox* minutes_ = nullptr;
  QSpinBox* seconds_ = nullptr;
};

}  // namespace alt
