#pragma once
// Pieces both climbing-power windows build their fields from.
#include <QString>

class QAbstractSpinBox;
class QDoubleSpinBox;
class QLabel;

namespace alt {

// A right-aligned label for a figure, found by tests through its object name.
QLabel* FigureLabel(const char* name);

// The decimal comma in a spin box, whatever the system's locale.
void UseDecimalComma(QAbstractSpinBox* box);

// The total weight field "Gesamtgewicht": 20..250 kg in tenths, preset from the stored body
// weight, or 80 kg when none has been given yet.
void SetUpWeightBox(QDoubleSpinBox* box, double storedWeight);

void CopyToClipboard(const QString& text);

}  // namespace alt
