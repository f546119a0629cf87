/*
 * Runs the steps of start-up and shutdown against the workspace's options, the store, the prompter
 * and a StartupView. created must come first: it sets the folders that shown uses to load
 * "Altimara.sul", read the settings and apply them to the view. shown also parses the command line
 * into action_, which firstActivation checks before doing its window-state, tip, user and
 * first-steps work once. Warnings from every step pile up in warnings_ for the caller, and
 * shutdown writes the window state, the user record and the list file.
 */
#include "shell/startup_controller.h"

#include <cmath>

#include "model/folder_layout.h"
#include "model/read_list.h"
#include "model/workspace.h"
#include "platform/atomic_file.h"
#include "platform/config_store.h"
#include "platform/prompter.h"
#include "shell/plain_caption.h"
#include "platform/special_folders.h"
#include "shell/startup_view.h"

namespace alt {

namespace {

// Resolved against folders.base both when loading at start and when writing at close.
constexpr const char* kSulFile = "Altimara.sul";

std::string userCaption(const std::string& name) { return "&User: " + name; }

}  // namespace

std::string FirstStepsQuestion(const std::string& userName) {
  return "Hallo " + userName +
         ", Sie nutzen dieses Programm wahrscheinlich zum ersten Mal.\rUm ihnen die ersten Schritte etwas zu "
         "erleichtern, wird nun der Erste Schritte Assistent ausgeführt.\rSobald Sie die ersten vier Lektionen "
         "absolviert haben, sollte es ihnen möglich sein, die Kernfunktionen dieses Programmes zu nutzen.\rÜber "
         "das Hilfemenü können Sie diese kleine Hilfestellung jederzeit erneut aufrufen.\rSoll der Erste Schritte "
         "Assistent beim nächsten Programmstart wieder ausgeführt werden?";
}

std::string StartHintText(const std::string& userName) {
  return " Servus " + userName + " !\r\r Hier spricht ihr Advisor!\r\r" +
         "Altimara zeichnet aus den Aufzeichnungen Ihres Radcomputers Höhenprofile, wertet sie aus und "
         "führt Buch über Ihre Touren. Lesen Sie eine Tour über \"" + PlainCaption("Inter&face Einlesen") +
         "\" ein oder öffnen Sie eine Profildatei über \"" + PlainCaption("Profil &Laden...") + "\".";
}

std::string FirstStepsText() {
  auto path = [](std::string_view menu, std::string_view command) {
    return "\"" + PlainCaption(menu) + "\" -> \"" + PlainCaption(command) + "\"";
  };
  return "Erste Schritte\r\r"
         "1. Unter " + path("&Einstellungen", "&Grundeinstellungen...") +
         " tragen Sie Ihre maximale Herzfrequenz und Ihre Herzfrequenzzonen ein.\r"
         "2. Über " + path("&Datei", "Inter&face Einlesen") + " lesen Sie die Touren Ihres Radcomputers ein.\r"
         "3. Über " + path("&Datei", "Profil &Laden...") + " öffnen Sie gespeicherte Profildateien.\r"
         "4. Unter " + path("Date&nbank", "&Tourendaten...") + " führen Sie Buch über Ihre Touren.";
}

// The store, prompter and view are held by reference, so the caller's objects must outlive the
// controller.
StartupController::StartupController(Workspace& workspace, StartupServices services)
    : ws_(workspace), s_(std::move(services)) {}

void StartupController::created() {
  s_.view.splashStep(2);
  s_.view.splashStep(3);
  // The folders depend on the two folder settings, which are needed before the rest is read.
  TOptions& o = ws_.options;
  // Read straight from the store, unchecked, before ReadSettings; ReadSettings reads both values
  // again in shown.
  if (auto v = s_.store.read("", "AdDir")) o.AdDir = *v;
  if (auto v = s_.store.read("", "AdDirP")) o.AdDirP = *v;
  // The folders found here, especially folders.base, are what loadSulList and shutdown use.
  o.folders = FindStartFolders(StartFolderInputFor(s_.programFolder, o), s_.prompter);
}

void StartupController::shown(const std::vector<std::string>& args) {
  TOptions& o = ws_.options;
  s_.view.splashStep(4);
  // Depends on created having set folders.base; with no base, the list stays empty.
  loadSulList();

  ReadSettingsResult read = ReadSettings(s_.store, o);
  warnings_.insert(warnings_.end(), read.warnings.begin(), read.warnings.end());
  s_.view.applyBarsAndBounds(o);
  s_.view.splashStep(5);
  // Runs after the bars and bounds are applied, so the start hint appears over the restored
  // window.
  if (read.firstStart) handleFirstStart();

  s_.view.applyFontSmoothing(o.SMF);
  action_ = parseCommandLine(args);
  // Only the Register action is handled here; the file-opening kinds wait until the end of shown.
  if (action_.kind == CommandLineAction::Register) handleRegisterSwitch();
  ApplyStartCorrections(o);

  const std::string caption = ws_.users.InitUsers();
  const bool withParameter = action_.kind != CommandLineAction::None;
  const bool showUser = o.UVW[1] != 0;
  // A non-empty InitUsers caption or any command-line action puts the current user's name in the
  // caption; otherwise it is plain "&User". UVW[1] alone decides visibility.
  if (!caption.empty() || withParameter) s_.view.setUserCommand(userCaption(ws_.users.CurrentUser()), showUser);
  else s_.view.setUserCommand("&User", showUser);

  // Uses the width and height just read, which the table's PictureEdge limits to 50..10000.
  s_.view.createChartPicture(o.Pbreite, o.Phoehe);
  if (!o.BGPic.empty()) {
    std::error_code ec;
    // BackgroundPicture changes only when BGPic names an existing regular file; otherwise it keeps
    // its earlier value.
    if (std::filesystem::is_regular_file(o.BGPic, ec)) {
      o.BackgroundPicture = o.BGPic;
      s_.view.showBackgroundPicture(o.BGPic);
    }
  }
  // The stretch factor is shown as a whole percent: an SF of 1.25 gives 125, and 0.994 gives 99.
  s_.view.setStretchBox(static_cast<int>(std::lround(o.SF * 100)));
  showStatusFields();

  if (action_.kind == CommandLineAction::LoadAlp || action_.kind == CommandLineAction::OpenZip ||
      action_.kind == CommandLineAction::Import) {
    s_.view.openFromCommandLine(action_);
  }
  // The splash is closed last, after any file named on the command line has been opened.
  s_.view.closeSplash();
}

void StartupController::firstActivation() {
  if (activated_) return;
  // The flag is set before the command-line check, so later activations return at once in both
  // cases.
  activated_ = true;
  // Any command-line action skips all of the rest: window state, tips, the user window, the tour
  // database and the first-steps question.
  if (action_.kind != CommandLineAction::None) return;

  TOptions& o = ws_.options;
  // Matches SaveWindowState, which stores 1 for a maximised window.
  s_.view.applyWindowState(o.STA == 1);
  if (o.Tip != 0) s_.view.showTipOfTheDay();
  if (o.UVW[0] == 1) s_.view.openUserWindow("User auswählen");
  s_.view.openTourDatabase();
  // Bit 0 of ABM2 clear means the question is due; answering No sets the bit, and ABM2 is written
  // at close with the window state. The assistant runs whatever the answer.
  if ((o.ABM2 & 1) == 0) {
    const MsgButton answer = s_.prompter.confirm(FirstStepsQuestion(osUserName()));
    if (answer == BtnNo) o.ABM2 |= 1;
    s_.view.runFirstStepsAssistant();
  }
}

bool StartupController::shutdown(WindowState state) {
  // Every step runs even when an earlier one fails; only failures of the window state or user
  // record make the result false.
  bool ok = SaveWindowState(s_.store, ws_.options, state);
  if (!ok) warnings_.push_back("Fensterzustand konnte nicht gespeichert werden");
  if (!ws_.users.SaveUser(false)) {
    ok = false;
    warnings_.push_back(ws_.users.LastError());
  }
  // Written only when there are lines and a known folder, so an emptied list leaves the old file
  // in place. Every line ends in "\r\n": {"a", "b"} becomes "a\r\nb\r\n".
  if (!ws_.sulLines.empty() && !ws_.options.folders.base.empty()) {
    std::string text;
    for (const auto& line : ws_.sulLines) text += line + "\r\n";
    writeFileAtomic(ws_.options.folders.base / kSulFile, text);  // errors are of no consequence here
  }
  return ok;
}

void StartupController::loadSulList() {
  // Cleared first, so a missing folder, a missing file or a failed Open all leave the list empty
  // without a warning.
  ws_.sulLines.clear();
  const auto file = ws_.options.folders.base / kSulFile;
  std::error_code ec;
  if (ws_.options.folders.base.empty() || !std::filesystem::is_regular_file(file, ec)) return;
  TMyReadList list(true);
  if (!list.Open(file)) return;
  std::string line;
  while (list.ReadLine(line)) ws_.sulLines.push_back(line);
}

void StartupController::handleFirstStart() {
  s_.view.showStartHint(StartHintText(osUserName()));
  // The function may be empty. False means no error is shown.
  if (s_.registerFileType) s_.registerFileType(false);
}

void StartupController::handleRegisterSwitch() {
  // A message appears only on success; failure reporting is left to the function, which is called
  // with showErrors true.
  if (s_.registerFileType && s_.registerFileType(true)) {
    s_.prompter.info("Dateiverknüfpung (ALP-Dateien) eingerichtet.");
  }
}

void StartupController::showStatusFields() {
  const TOptions& o = ws_.options;
  // Only the pixel field gets a value here, for example "Pixel: 800*600"; the other two get their
  // labels alone.
  s_.view.setStatusFields(" Punkte: ", " HRM-Intervall: ",
                          "Pixel: " + std::to_string(o.Pbreite) + "*" + std::to_string(o.Phoehe));
}

}  // namespace alt
