#pragma once
// The month range of the year chart: a quarter, a half or free months "von" ... "bis". With a
// year file at hand the figures of the chosen months are shown before the range is taken.
#include <QDialog>
#include <array>

#include "analysis/month_range.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace alt {

class TFormMonatsbereich : public QDialog {
 public:
  // `source` answers the sums of a month of the year on show; null when there is none.
  TFormMonatsbereich(const MonthRange& current, const MonthSumsSource* source, QWidget* parent = nullptr);

  void Choose(MonthChoice choice);
  void ChooseFree(int from, int to);
  MonthChoice choice() const;
  // The range the dialog gives on "&OK".
  MonthRange range() const;
  QString summaryText(const char* field) const;

 private:
  void showSums();

  const MonthSumsSource* source_;
  std::array<QRadioButton*, kMonthChoices.size()> choices_{};
  QComboBox* from_ = nullptr;
  QComboBox* to_ = nullptr;
};

}  // namespace alt
