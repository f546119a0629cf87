#include "analysis/ui/time_fields_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace alt {
namespace {

class TwoDigitSpinBox : public QSpinBox {
 protected:
  QString textFromValue(int value) const override { return QString::fromStdString(TimeFieldText(value)); }
};

// One step beyond each end is allowed so that a step can be seen and rolled over.
QSpinBox* field(const char* name, int maximum) {
  auto* box = new TwoDigitSpinBox;
  box->setObjectName(name);
  box->setRange(-1, maximum);
  // Typed values count when the field is left, not at every digit, so 75 minutes roll over once.
  box->setKeyboardTracking(false);
  return box;
}

}  // namespace

TimeFieldsEdit::TimeFieldsEdit(QWidget* parent) : QWidget(parent) {
  hours_ = field("hours", 9999);
  minutes_ = field("minutes", 99);
  seconds_ = field("seconds", 99);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(hours_);
  layout->addWidget(new QLabel("h"));
  layout->addWidget(minutes_);
  layout->addWidget(new QLabel("min"));
  layout->addWidget(seconds_);
  layout->addWidget(new QLabel("s"));
  for (QSpinBox* box : {hours_, minutes_, seconds_})
    connect(box, &QSpinBox::valueChanged, this, [this] { fieldChanged(); });
}

TimeFields TimeFieldsEdit::Value() const { return {hours_->value(), minutes_->value(), seconds_->value()}; }

void TimeFieldsEdit::SetValue(const TimeFields& fields) {
  {
    const QSignalBlocker h(hours_), m(minutes_), s(seconds_);
    hours_->setValue(fields.hours);
    minutes_->setValue(fields.minutes);
    seconds_->setValue(fields.seconds);
  }
  if (onChange) onChange();
}

// From the values rather than the edit lines: those are filled only once the window is shown.
QString TimeFieldsEdit::HoursText() const { return QString::fromStdString(TimeFieldText(hours_->value())); }
QString TimeFieldsEdit::MinutesText() const { return QString::fromStdString(TimeFieldText(minutes_->value())); }
QString TimeFieldsEdit::SecondsText() const { return QString::fromStdString(TimeFieldText(seconds_->value())); }

void TimeFieldsEdit::fieldChanged() {
  const TimeFields now = Value();
  const TimeFields rolled = NormaliseTimeFields(now);
  if (rolled != now) {
    SetValue(rolled);
    return;
  }
  if (onChange) onChange();
}

}  // namespace alt
