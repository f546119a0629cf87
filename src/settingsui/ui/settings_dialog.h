#pragma once
// TFormPagesDlg ("Einstellungen"): the program options and the current user's personal settings
// on twelve pages. The controls hold a SettingsForm; "&OK" and "&Sichern" check and apply it in
// one go. A few controls act at once on the main window through SettingsDialogHost.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settingsui/curve_checks.h"
#include "settingsui/port_list.h"
#include "settingsui/run_state.h"
#include "settingsui/settings_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace alt {
class Prompter;
struct Workspace;
}  // namespace alt

namespace alt::settingsui {

// Fonts of the three font fields: name, size, colour number, style ("1" bold).
struct FontChoice {
  std::string name;
  int size = 9;
  int colour = 0;
  int style = 0;
};

// The outside world the dialog asks: ports, adapters, choosers. Tests put in scripted answers.
struct SettingsDialogServices {
  std::function<std::vector<std::string>()> serialPorts;     // system device names
  std::function<std::vector<std::string>()> usbDescriptions;  // USB adapter k-1 at index k-1
  std::function<std::optional<std::string>(const std::string& title, const std::string& prompt)> inputText;
  std::function<std::optional<std::string>(const std::string& title, const std::string& start)> chooseFolder;
  std::function<std::optional<std::string>(const std::string& title, const std::string& start,
                                            const std::string& filter)>
      chooseFile;
  // The background picture through the program's picture chooser; without it a file dialog asks.
  std::function<std::optional<std::string>()> chooseBackground;
  std::function<std::optional<std::uint32_t>(std::uint32_t bgr)> chooseColour;
  std::function<std::optional<FontChoice>(const FontChoice&)> chooseFont;
};
// Qt's dialogs, the system's serial ports and the USB adapters of the FTDI layer.
SettingsDialogServices DefaultSettingsServices();

// What the dialog changes in the main window. Every entry may be empty.
struct SettingsDialogHost {
  std::function<void(CurveBox, bool)> curveAtOnce;  // "Pulskurve" ... "Trittfrequenzkurve"
  std::function<void()> redrawAtOnce;               // "Zweitkurven fett", "Füllmuster"
  std::function<void(const std::string&)> background;  // the picture, or empty to switch it off
  std::function<void(const ApplyEffects&)> applied;    // panels, fonts, curve commands
  std::function<bool()> saveSettings;                  // "... als Standard sichern"
  std::function<void(int)> help;
  std::function<void()> closed;                        // buttons of the temperature curve, user command
};

struct SettingsDialogOpening {
  std::vector<int> pages;  // shown pages; empty: all
  int firstPage = kPageGraphics;
  bool essentialPath = false;
  bool extended = false;
  CurveBoxes curves;       // the main window's curve switches
};

class TFormPagesDlg : public QDialog {
  Q_OBJECT
 public:
  TFormPagesDlg(Workspace& workspace, Prompter& prompter, SettingsRunState& run, SettingsDialogOpening opening,
                SettingsDialogHost host, SettingsDialogServices services, QWidget* parent = nullptr);
  ~TFormPagesDlg() override;

  // Buttons.
  void OKClick();
  void AbbruchClick();
  void SichernClick();
  void HilfeClick();
  // Field events as a person causes them.
  void setFieldText(const std::string& key, const QString& text);
  QString fieldText(const std::string& key) const;
  void leaveField(const std::string& key);
  void doubleClickField(const std::string& key);
  void clickCurveBox(CurveBox box, bool checked);
  void chooseProfileFill(int index);
  void clickSymbol(int row, bool left);  // row 0..7
  void ComPortManuellClick();
  void chooseFolderFor(const std::string& key);
  void chooseHtmlColour(int which);      // 0 background, 1..3 table head, head text, shading
  void chooseFontFor(const std::string& stem);  // "A", "K", "TI"
  void resetPrintFrame();

  // What tests look at.
  QTabWidget* pages() const { return tabs_; }
  std::vector<int> shownPages() const;
  int currentPage() const;
  bool saved() const { return saved_; }
  SettingsForm collectForm() const;
  const PortChoice& ports() const { return ports_; }
  QString portCaption() const;
  bool checked(const std::string& key) const;
  int choice(const std::string& key) const;

 protected:
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildGraphicsPage();
  void buildColoursPage();
  void buildLegendPage();
  void buildFoldersPage();
  void buildAnimationPage();
  void buildTransferPage();
  void buildZonesPage();
  void buildPrintPage();
  void buildImportExportPage();
  void buildOtherPage();
  void buildUsersPage();
  void buildAdministrationPage();
  QWidget* addPage(int index, const char* caption);

  void showForm(const SettingsForm& form);
  void fillPorts();
  void showCurveState(const CurveState& state);
  void showSymbol(int row);
  void showFont(const std::string& stem);
  void showHtmlColours();
  bool applyValues();
  void showError(const FieldError& error);
  void emailLeft();
  void backgroundLeft();
  bool closeChecks();
  QWidget* field(const std::string& key) const;

  Workspace& ws_;
  Prompter& prompter_;
  SettingsRunState& run_;
  SettingsDialogOpening opening_;
  SettingsDialogHost host_;
  SettingsDialogServices services_;
  SettingsForm shown_;   // as filled
  SettingsForm extra_;   // values kept outside widgets: symbol pictures, fonts
  CurveState curves_;
  PortChoice ports_;
  QTabWidget* tabs_ = nullptr;
  QLabel* portLabel_ = nullptr;
  std::vector<QToolButton*> symbolButtons_;
  bool saved_ = true;
  bool emailChanged_ = false;
  bool closing_ = false;
};

}  // namespace alt::settingsui
