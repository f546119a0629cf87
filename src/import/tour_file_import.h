#pragma once
// ImportTourFile: a tour file chosen for import, told apart by its extension and then by its first
// line, read by its reader into a staging profile, and only then made the current profile.
//
//   ".zip"            the archive viewer
//   ".dat", ".daz"    the XT raw-data window (a ZIP archive) or the ZEL raw-data window
//   otherwise, by the first line:
//     contains "MORVIDANE"            Morvidane tour file
//     begins "Zeit:" / "Fahrzeit:"    the program's own text export
//     begins "XTFile"                 XT text export
//     contains "BrixomantDatas"       a profile file: the main window's load
//     a "<gpx" / "<TrainingCenterDatabase" root near the top: GPX or TCX track
//   ".fit"            converted to GPX by gpsbabel, then read as GPX
//
// Refusals and failures are told through the Prompter in the program's words; the current profile
// is then left exactly as it was.
#include <filesystem>
#include <string_view>

#include "import/import_staging.h"
#include "import/tour_read_result.h"
#include "model/workspace.h"
#include "platform/clock.h"
#include "platform/process_runner.h"
#include "platform/prompter.h"

namespace alt {

enum class TourFileKind {
  Archive, XTRawData, ZelRawData, Morvidane, TextExport, XTTextExport, ProfileFile, Unknown, Gpx, Tcx, Fit
};

// The kind the extension alone decides: Archive, or ZelRawData for either raw-data extension (the
// import then tells XT raw data by its ZIP signature); Unknown when the content decides.
TourFileKind TourFileKindOfName(const std::filesystem::path& name);
// The kind of a file that is neither an archive nor raw data, by its first line.
TourFileKind TourFileKindOfContent(std::string_view bytes);

// What the import hands to other windows, and what the caller hears while a reader runs.
class TourFileHost : public IDecodeHost {
 public:
  virtual void ShowArchive(const std::filesystem::path& file) = 0;
  virtual void ShowXTRawData(const std::filesystem::path& file) = 0;
  virtual void ShowZelRawData(const std::filesystem::path& file) = 0;
  // A profile file given to the import: the main window's load. True when it loaded.
  virtual bool LoadProfileFile(const std::filesystem::path& file) = 0;
  // The save-changes question before the current profile is replaced; false stops the import.
  virtual bool AskToSaveChanges() = 0;
  // Outside programs (gpsbabel for FIT files); by default the real ones.
  virtual ProcessRunner& Processes();
};

struct TourImportResult {
  TourFileKind kind = TourFileKind::Unknown;
  bool imported = false;   // a profile was produced: the current profile is the imported tour
  bool cancelled = false;  // the save-changes question was cancelled; nothing changed
  bool told = false;       // a refusal or failure was told through the Prompter
  bool pulseCurveOff = false;  // the imported tour has no heart rate
  bool noTimeAxis = false;     // it has no moving time
};

TourImportResult ImportTourFile(Workspace& ws, const std::filesystem::path& file, const Clock& clock,
                                Prompter& prompter, TourFileHost& host);
// With a staging profile the caller keeps from one import to the next (the main window keeps one):
// after an import it holds the former current profile, and the next import reuses it instead of
// making a 25001-slot profile of its own.
TourImportResult ImportTourFile(Workspace& ws, const std::filesystem::path& file, const Clock& clock,
                                Prompter& prompter, TourFileHost& host, ImportStaging& staging);

// The same for a file's bytes already read; `name` stands for the file.
TourImportResult ImportTourBytes(Workspace& ws, std::string_view bytes, const std::filesystem::path& name,
                                 const Clock& clock, Prompter& prompter, TourFileHost& host, ImportStaging& staging);

}  // namespace alt
