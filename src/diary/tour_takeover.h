#pragma once
// Taking the current profile over into the current tour database ("&Übernehmen"): the checks,
// saving the profile into the user's profile folder, the record and the totals, and the entry
// in the year balance. The window fills the profile header from its form before; what only a
// window can do (save the profile, the preview picture, open dialogs) comes in as functions.
#include <functional>
#include <string>

#include "diary/day_entries.h"
#include "diary/tour_database.h"
#include "model/workspace.h"

namespace alt {

class Prompter;

inline constexpr char kPreviewViewQuestion[] =
    "Falls Sie Previewbilder anlegen wollen, ist es ratsam, bei der Datenübernahme die Profilansicht aktiviert zu "
    "haben.\r\rWollen Sie trotzdem fortfahren?\r\rPreviews können später auch manuell angelegt werden.";
inline constexpr char kNoProfileFolderQuestion[] =
    "Sie müssen zuerst einen zulässigen Pfad für die ALP-Dateien im Grundeinstellungsmenü zuweisen!\rOhne "
    "Pfadangabe können die Datenbankfunktionen nicht genutzt werden.\r\rWollen Sie jetzt einen Pfad zuweisen?";
inline constexpr char kNoDatabaseQuestion[] =
    "Es wurde noch kein Tourendatensatz angelegt!\rSie müssen erst eine Datensatzdatei anlegen, um Daten "
    "aufzunehmen.\r\rWollen Sie jetzt eine Datensatzdatei anlegen?";
inline constexpr char kNoProfileDataText[] =
    "Es liegen keine Profildaten vor, die in die Gesamtberechnung übernommen werden könnten.";
inline constexpr char kEmptyTourNameText[] = "Das Feld Tourname muß einen Text enthalten!";
inline constexpr char kAlreadyInDatabaseText[] = "\rDiese Tour ist in der Datensatzdatei bereits enthalten.";

struct TakeoverServices {
  // Saves the profile under options.FileName into the profile folder, asking before it replaces
  // a file; sets options.SaveAborted when the person aborted. True when saved.
  std::function<bool()> saveProfile;
  // Optional: writes the preview picture of the current chart.
  std::function<void()> savePreview;
  // Optional: the settings dialog on its folder page (master user without a profile folder).
  std::function<void()> openFolderSettings;
  // Optional: "Gesamtdaten" with the focus on the new database name.
  std::function<void()> showNewDatabase;
  // Optional: the day values dialog after the takeover (mode 2).
  std::function<void(const DayRef&)> openDayDialog;
  bool profileChartShown = true;
  bool previewFlag = false;
  bool dayDialogAfterTakeover = true;  // "Tagesdetail-Editfenster aufrufen"
};

enum class TakeoverStatus { Done, Stopped, Failed };

struct TakeoverResult {
  TakeoverStatus status = TakeoverStatus::Stopped;
  std::string message;     // a failure to report, already shown through the Prompter
  TourRecord record;       // what was appended
  EnterResult year;        // the year balance entry
  bool done() const { return status == TakeoverStatus::Done; }
};

// The record a profile header gives, for the profile file name (Windows-1252).
TourRecord RecordFromProfile(const THRMGenType& header, const std::string& profileFile);
TourFigures FiguresFromProfile(const THRMGenType& header);
// The year entry of a takeover.
TourDayInput DayInputFromProfile(const THRMGenType& header, const std::string& profileFile, TourKind kind);

// A profile file name that fits the record: longer than 20 characters, it becomes its first 16
// characters + ".alp". UTF-8 in and out; measured in the stored single-byte form.
std::string FittingProfileName(const std::string& fileName);

TakeoverResult TakeOverProfile(Workspace& ws, const std::string& currentDatabase, TourKind kind, Prompter& prompter,
                               const TakeoverServices& services, TTotType& totals);

}  // namespace alt
