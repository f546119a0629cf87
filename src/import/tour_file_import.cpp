/*
 * Routes a chosen file to its import path. ImportTourFile looks at the extension first: archives
 * and raw data go straight to the host, and FIT files are converted to GPX. Every other file is
 * read whole and passed to ImportTourBytes, which identifies the format by content. Profile files
 * are loaded by the host. Tour formats are read into a cleared staging profile through a
 * ForwardingHost, and staging is committed only after a successful read and the person's consent
 * to drop unsaved changes. Failures end in one error message chosen by kind and status.
 */
#include "import/tour_file_import.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>
#include <system_error>

#include "import/import_commit.h"
#include "import/fit_conversion.h"
#include "import/gpx_reader.h"
#include "import/morvidane_reader.h"
#include "import/tcx_reader.h"
#include "import/text_export_reader.h"
#include "import/tour_import_messages.h"
#include "import/xt_text_reader.h"
#include "model/clear_profile.h"
#include "model/file_helpers.h"
#include "model/profile_file.h"
#include "platform/atomic_file.h"
#include "platform/qt_process_runner.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// The cast to unsigned char keeps std::tolower defined for bytes above 127; ".GPX" becomes ".gpx".
std::string lowerExtension(const fs::path& name) {
  std::string ext = name.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// The first line as the readers see it: up to the first line end, without zero bytes.
std::string firstLine(std::string_view bytes) {
  // find_first_of yields npos when there is no line end, and min turns that into the whole input.
  const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
  std::string line;
  for (char c : bytes.substr(0, end))
    if (c != '\0') line += c;
  return line;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A packed profile file: zlib at level 9.
bool isPackedProfile(std::string_view bytes) {
  // Only these two header bytes are checked; the compressed body is not inspected here.
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x78 &&
         static_cast<unsigned char>(bytes[1]) == 0xDA;
}

// The host hears about the pulse curve and the time axis only when the import went through.
class ForwardingHost : public IDecodeHost {
 public:
  // Progress passes straight through, but pulseCurveOff and noTimeAxis only set flags. A failed or
  // cancelled import therefore leaves the host's display as it was, and ImportTourBytes replays
  // the flags after committing.
  explicit ForwardingHost(IDecodeHost& inner) : inner_(inner) {}
  void progress(int position, int maximum) override { inner_.progress(position, maximum); }
  void hideProgress() override { inner_.hideProgress(); }
  void pulseCurveOff() override { pulseOff = true; }
  void noTimeAxis() override { timeAxisOff = true; }
  bool pulseOff = false, timeAxisOff = false;

 private:
  IDecodeHost& inner_;
};

TourReadResult runReader(TourFileKind kind, std::string_view bytes, TProfile& staged, const TourReadSettings& s,
                         IDecodeHost& host) {
  switch (kind) {
    case TourFileKind::Morvidane: return ReadMorvidaneTour(bytes, staged, s.decode, host);
    case TourFileKind::TextExport: return ReadTextExport(bytes, staged, s, host);
    case TourFileKind::XTTextExport: return ReadXTTextExport(bytes, staged, s.decode, host);
    case TourFileKind::Gpx: return ReadGpxTour(bytes, staged, s, host);
    case TourFileKind::Tcx: return ReadTcxTour(bytes, staged, s, host);
    // ImportTourBytes returns before calling this for Unknown and ProfileFile, the only other
    // kinds its content check yields.
    default: return TourReadResult{};
  }
}

const char* failureText(TourFileKind kind) {
  switch (kind) {
    case TourFileKind::Morvidane: return kMorvidaneFailedText;
    case TourFileKind::XTTextExport: return kXTExportFailedText;
    case TourFileKind::Gpx: return kGpxFailedText;
    case TourFileKind::Tcx: return kTcxFailedText;
    // TextExport and every kind not listed get the text export message.
    default: return kTextExportFailedText;
  }
}

void showError(Prompter& prompter, const std::string& text) {
  prompter.sound(SoundEvent::Error);
  prompter.message(MsgKind::Error, text, BtnOk);
}

// Tells the person why the read did not produce a tour; false when nothing was said. An XT export
// too short to be a tour fails without a message.
bool reportFailure(TourFileKind kind, const TourReadResult& r, Prompter& prompter) {
  switch (r.status) {
    case TourReadStatus::Ok: return false;
    // The count the file announced is passed on for the limit message.
    case TourReadStatus::OverLimit: CheckImportLimit(r.announced, prompter); return true;
    case TourReadStatus::OldVersion: showError(prompter, kOldMorvidaneText); return true;
    case TourReadStatus::NoData:
      if (kind == TourFileKind::XTTextExport) return false;
      if (kind == TourFileKind::Gpx || kind == TourFileKind::Tcx) {
        showError(prompter, kNoTrackText);
        return true;
      }
      // NoData for other kinds falls through to the kind's general failure message, as Damaged
      // does.
      break;
    case TourReadStatus::Damaged: break;
  }
  showError(prompter, failureText(kind));
  return true;
}

TourImportResult handOn(TourFileKind kind, const fs::path& file, TourFileHost& host) {
  TourImportResult result;
  result.kind = kind;
  // Nothing is read here; the host takes the file, and imported and told keep their defaults.
  if (kind == TourFileKind::Archive) host.ShowArchive(file);
  else if (kind == TourFileKind::XTRawData) host.ShowXTRawData(file);
  else host.ShowZelRawData(file);
  return result;
}

// After a tour file the profile carries the file's name; saving puts it into the profile folder
// as ".alp". The stored source code follows the import, so a save records where the data came from.
void finishProfile(Workspace& ws, const fs::path& name, std::uint8_t sourceCode) {
  TOptions& o = ws.options;
  o.StoredSourceCode = sourceCode;
  o.FileName = name.filename().string();
  o.FullPath = name.string();
  o.SaveToDialogFile = false;
}

// A FIT file becomes GPX through gpsbabel; without it the person learns which package to install.
TourImportResult importFit(Workspace& ws, const fs::path& file, const Clock& clock, Prompter& prompter,
                           TourFileHost& host, ImportStaging& staging) {
  // told is set up front because every early return in this function has already shown a message.
  // On success, ImportTourBytes's result replaces it.
  TourImportResult told;
  told.kind = TourFileKind::Fit;
  told.told = true;
  std::string gpx;
  switch (ConvertFitToGpx(file, host.Processes(), gpx)) {
    case FitConversion::NotInstalled:
      showError(prompter, kFitNeedsGpsbabelText);
      return told;
    case FitConversion::Failed:
      showError(prompter, kFitFailedText);
      return told;
    case FitConversion::Ok: break;
  }
  // The converted text must pass the same content check as any file, or it counts as a failed
  // conversion.
  if (TourFileKindOfContent(gpx) != TourFileKind::Gpx) {
    showError(prompter, kFitFailedText);
    return told;
  }
  // The .fit path is passed as the name, so the profile carries the original file's name; the kind
  // is then reset from Gpx to Fit.
  TourImportResult result = ImportTourBytes(ws, gpx, file, clock, prompter, host, staging);
  result.kind = TourFileKind::Fit;
  return result;
}

}  // namespace

ProcessRunner& TourFileHost::Processes() {
  // One process runner serves every host. It is created on first use, and the language makes that
  // initialisation thread-safe.
  static QtProcessRunner runner;
  return runner;
}

TourReadSettings TourReadSettingsFrom(const TOptions& options, const Date& today) {
  TourReadSettings s;
  s.decode = DecodeSettingsFrom(options);
  // IMS 1 selects comma decimals; any other value selects a point.
  s.decimalSeparator = options.IMS == 1 ? ',' : '.';
  s.today = today;
  return s;
}

TourFileKind TourFileKindOfName(const fs::path& name) {
  const std::string ext = lowerExtension(name);
  if (ext == ".zip") return TourFileKind::Archive;
  // Both extensions count as ZelRawData here; ImportTourFile later sends zip content among them to
  // XTRawData.
  if (ext == ".dat" || ext == ".daz") return TourFileKind::ZelRawData;
  if (ext == ".fit") return TourFileKind::Fit;
  return TourFileKind::Unknown;
}

TourFileKind TourFileKindOfContent(std::string_view bytes) {
  const std::string line = firstLine(bytes);
  // The order matters. The Morvidane mark may sit anywhere in the first line, the text headers
  // must start it, and a profile is recognised by its magic or by packed bytes. GPX and TCX are
  // tested only after all first-line checks.
  if (line.find(kMorvidaneMark) != std::string::npos) return TourFileKind::Morvidane;
  if (startsWith(line, kTextExportTimeHeader) || startsWith(line, kTextExportRideTimeHeader))
    return TourFileKind::TextExport;
  if (startsWith(line, kXTTextMark)) return TourFileKind::XTTextExport;
  if (line.find(kProfileMagic) != std::string::npos || isPackedProfile(bytes)) return TourFileKind::ProfileFile;
  if (LooksLikeGpx(bytes)) return TourFileKind::Gpx;
  if (LooksLikeTcx(bytes)) return TourFileKind::Tcx;
  return TourFileKind::Unknown;
}

TourImportResult ImportTourBytes(Workspace& ws, std::string_view bytes, const fs::path& name, const Clock& clock,
                                 Prompter& prompter, TourFileHost& host, ImportStaging& staging) {
  TourImportResult result;
  result.kind = TourFileKindOfContent(bytes);
  if (result.kind == TourFileKind::Unknown) {
    showError(prompter, kUnknownTourFileText);
    result.told = true;
    return result;
  }
  if (result.kind == TourFileKind::ProfileFile) {
    if (!host.AskToSaveChanges()) {
      result.cancelled = true;
      return result;
    }
    result.imported = host.LoadProfileFile(name);
    return result;
  }
  // The tour date of text exports comes from this clock's date.
  const TourReadSettings settings = TourReadSettingsFrom(ws.options, clock.now().date);
  ForwardingHost forward(host);
  // Staging is cleared before any reader runs.
  TProfile& staged = staging.Cleared();
  TourReadResult read;
  // A reader that throws counts as Damaged, with every slot marked as written, since how far it
  // wrote is unknown.
  try {
    read = runReader(result.kind, bytes, staged, settings, forward);
  } catch (const std::exception&) {
    read.status = TourReadStatus::Damaged;
    read.pointsWritten = kProfileSlots;
  }
  // Staging learns the larger of the reader's own count and the profile's LastIndex + 1.
  staging.Written(std::max(read.pointsWritten, staged.LastIndex + 1));
  // Progress is hidden on every path after reading, before any message or question.
  host.hideProgress();
  if (read.status != TourReadStatus::Ok) {
    result.told = reportFailure(result.kind, read, prompter);
    return result;
  }
  // The person is asked only after a successful read, so a failed file never asks. Cancelling
  // leaves staging uncommitted.
  if (!host.AskToSaveChanges()) {
    result.cancelled = true;
    return result;
  }
  CommitImportedProfile(ws, staging, read.sourceCode);
  finishProfile(ws, name, read.sourceCode);
  result.imported = true;
  result.pulseCurveOff = forward.pulseOff;
  result.noTimeAxis = forward.timeAxisOff;
  // The pulse curve and time axis notices reach the host only now, after the commit.
  if (forward.pulseOff) host.pulseCurveOff();
  if (forward.timeAxisOff) host.noTimeAxis();
  return result;
}

TourImportResult ImportTourFile(Workspace& ws, const fs::path& file, const Clock& clock, Prompter& prompter,
                                TourFileHost& host) {
  // Overload that uses a local, throwaway staging area.
  ImportStaging staging;
  return ImportTourFile(ws, file, clock, prompter, host, staging);
}

TourImportResult ImportTourFile(Workspace& ws, const fs::path& file, const Clock& clock, Prompter& prompter,
                                TourFileHost& host, ImportStaging& staging) {
  // The extension decides before any content is read.
  const TourFileKind byName = TourFileKindOfName(file);
  if (byName == TourFileKind::Archive) return handOn(byName, file, host);
  if (byName == TourFileKind::ZelRawData)
    return handOn(IsZipFile(file) ? TourFileKind::XTRawData : TourFileKind::ZelRawData, file, host);
  TourImportResult told;
  std::error_code missing;
  // A FIT name leads to conversion only for a regular file. Anything else falls through to the
  // checks below, and its content is identified like any other file.
  if (byName == TourFileKind::Fit && fs::is_regular_file(file, missing))
    return importFit(ws, file, clock, prompter, host, staging);
  told.told = true;
  std::error_code ec;
  // A missing file gets a warning beep and an information message rather than the error sound.
  if (!fs::exists(file, ec)) {
    prompter.beep(MsgKind::Warning);
    prompter.message(MsgKind::Information, kImportFileMissingText, BtnOk);
    return told;
  }
  std::string bytes;
  // Directories, other non-regular files and unreadable files all get the unknown tour file
  // message.
  if (!fs::is_regular_file(file, ec) || !readWholeFile(file, bytes)) {
    showError(prompter, kUnknownTourFileText);
    return told;
  }
  return ImportTourBytes(ws, bytes, file, clock, prompter, host, staging);
}

}  // namespace alt
