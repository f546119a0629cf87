// LoadProfile: read the file into the cleared profile, then settle how the main window shows it.
#include <algorithm>
#include <system_error>

#include "analysis/power_estimate.h"
#include "analysis/zones.h"
#include "model/average_temperature.h"
#include "model/clear_profile.h"
#include "model/packed_text.h"
#include "model/profile_fields.h"
#include "model/read_list.h"
#include "platform/atomic_file.h"
#include "shell/profile_commands.h"
#include "shell/profile_commands_files.h"
#include "shell/profile_commands_messages.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// The time axis counts elapsed seconds within one day (a clock time before the start passed
// midnight once), so a tour of a full day or more would fold back over its own start.
constexpr int kTimeAxisSecondsLimit = 86400;
// A tour whose second-to-last point lies at or below this distance counts as recorded without
// distances.
constexpr double kTimeAxisEndDistance = 0.1;  // km

ProfileReadResult ReadFile(const fs::path& path, TProfile& profile) {
  std::string bytes;
  // A missing or oversized file yields a result with only `detail` filled in. The caller then goes
  // by its status.
  if (!readWholeFile(path, bytes, kMaxUnpackedSize)) {
    ProfileReadResult r;
    r.detail = "Datei " + path.string() + " kann nicht gelesen werden";
    return r;
  }
  return ReadProfileBytes(bytes, profile);
}

// Returns true when loading must stop. Every failure except Incompatible shows a message. The
// final return covers a status value outside the listed ones.
bool ReportFailure(const ProfileReadResult& r, Prompter& prompter) {
  switch (r.status) {
    case ProfileReadStatus::Ok:
      return false;
    case ProfileReadStatus::UnknownFormat:
      prompter.beep(MsgKind::Warning);
      prompter.message(MsgKind::Error, kUnknownFormatText, BtnCancel);
      return true;
    case ProfileReadStatus::Incompatible:  // a file of the former product: no message
      return true;
    case ProfileReadStatus::Damaged:
      prompter.error(kDamagedProfileText);
      return true;
  }
  return true;
}

// Copies the chart settings stored in the file into the options. It also records what the window
// needs to restore its scale controls.
void ApplyChart(const ProfileChart& c, TOptions& o, LoadProfileResult& out) {
  o.Phoehe = c.Phoehe;
  o.Pbreite = c.Pbreite;
  o.XSkala = c.XSkala;
  o.YSkala = c.YSkala;
  // A stored stretch of 0 means the built-in stretch.
  o.SF = c.SF == 0 ? kDefaultStretch : c.SF;
  o.DPAR[2] = c.LowestAltitude;
  out.rememberedXSkala = o.XSkala;
  out.rememberedSF = o.SF;
  out.stretchBoxValue = static_cast<int>(RoundScaled(o.SF, 2));
}

// Tours recorded without distances (every point within 0.1 km) are shown over time.
void DecideAxis(const TProfile& p, const TOptions& o, int pointsRead, Prompter& prompter, LoadProfileResult& out) {
  // The index is clamped at 0, so reading one point or none uses point 0. Example: 100 points read
  // gives index 98.
  out.endDistance = p.series.Distance[std::max(pointsRead - 2, 0)];
  // Source 3 skips the time-axis test altogether and switches on section mode instead.
  if (o.StoredSourceCode == 3) {  // a text import without times
    out.timeSwitchEnabled = false;
    out.sectionModeEnabled = true;
  } else if (out.endDistance <= kTimeAxisEndDistance) {
    const int seconds = ParseClockField(p.header.TotalTime).value_or(0);
    // A missing or unparsable TotalTime gives 0 and still selects the time axis. Example: 86399 s
    // selects it, while 86400 s only shows the multi-day message and keeps the distance axis.
    if (seconds < kTimeAxisSecondsLimit) {
      out.timeAxis = true;
      out.timeSwitchEnabled = false;
      out.sectionModeEnabled = false;
    } else {
      prompter.message(MsgKind::Information, kMultiDayText, BtnOk);
    }
  }
  // This runs after the branches above, so it can request time-axis parameters even when the
  // distance axis stays.
  if (!p.series.TimeText[3].empty()) {
    out.computeTimeAxisParameters = true;
  } else {
    out.timeSwitchEnabled = false;
  }
  out.tvEnabled = !out.timeAxis;
}

