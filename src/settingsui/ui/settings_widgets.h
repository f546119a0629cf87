#pragma once
// Small builders for the settings pages: every control is named after its form key, so the
// dialog moves values between controls and its form by name.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <string>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLayout;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace alt::settingsui {

QLineEdit* AddEdit(QFormLayout* form, const char* caption, const std::string& key, bool digitsOnly = false);
QComboBox* AddEditableList(QFormLayout* form, const char* caption, const std::string& key, const QStringList& items,
                           bool digitsOnly = true);
QComboBox* AddList(QFormLayout* form, const char* caption, const std::string& key, const QStringList& items);
QSpinBox* AddSpin(QFormLayout* form, const char* caption, const std::string& key, int low, int high, int step = 1);
QDoubleSpinBox* AddDecimalSpin(QFormLayout* form, const char* caption, const std::string& key, double low,
                               double high);
QCheckBox* AddBox(QLayout* layout, const char* caption, const std::string& key);
// Radio buttons of one choice; button i stands for the value i.
QGroupBox* AddRadios(QLayout* layout, const char* title, const std::string& key, std::initializer_list<const char*> captions);

// The 15 plain colours, and the further entries of "Profil-Füllfarbe" and "Hintergrund".
QStringList PaletteNames();
QStringList ProfileFillNames();
QStringList BackgroundNames();

}  // namespace alt::settingsui
