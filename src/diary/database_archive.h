#pragma once
// Exchanging whole tour databases as ZIP archives: the export with its profiles, pictures and
// signature, the import with its renamed profiles, and the signature view. Every name that
// comes out of an archive passes the plain-file-name check before it becomes part of a path;
// an archive with any other name is refused before anything is extracted. Extraction goes into a
// private temporary folder that is removed at the end.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "diary/tour_database.h"
#include "platform/number_format.h"

namespace alt {

inline constexpr char kSignatureFile[] = "Altimara.sig";
inline constexpr char kSignaturePicture[] = "VelmoPic.jpg";
inline constexpr char kNoProfilesToExportText[] =
    "Achtung: Es konnten keine ALP-Dateien gefunden werden!\r\rWomöglich müssen Sie den ALP-Pfad im "
    "Einstellungsmenü anpassen!";
inline constexpr char kEmptyArchiveText[] = "\rZip-Datei enthält keine Einträge";
inline constexpr char kSingleExportText[] =
    "Einzelexporte können nicht importiert werten, sondern müssen manuell eingelesen werden!";
inline constexpr char kCorruptArchiveText[] = "Zip-Archiv korrupt!";
inline constexpr char kNoProfilesInArchiveText[] = "\rArchiv enthält keine ALP-Dateien!";
inline constexpr char kNotAllProfilesText[] = "\rEs konnten nicht alle ALP-Dateien extrahiert werden!";
inline constexpr char kNoSignatureText[] = "    Signatur nicht vorhanden    ";
inline constexpr char kSignatureFieldsMissingText[] = "Sämtliche Eingabefelder müssen mit einem Text hinterlegt sein";

struct Signature {
  std::string author, email, date, region;  // UTF-8
  std::vector<std::string> comments;
  std::filesystem::path picture;            // optional, becomes "VelmoPic.jpg"

  // All text fields and at least one comment line are required.
  bool Complete() const;
};

// "Altimara.sig": author, e-mail, date and region separated by tabs, then the comment lines;
// Windows-1252, CR LF.
std::string SignatureText(const Signature& signature);
Signature ParseSignature(std::string_view bytes);

struct ArchiveResult {
  bool ok = false;
  std::string message;   // what to show (an error, or the count on success)
  int files = 0;
  bool cancelled = false;
};

// Called before each file is packed; true cancels.
using ArchiveCancel = std::function<bool(int index, int count)>;

// Exports a database: every record's profile file that exists, with `withPictures` their preview
// and map pictures, the database file and the signature. Success says "Dateien hinzugefügt = " + n.
ArchiveResult ExportDatabase(const TourDbStore& store, const std::string& database, bool withPictures,
                             const Signature& signature, const std::filesystem::path& archive,
                             const ArchiveCancel& cancel = {});

// Exports one tour: its profile file, its preview and map pictures and the signature.
ArchiveResult ExportTour(const TourDbStore& store, const std::string& profileFile, const Signature& signature,
                         const std::filesystem::path& archive, const ArchiveCancel& cancel = {});

// Imports a database archive: refuses archives without a database, with a name that exists or
// is not a valid database name, or with entries that are no plain file names; renames each
// profile "I" + day + month of `today` + its name and moves it into the profile folder; adds the
// database to the list. `database` gets the new file name.
ArchiveResult ImportDatabase(TourDbStore& store, const std::filesystem::path& archive, const Date& today,
                             std::string* database = nullptr);

// The profile name an imported record gets.
std::string ImportedProfileName(const std::string& profileFile, const Date& today);

struct ArchiveSignature {
  int entries = 0;
  std::uint64_t totalBytes = 0;
  bool hasDatabase = false;
  std::optional<Signature> signature;   // nullopt: "Signatur nicht vorhanden"
  std::string picture;                  // bytes of "VelmoPic.jpg", or of the first map picture
};
// Reads what the signature view shows, without extracting a file. nullopt for an archive that
// cannot be opened.
std::optional<ArchiveSignature> ReadArchiveSignature(const std::filesystem::path& archive);
// "12 Dateien / " and "Gesamtgröße: 1.234 Kb".
std::string ArchiveCountText(const ArchiveSignature& s);
std::string ArchiveSizeText(const ArchiveSignature& s);

}  // namespace alt