// The background named in the file is used when it exists. Failing that, the user's BGPic is used,
// and failing both, an empty path means no picture.
fs::path ShownBackground(const std::string& fromFile, const TOptions& o) {
  std::error_code ec;
  if (!fromFile.empty() && fs::is_regular_file(fromFile, ec)) return fromFile;
  if (!o.BGPic.empty() && fs::is_regular_file(o.BGPic, ec)) return o.BGPic;
  return {};
}

// Removes at most one trailing blank.
std::string WithoutTrailingBlank(std::string text) {
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void PostProcess(Workspace& ws, const ProfileReadResult& r, const fs::path& path, bool addToRecent,
                 Prompter& prompter, LoadProfileResult& out) {
  TOptions& o = ws.options;
  TProfile& p = ws.profile;
  ApplyChart(r.chart, o, out);
  // Source 5 marks a profile read from a profile file. SourceCodeToStore therefore writes
  // StoredSourceCode back when saving.
  o.SourceCode = 5;
  o.StoredSourceCode = r.storedSourceCode;
  out.tourStartSeconds = ParseClockField(p.header.StartTime).value_or(0);
  DecideAxis(p, o, r.pointsRead, prompter, out);

  o.Loaded = true;
  out.loaded = true;
  out.zoomStartKm = 0;
  // The zoom starts out covering the whole tour.
  out.zoomEndKm = p.series.Distance[p.LastIndex];
  out.progressMaximum = p.LastIndex;
  out.statusText = "Pixel: " + std::to_string(o.Pbreite) + "*" + std::to_string(o.Phoehe);
  out.background = ShownBackground(r.chart.Background, o);
  o.BackgroundPicture = out.background.string();
  out.markerCommandsEnabled = p.MarkerCount > 0;

  EstimateProfilePower(p, o);
  AverageTemperature(p);
  // Zone seconds are recomputed only when PN is set.
  if (o.PN) RecomputeZoneSeconds(p, o);
  out.fitPictureToChartArea = o.APA;
  out.pulseCurveOff = p.header.AvgPulse == 0;

  // The names are set before MapPictureExists, which reads FileName. Clearing SaveToDialogFile
  // sends the next save to the profile folder.
  o.FileName = WithoutTrailingBlank(path.filename().string());
  o.FullPath = WithoutTrailingBlank(path.string());
  o.SaveToDialogFile = false;
  out.mapCommandsEnabled = MapPictureExists(o);
  if (addToRecent) out.recentPath = o.FullPath;
}

}  // namespace

// The profile comes either from a file dialog (fromPath false) or from `given`. `attempted` stays
// false only when the dialog is cancelled.
LoadProfileResult LoadProfile(Workspace& ws, Prompter& prompter, bool fromPath, bool addToRecent,
                              const fs::path& given) {
  LoadProfileResult out;
  fs::path path = given;
  if (!fromPath) {
    const auto chosen = prompter.openFileName(kLoadDialogTitle, ws.options.folders.profile.string(), kLoadDialogFilter);
    if (!chosen) return out;
    path = *chosen;
  }
  out.attempted = true;
  std::error_code ec;
  // Only a path given by the caller tries a packed namesake. A path chosen in the dialog is used
  // as it is.
  if (fromPath && !fs::exists(path, ec)) AdoptPackedNamesake(path);
  if (!fs::exists(path, ec)) {
    prompter.beep(MsgKind::Warning);
    prompter.message(MsgKind::Information, kFileMissingText, BtnOk);
    ws.options.Loaded = false;
    return out;
  }

  TOptions& o = ws.options;
  TProfile& p = ws.profile;
  // PostProcess sets StoredSourceCode only on success, so after a failed read it stays 0.
  o.StoredSourceCode = 0;
  prompter.setBusy(true);
  // The reader starts from an empty profile. Every return below this point ends the busy state
  // again.
  ClearProfile(p, o);
  const ProfileReadResult r = ReadFile(path, p);
  out.status = r.status;
  out.detail = r.detail;
  // The newer-version warning appears before any failure message, and also for files that then
  // load without trouble.
  if (r.newerVersion()) {
    prompter.beep(MsgKind::Warning);
    prompter.message(MsgKind::Information, kNewerVersionLoadText, BtnOk);
  }
  if (ReportFailure(r, prompter)) {
    // Whatever the reader stored before the fault goes; the chart settings stay as they were.
    ClearProfile(p, o);
    o.Loaded = false;
    prompter.setBusy(false);
    return out;
  }
  PostProcess(ws, r, path, addToRecent, prompter, out);
  prompter.setBusy(false);
  return out;
}

}  // namespace alt
