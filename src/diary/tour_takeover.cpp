/*
 * Takes the loaded profile over into a tour database. TakeOverProfile runs its checks in a fixed
 * order: preview view, profile folder, database list, loaded data, tour name, database file, file
 * name and duplicate. It then saves the profile through the window's functions, appends the record
 * and its figures to the database, and enters the tour in the year balance. The three From-profile
 * functions turn the one profile header into the record, the figures and the day entry. Each early
 * return either stops without a word or reports its failure once through the Prompter.
 */
#include "diary/tour_takeover.h"

#include <algorithm>
#include <system_error>

#include "model/users_file.h"
#include "platform/cp1252.h"
#include "platform/prompter.h"

namespace alt {
namespace fs = std::filesystem;
namespace {

// Clamps before the cast, so an out-of-range value saturates instead of wrapping: a climb of 70000
// becomes 65535 and a pulse of -3 becomes 0.
template <typename T>
T narrow(long long v, long long lo, long long hi) {
  return static_cast<T>(std::clamp(v, lo, hi));
}

// Keeps the first n bytes, or the whole text when it is shorter.
std::string cut(const std::string& text, std::size_t n) { return text.substr(0, std::min(text.size(), n)); }

// A default result is Stopped and carries no message, so the caller has nothing further to report.
TakeoverResult stopped() { return TakeoverResult{}; }

// Errors go through error() and other kinds through a message with an OK button. The same text
// goes into the result, so the caller must not show it again.
TakeoverResult failed(Prompter& prompter, MsgKind kind, const std::string& text) {
  if (kind == MsgKind::Error) prompter.error(text);
  else prompter.message(kind, text, BtnOk);
  TakeoverResult r;
  r.status = TakeoverStatus::Failed;
  r.message = text;
  return r;
}

// The profile folder must exist; the master user is sent to the settings, others get it made.
bool profileFolderReady(TOptions& o, Prompter& prompter, const TakeoverServices& s) {
  std::error_code ec;
  // The error_code overloads keep a failed file system check from throwing; an unreadable path
  // simply counts as no folder.
  if (!o.folders.profile.empty() && fs::is_directory(o.folders.profile, ec)) return true;
  // Only a non-master user with a path set gets the folder created, and a failed creation returns
  // false. The master user, or any user with an empty path, falls through to the question.
  if (o.UserName != kMasterUser && !o.folders.profile.empty()) {
    fs::create_directories(o.folders.profile, ec);
    return !ec;
  }
  // This returns false even when the settings dialog opens, so the takeover stops and has to be
  // started again after the path is set.
  if (prompter.confirm(kNoProfileFolderQuestion) == BtnYes && s.openFolderSettings) s.openFolderSettings();
  return false;
}

std::string durationOfDay(const THRMGenType& h) {
  // The riding time wins unless it is empty or all zero. For example, "00:00:00" with a total of
  // "01:30:00" gives "01:30:00".
  return !h.RidingTime.empty() && h.RidingTime != "00:00:00" ? h.RidingTime : h.TotalTime;
}

}  // namespace

std::string FittingProfileName(const std::string& fileName) {
  const std::string stored = utf8ToCp1252(fileName);
  // The length is measured in Windows-1252 bytes, so each character counts as one. A 26-character
  // "Alpenueberquerung_2019.alp" becomes "Alpenueberquerun.alp", which is 16 + 4 = 20.
  if (stored.size() <= 20) return fileName;
  return cp1252ToUtf8(stored.substr(0, 16)) + ".alp";
}

TourRecord RecordFromProfile(const THRMGenType& h, const std::string& profileFile) {
  TourRecord r;
  r.TourName = cut(h.TourName, kTourNameCapacity);
  r.ProfileFile = cut(profileFile, kProfileFileCapacity);
  r.Distance = static_cast<float>(h.TotalDistance);
  r.TourDate = cut(h.TourDate, kTourDateCapacity);
  r.Duration = cut(h.TotalTime, kTourDurationCapacity);
  r.Difficulty = h.Difficulty;
  r.Category = h.Category;
  // The net average is preferred when it is positive; the record and FiguresFromProfile use the
  // same rule, so the two agree.
  r.AvgSpeed = static_cast<float>(h.NetAvgSpeed > 0 ? h.NetAvgSpeed : h.AvgSpeed);
  r.MaxSpeed = static_cast<float>(h.MaxSpeed);
  r.AvgPulse = narrow<std::uint8_t>(h.AvgPulse, 0, 255);
  r.MaxPulse = narrow<std::uint8_t>(h.MaxPulse, 0, 255);
  r.Climb = narrow<std::uint16_t>(h.Climb, 0, 65535);
  r.Descent = narrow<std::uint16_t>(h.Descent, 0, 65535);
  r.MaxAltitude = narrow<std::uint16_t>(h.MaxAltitude, 0, 65535);
  r.MinTemperature = h.MinTemperature;
  r.MaxTemperature = h.MaxTemperature;
  return r;
}

TourFigures FiguresFromProfile(const THRMGenType& h) {
  TourFigures f;
  f.Distance = h.TotalDistance;
  f.Duration = h.TotalTime;
  f.AvgSpeed = h.NetAvgSpeed > 0 ? h.NetAvgSpeed : h.AvgSpeed;
  f.MaxSpeed = h.MaxSpeed;
  f.AvgPulse = h.AvgPulse;
  f.MaxPulse = h.MaxPulse;
  f.Climb = h.Climb;
  f.Descent = h.Descent;
  f.MaxAltitude = h.MaxAltitude;
  f.MinAltitude = h.MinAltitude;
  f.MinTemperature = h.MinTemperature;
  f.MaxTemperature = h.MaxTemperature;
  return f;
}

// The tour name becomes the day's comment. The average pulse goes in twice, as a number for the
// zone and as text, and the duration is the riding time whenever one was recorded.
TourDayInput DayInputFromProfile(const THRMGenType& h, const std::string& profileFile, TourKind kind) {
  TourDayInput t;
  t.date = h.TourDate;
  t.comment = h.TourName;
  t.energy = h.Energy;
  t.kind = kind;
  // A temperature that was not recorded is not written over the day's own.
  t.temperature = h.AvgTemperature > -39 ? h.AvgTemperature : kDoNotSet;
  t.zonePulse = h.AvgPulse;
  t.climb = h.Climb;
  t.avgSpeed = h.NetAvgSpeed;
  t.distance = h.TotalDistance;
  t.profileFile = profileFile;
  t.avgPulse = std::to_string(h.AvgPulse);
  t.duration = durationOfDay(h);
  return t;
}

TakeoverResult TakeOverProfile(Workspace& ws, const std::string& currentDatabase, TourKind kind, Prompter& prompter,
                               const TakeoverServices& s, TTotType& totals) {
  TOptions& o = ws.options;
  // The question comes only when previews are wanted and the chart is not showing; any answer but
  // Yes stops the takeover.
  if (!s.profileChartShown && s.previewFlag && prompter.confirm(kPreviewViewQuestion) != BtnYes) return stopped();
  if (!profileFolderReady(o, prompter, s)) return stopped();
  TourDbStore store(o.folders);
  std::error_code ec;
  // Without the list file no database exists yet, so the person is offered the dialog that creates
  // one.
  if (!fs::exists(store.ListFile(), ec)) {
    prompter.beep(MsgKind::Warning);
    if (prompter.confirm(kNoDatabaseQuestion) == BtnYes && s.showNewDatabase) s.showNewDatabase();
    return stopped();
  }
  if (!o.Loaded) {
    prompter.beep(MsgKind::Warning);
    prompter.message(MsgKind::Warning, kNoProfileDataText, BtnOk);
    return stopped();
  }
  if (ws.profile.header.TourName.empty()) return failed(prompter, MsgKind::Information, kEmptyTourNameText);
  const auto dbPath = store.DatabasePath(currentDatabase);
  // An unknown database name and a missing database file give the same message.
  if (!dbPath || !fs::exists(*dbPath, ec)) {
    return failed(prompter, MsgKind::Information,
                  "\rDatensatzdatei '" + (o.folders.data / currentDatabase).string() + " ' existiert nicht");
  }

  // The extension is forced to ".alp" before fitting, so a shortened name also ends in ".alp".
  const std::string fileName = FittingProfileName(fs::path(o.FileName).replace_extension(".alp").string());
  const std::string stored = utf8ToCp1252(fileName);
  // Round trip: a name with characters that Windows-1252 cannot hold comes back changed. Such a
  // name is refused before anything is saved.
  if (cp1252ToUtf8(stored) != fileName) {
    return failed(prompter, MsgKind::Error,
                  "\rDer Dateiname '" + fileName + "' enthält Zeichen, die die Datensatzdatei nicht speichern kann.");
  }
  // The duplicate check uses the stored single-byte form, the form the database holds.
  if (store.ContainsProfile(currentDatabase, stored)) return failed(prompter, MsgKind::Information, kAlreadyInDatabaseText);

  // Set before saving, because the save function writes under options.FileName.
  o.FileName = fileName;
  o.SaveToDialogFile = false;
  // A missing save function, or a failed or aborted save, stops the takeover before the database
  // is touched.
  if (!s.saveProfile || !s.saveProfile()) return stopped();
  if (s.previewFlag && s.savePreview) s.savePreview();

  TakeoverResult result;
  // The record takes the saved file's name without its folder, in the single-byte form.
  const std::string savedName = utf8ToCp1252(fs::path(o.FileName).filename().string());
  result.record = RecordFromProfile(ws.profile.header, savedName);
  // The totals are passed by reference into Append, together with the new record.
  const DbResult appended = store.Append(currentDatabase, result.record, FiguresFromProfile(ws.profile.header), totals);
  if (!appended.ok) return failed(prompter, MsgKind::Error, appended.message);

  // Done is set before the year entry. A failed year entry is shown but does not turn the takeover
  // into Failed, since the record is already appended.
  result.status = TakeoverStatus::Done;
  result.year = EnterTour(o.folders, DayInputFromProfile(ws.profile.header, savedName, kind), prompter);
  if (result.year.status == EnterStatus::Failed) prompter.error(result.year.message);
  // The day dialog opens only after a successful year entry, and only when both the option and the
  // function are present.
  if (result.year.ok() && s.dayDialogAfterTakeover && s.openDayDialog) s.openDayDialog(result.year.day);
  return result;
}

}  // namespace alt
