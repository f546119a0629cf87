/*
 * Small helpers shared by the two climbing-power windows: right-aligned figure labels, spin boxes
 * that use the German number format, the weight field set-up and copying to the system clipboard.
 */
#include "analysis/ui/climb_fields.h"

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>

namespace alt {

QLabel* FigureLabel(const char* name) {
  auto* label = new QLabel("0");
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(70);
  return label;
}

void UseDecimalComma(QAbstractSpinBox* box) {
  QLocale german(QLocale::German, QLocale::Germany);
  // Without group separators, 1234.5 shows as "1234,5" rather than "1.234,5".
  german.setNumberOptions(QLocale::OmitGroupSeparator);
  box->setLocale(german);
}

void SetUpWeightBox(QDoubleSpinBox* box, double storedWeight) {
  box->setObjectName("weight");
  box->setDecimals(1);
  box->setRange(20, 250);
  UseDecimalComma(box);
  // The range is set before the value, so a stored weight outside 20..250 is clamped, and one of
  // zero or below falls back to 80.
  box->setValue(storedWeight > 0 ? storedWeight : 80);
}

void CopyToClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace alt
