// The commands that open a window of their own or start another program: analyses, calculators,
// picture editor, system information, about, the full-screen chart and the picture-size dialog.
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpinBox>
#include <QSysInfo>
#include <QToolButton>
#include <QVBoxLayout>
#include <system_error>

#include "analysis/ui/climb_calculator_dialog.h"
#include "analysis/ui/heart_zone_calculator_window.h"
#include "analysis/ui/intensity_zones_page.h"
#include "analysis/zones.h"
#include "chart/chart_renderer.h"
#include "model/workspace.h"
#include "platform/qt_process_runner.h"
#include "shell/ui/chart_full_screen.h"
#include "shell/ui/chart_view.h"
#include "shell/ui/database_statistics_launcher.h"
#include "shell/ui/main_window.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// `Appl` may be stored with the quotes a path with blanks needed on the command line.
std::string WithoutQuotes(std::string text) {
  // Only a pair of quotes enclosing the whole text is removed. For example, `"a b"` (five
  // characters) becomes `a b`, while a text quoted at one end only stays as it is. The size check
  // keeps a lone `"` from counting as both its own front and back.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

}  // namespace

// The runner is made on first use unless setProcessRunner supplied one. An owned QtProcessRunner
// lives in ownedRunner_, and runner_ points at it, so later calls reuse that same object.
ProcessRunner& TFormMain::runner() {
  if (!runner_) {
    ownedRunner_ = std::make_unique<QtProcessRunner>();
    runner_ = ownedRunner_.get();
  }
  return *runner_;
}

// The pointer is only stored and never deleted here, so the caller keeps the runner alive while it
// is set. Passing null makes the next runner() call build a new Qt runner.
void TFormMain::setProcessRunner(ProcessRunner* runner) { runner_ = runner; }

void TFormMain::Datenbankstatistik1Click() { openDatabaseStatistics(this, ws_, prompter_); }

void TFormMain::Intensitaetszonen1Click() {
  // Without loaded options the command does nothing; otherwise the zone seconds are refreshed
  // before the analysis window opens.
  if (!ws_.options.Loaded) return;
  RecomputeZoneSecondsIfSet(ws_.profile, ws_.options);
  showAnalysis(0);  // the analysis window on its page "Intensitätszonen"
}

void TFormMain::Ueberblenden1Click() {
  if (!ws_.options.Loaded) return;
  applyEffects(commands_->overlayChoose());
}

void TFormMain::Bergleistungskalkulator1Click() { ShowClimbCalculator(ws_.options, this); }

// The window is a local modal dialog. When dialogHook_ is set, it receives the window instead of
// the modal loop running here.
void TFormMain::Herzzonenkalkulator1Click() {
  TFormHerzzonenkalkulator window(this);
  if (dialogHook_) dialogHook_(window);
  else window.exec();
}

void TFormMain::Gearmorechner1Click() {
  // The program is looked for in the base folder. A failed detached start, such as a missing file,
  // only shows the error text.
  const fs::path program = ws_.options.folders.base / "Gearmo.exe";
  if (!runner().startDetached(program.string(), {})) prompter_.error("Gearmorechner konnte nicht aufgerufen werden");
}

void TFormMain::BildbearbeitungStarten1Click() {
  // An empty setting, also after the quotes are stripped, counts as a failure without any attempt
  // to start a program.
  const std::string program = WithoutQuotes(ws_.options.Appl);
  if (program.empty() || !runner().startDetached(program, {}))
    prompter_.error("Bildbearbeitungsprogramm konnte nicht aufgerufen werden");
}

void TFormMain::Systeminfo1Click() {
  // QString::arg with six strings fills %1 to %6 in the given order.
  const QString text = QString("Betriebssystem: %1\nKernel: %2 %3\nArchitektur: %4\nRechnername: %5\nQt: %6")
                           .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                                QSysInfo::currentCpuArchitecture(), QSysInfo::machineHostName(), qVersion());
  prompter_.info(text.toStdString());
}

void TFormMain::About1Click() {
  QMessageBox::about(this, "Altimara",
                     "<b>Altimara</b><br>Höhenprofile, Auswertungen und Tourenbuch für Radfahrer und Wanderer.");
}

// Works only with loaded options. The full-screen window gets the chart's current picture and the
// fitted flag, and is shown at once.
void TFormMain::showChartFullScreen(bool fitted) {
  if (!ws_.options.Loaded) return;
  auto* view = new ChartFullScreen(chart_->picture(), fitted);
  view->showFullScreen();
}

void TFormMain::ProfilgroesseAnpassen1Click() {
  // The chart viewport's current pixel size is the size the picture is fitted to.
  const QSize area = chart_->viewport()->size();
  applyEffects(commands_->fitPicture(area.width(), area.height()));
}

void TFormMain::DefinierenClick() {
  QDialog dialog(this);
  dialog.setWindowTitle("Profilgröße definieren");
  auto* form = new QFormLayout(&dialog);
  auto* width = new QSpinBox(&dialog);
  // QSpinBox clamps a stored size outside these ranges to the nearest limit. Accepting then writes
  // the clamped value back into UP.
  width->setRange(kMinShrinkWidth, kMaxChartSide);
  width->setValue(ws_.options.UP[0]);
  auto* height = new QSpinBox(&dialog);
  height->setRange(kMinShrinkHeight, kMaxChartSide);
  height->setValue(ws_.options.UP[1]);
  form->addRow("Breite (Pixel):", width);
  form->addRow("Höhe (Pixel):", height);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialogHook_) dialogHook_(dialog);
  else dialog.exec();
  // With the hook, result() reflects whatever the hook did to the dialog. Cancel or closing the
  // dialog leaves UP unchanged.
  if (dialog.result() != QDialog::Accepted) return;
  ws_.options.UP = {width->value(), height->value()};
}

}  // namespace alt
