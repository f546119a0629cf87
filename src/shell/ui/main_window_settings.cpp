// "&Grundeinstellungen...", Ctrl+Shift+F, the page setup, the printer setup and printing of the chart.
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "help/ui/help_window.h"
#include "model/workspace.h"
#include "platform/cp1252.h"
#include "platform/prompter.h"
#include "settingsui/run_state.h"
#include "settingsui/ui/chart_printing.h"
#include "settingsui/ui/page_setup_dialog.h"
#include "settingsui/ui/settings_dialog.h"
#include "shell/settings_io.h"
#include "shell/ui/chart_view.h"
#include "shell/ui/main_window.h"

namespace alt {

using settingsui::CurveBox;

// Each of the two menus is looked up by object name, and its part is skipped when that menu is not
// found.
void TFormMain::buildSettingsCommands() {
  if (QMenu* file = menuBar()->findChild<QMenu*>("DateiMenu")) {
    // The new items go above the history submenu. Without that submenu, before is null and
    // insertAction appends them at the end.
    QAction* before = a_.history ? a_.history->menuAction() : nullptr;
    auto add = [&](const char* caption, const char* name, void (TFormMain::*handler)()) {
      auto* action = new QAction(QString::fromUtf8(caption), file);
      action->setObjectName(name);
      connect(action, &QAction::triggered, this, handler);
      file->insertAction(before, action);
      return action;
    };
    add("Seitenein&richtung...", "Seiteneinrichtung1", &TFormMain::Seiteneinrichtung1Click);
    add("Drucker&einstellung...", "Druckereinstellung1", &TFormMain::Druckereinstellung1Click);
    add("&Drucken", "Drucken1", &TFormMain::Drucken1Click);
    file->insertSeparator(before);
  }
  if (QMenu* settings = menuBar()->findChild<QMenu*>("EinstellungenMenu")) {
    auto* action = new QAction("&Grundeinstellungen...", settings);
    action->setObjectName("Grundeinstellungen1");
    // Chosen with Shift held, the dialog opens in its extended mode.
    connect(action, &QAction::triggered, this,
            [this] { Grundeinstellungen1Click(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier); });
    // value(0) yields null for an empty menu, so the action is then appended; otherwise it becomes
    // the first entry.
    settings->insertAction(settings->actions().value(0), action);
  }
}

void TFormMain::Grundeinstellungen1Click(bool shiftHeld) {
  // Opens on the graphics page with an empty page list and no essential path; only the Shift state
  // is passed through.
  openSettingsDialog(settingsui::kPageGraphics, {}, false, shiftHeld);
}

void TFormMain::setSettingsServices(std::function<settingsui::SettingsDialogServices()> services) {
  settingsServices_ = std::move(services);
}

void TFormMain::openSettingsDialog(int firstPage, std::vector<int> pages, bool essentialPath, bool extended) {
  // The run state is created once and then kept across openings. The page setup uses the same
  // object.
  if (!settingsRun_) settingsRun_ = std::make_shared<settingsui::SettingsRunState>();
  settingsui::SettingsDialogOpening opening;
  opening.pages = std::move(pages);
  opening.firstPage = firstPage;
  opening.essentialPath = essentialPath;
  opening.extended = extended;
  TOptions& o = ws_.options;
  opening.curves.pulse = o.KV[0] != 0;
  opening.curves.speed = o.KV[1] != 0;
  opening.curves.temperature = o.KV[2] != 0;
  opening.curves.cadence = view_.cadenceCurve;
  opening.curves.zones = view_.zoneMode;
  // "all" counts only the three KV curves; cadence and zones do not affect it.
  opening.curves.all = opening.curves.pulse && opening.curves.speed && opening.curves.temperature;

  settingsui::SettingsDialogHost host;
  // A toggled box is written back to the options or view at once and redrawn. Boxes not listed in
  // the switch return without a redraw.
  host.curveAtOnce = [this](CurveBox box, bool on) {
    switch (box) {
      case CurveBox::Pulse: ws_.options.KV[0] = on; break;
      case CurveBox::Speed: ws_.options.KV[1] = on; break;
      case CurveBox::Temperature: ws_.options.KV[2] = on; break;
      case CurveBox::Cadence: view_.cadenceCurve = on; break;
      default: return;
    }
    updateCurveToggles();
    rebuildChart();
  };
  host.redrawAtOnce = [this] {
    updateCurveToggles();
    rebuildChart();
  };
  host.background = [this](const std::string& picture) {
    // An empty picture name switches the background off: it clears the stored path and the flag
    // and unchecks the action.
    if (!picture.empty()) {
      setBackgroundPicture(picture);
      return;
    }
    ws_.options.BackgroundPicture.clear();
    backgroundOn_ = false;
    a_.background->setChecked(false);
  };
  host.applied = [this](const settingsui::ApplyEffects& effects) {
    const TOptions& o = ws_.options;
    view_.cadenceCurve = effects.curves.cadence;
    view_.zoneMode = effects.curves.zones;
    pixels_->setText(QString("Pixel: %1*%2").arg(o.Pbreite).arg(o.Phoehe));
    // The stretch box shows SF as a rounded percentage; for example, SF 1.254 gives 125.
    setStretchBox(static_cast<int>(std::lround(o.SF * 100)));
    applyFontSmoothing(o.SMF);
    updateCurveToggles();
  };
  host.saveSettings = [this] {
    // The user is saved and the save sound plays only after the settings were stored. A failure
    // returns false and skips both.
    if (!SaveSettings(store_, ws_.options, prompter_)) return false;
    ws_.users.SaveUser(true);
    prompter_.sound(SoundEvent::Save);
    return true;
  };
  host.help = [this](int topic) { ShowHelpTopic(topic, this); };
  host.closed = [this] { userAction_->setVisible(ws_.options.UVW[1] != 0); };

  // An injected services factory replaces the defaults completely. The two adapters below are
  // installed only on the defaults.
  settingsui::SettingsDialogServices services = settingsServices_ ? settingsServices_() : settingsui::DefaultSettingsServices();
  if (!settingsServices_) {
    // The adapters as the device-reading library counts them; it answers the highest index first.
    services.usbDescriptions = [this] {
      std::vector<std::string> descriptions = usbAdapterDescriptions();
      std::reverse(descriptions.begin(), descriptions.end());
      return descriptions;
    };
    services.chooseBackground = [this]() -> std::optional<std::string> {
      const auto chosen = chooseBackgroundPicture();
      return chosen ? std::optional<std::string>(chosen->string()) : std::nullopt;
    };
  }
  settingsui::TFormPagesDlg dialog(ws_, prompter_, *settingsRun_, std::move(opening), std::move(host),
                                   std::move(services), this);
  // When dialogHook_ is set, it receives the dialog in place of exec().
  if (dialogHook_) dialogHook_(dialog);
  else dialog.exec();
  // Command states and the chart are refreshed after every opening, whatever the dialog did.
  updateCommandStates();
  rebuildChart();
}

QPrinter& TFormMain::printer() {
  // Made once, in high resolution, on first use. It then serves page setup, printer setup,
  // printing and the plot preview.
  if (!printer_) printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void TFormMain::Seiteneinrichtung1Click() {
  if (!settingsRun_) settingsRun_ = std::make_shared<settingsui::SettingsRunState>();
  settingsui::PrinterAccess access;
  // The lambdas call printer() each time, so they work even before the printer exists.
  access.paper = [this] { return settingsui::PaperOf(printer()); };
  access.setOrientation = [this](bool landscape) {
    printer().setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  };
  access.printerDialog = [this] {
    QPrintDialog dialog(&printer(), this);
    return dialog.exec() == QDialog::Accepted;
  };
  settingsui::PageSetupHost host;
  host.pictureSize = [this](int width, int height) {
    pixels_->setText(QString("Pixel: %1*%2").arg(width).arg(height));
    createChartPicture(width, height);
    rebuildChart();
  };
  host.help = [this](int topic) { ShowHelpTopic(topic, this); };
  const QString tourName = QString::fromStdString(cp1252ToUtf8(ws_.profile.header.TourName));
  settingsui::TFormSeitensetup dialog(ws_.options, *settingsRun_, prompter_, std::move(access), std::move(host),
                                      chart_->picture(), ws_.options.Loaded ? tourName : QString(), this);
  if (dialogHook_) dialogHook_(dialog);
  else dialog.exec();
}

void TFormMain::Druckereinstellung1Click() {
  QPageSetupDialog dialog(&printer(), this);
  if (dialogHook_) dialogHook_(dialog);
  else dialog.exec();
}

void TFormMain::Drucken1Click() {
  // Printing does nothing when no profile is loaded.
  if (!ws_.options.Loaded) return;
  settingsui::ChartPrintJob job;
  job.chart = chart_->picture();
  job.frame = settingsui::FrameOf(ws_.options.PrintSettings);
  job.grey = ws_.options.GrayPrint[0] != 0;
  // The title is printed only when Titel[1] is set; the stored name is CP1252 and is converted to
  // UTF-8 first.
  if (ws_.options.Titel[1]) job.tourName = QString::fromStdString(cp1252ToUtf8(ws_.profile.header.TourName));
  setBusy(true);
  const bool printed = settingsui::PrintChart(printer(), job);
  setBusy(false);
  // The busy state brackets only the print call. The error appears only when PrintChart reports
  // false.
  if (!printed) prompter_.error("Der Ausdruck ist fehlgeschlagen: kein Drucker bereit.");
}

}  // namespace alt
