#pragma once
// TFormSeitensetup ("Seiteneinrichtung"): places the printed chart on the paper of the current
// printer and shows a small preview of the page.
#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

#include "settingsui/page_setup.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace alt {
class Prompter;
struct TOptions;
}  // namespace alt

namespace alt::settingsui {

struct SettingsRunState;

// The printer as the page setup sees it. Tests give a fixed paper.
struct PrinterAccess {
  std::function<PaperInfo()> paper;
  std::function<void(bool landscape)> setOrientation;
  std::function<bool()> printerDialog;  // the system's printer dialog; false when cancelled
};

struct PageSetupHost {
  std::function<void(int width, int height)> pictureSize;  // "&Bildgröße anpassen"
  std::function<void(int topic)> help;
};

// The preview picture at 5 pixels per centimetre: page, shadow, the chart in its frame and the
// tour name when one is given.
QImage RenderPagePreview(const PrintFrame& frame, int paperWidthCm, int paperHeightCm, const QImage& chart,
                         const QString& tourName);

class TFormSeitensetup : public QDialog {
  Q_OBJECT
 public:
  TFormSeitensetup(TOptions& options, SettingsRunState& run, Prompter& prompter, PrinterAccess printer,
                   PageSetupHost host, QImage chart, QString tourName, QWidget* parent = nullptr);
  ~TFormSeitensetup() override;

  // Handlers as a person uses them.
  void editField(FrameField field, const QString& text);
  void setLandscape(bool landscape);
  void setCentred(bool on);
  void setWholePage(bool on);
  void DefaultwerteClick();
  void DruckerClick();
  void BildgroesseAnpassenClick();
  void OKClick();
  void HilfeClick();

  const PageSetupModel& model() const { return *model_; }
  QString fieldText(FrameField field) const;
  QString labelText(const char* name) const;
  const QImage& preview() const { return preview_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void determine();
  void showFrame();
  void redraw();

  TOptions& options_;
  SettingsRunState& run_;
  Prompter& prompter_;
  PrinterAccess printer_;
  PageSetupHost host_;
  QImage chart_;
  QString tourName_;
  std::unique_ptr<PageSetupModel> model_;
  QLineEdit* fields_[4] = {};
  QCheckBox* centred_ = nullptr;
  QCheckBox* wholePage_ = nullptr;
  QRadioButton* portrait_ = nullptr;
  QRadioButton* landscape_ = nullptr;
  QLabel* previewLabel_ = nullptr;
  QImage preview_;
};

}  // namespace alt::settingsui
