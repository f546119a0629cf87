/*
 * Builders that each create one control, set its object name to the given form key, add it to the
 * given layout and return it, so the page code can attach signals or hide it. Form-layout builders
 * add a captioned row from the UTF-8 caption; AddBox and AddRadios take any layout. The three name
 * lists all begin with the plain chart palette, so a palette index selects the same colour in
 * each.
 */
#include "settingsui/ui/settings_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "chart/chart_palette.h"

namespace alt::settingsui {
namespace {

// Digits, the minus sign and backspace only.
void digitsOnly(QLineEdit* edit) {
  // The pattern accepts any run of digits and minus signs, including an empty text and "1-2"; the
  // validator is parented to the edit, so it is deleted with it.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[-0-9]*"), edit));
}

}  // namespace

QLineEdit* AddEdit(QFormLayout* form, const char* caption, const std::string& key, bool digits) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromStdString(key));
  if (digits) digitsOnly(edit);
  form->addRow(QString::fromUtf8(caption), edit);
  return edit;
}

// NoInsert keeps typed values out of the item list: a typed number remains only the current text.
QComboBox* AddEditableList(QFormLayout* form, const char* caption, const std::string& key, const QStringList& items,
                           bool digits) {
  auto* list = new QComboBox;
  list->setObjectName(QString::fromStdString(key));
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  list->addItems(items);
  // The validator goes on the combo's own line edit, which exists once the list is editable.
  if (digits) digitsOnly(list->lineEdit());
  form->addRow(QString::fromUtf8(caption), list);
  return list;
}

QComboBox* AddList(QFormLayout* form, const char* caption, const std::string& key, const QStringList& items) {
  auto* list = new QComboBox;
  list->setObjectName(QString::fromStdString(key));
  list->addItems(items);
  form->addRow(QString::fromUtf8(caption), list);
  return list;
}

QSpinBox* AddSpin(QFormLayout* form, const char* caption, const std::string& key, int low, int high, int step) {
  auto* spin = new QSpinBox;
  spin->setObjectName(QString::fromStdString(key));
  spin->setRange(low, high);
  spin->setSingleStep(step);
  form->addRow(QString::fromUtf8(caption), spin);
  return spin;
}

// One decimal place and the German locale, so the separator is a comma.
QDoubleSpinBox* AddDecimalSpin(QFormLayout* form, const char* caption, const std::string& key, double low,
                               double high) {
  auto* spin = new QDoubleSpinBox;
  spin->setObjectName(QString::fromStdString(key));
  spin->setRange(low, high);
  spin->setDecimals(1);
  spin->setLocale(QLocale(QLocale::German));
  form->addRow(QString::fromUtf8(caption), spin);
  return spin;
}

QCheckBox* AddBox(QLayout* layout, const char* caption, const std::string& key) {
  auto* box = new QCheckBox(QString::fromUtf8(caption));
  box->setObjectName(QString::fromStdString(key));
  layout->addWidget(box);
  return box;
}

// The group carries the key; the buttons have no object names, only "choiceValue" 0, 1, 2… in
// caption order. Sharing one parent, they are auto-exclusive.
QGroupBox* AddRadios(QLayout* layout, const char* title, const std::string& key,
                     std::initializer_list<const char*> captions) {
  auto* group = new QGroupBox(QString::fromUtf8(title));
  group->setObjectName(QString::fromStdString(key));
  auto* column = new QVBoxLayout(group);
  int value = 0;
  for (const char* caption : captions) {
    auto* radio = new QRadioButton(QString::fromUtf8(caption));
    radio->setProperty("choiceValue", value++);
    column->addWidget(radio);
  }
  layout->addWidget(group);
  return group;
}

QStringList PaletteNames() {
  QStringList names;
  // Names come from ChartPalette::Name for indices 0 to kPlainPaletteSize − 1, read as Latin-1.
  for (int i = 0; i < kPlainPaletteSize; ++i) names << QString::fromLatin1(ChartPalette::Name(i).data(), ChartPalette::Name(i).size());
  return names;
}

// The profile-fill names follow the palette, so entry kPlainPaletteSize is "BlueWhite".
QStringList ProfileFillNames() {
  return PaletteNames() << "BlueWhite" << "GrayWhite" << "PurpleWhite" << "YellowWhite" << "RedWhite" << "NavyWhite"
                        << "MarsRocks" << "GlacierWhite";
}

// The background list shares some fill names but differs from the profile list after the palette.
QStringList BackgroundNames() {
  return PaletteNames() << "BlueWhite" << "GrayWhite" << "PurpleWhite" << "SunWhite" << "RedWhite" << "NavyWhite"
                        << "GreenWhite" << "Metallic" << "Metalic2" << "WhiteGray" << "WhiteSun";
}

}  // namespace alt::settingsui
