/*
 * Exercises exporting a tour database to a zip archive and importing it back. ExportDatabase
 * collects each record's profile file, optionally its preview and map pictures, then the database
 * file and a signature entry. ImportDatabase checks the entry names and the database inside,
 * extracts the profiles under new dated names, rewrites the records to those names and registers
 * the database with the target store. The fixture builds a user tree with three records, two of
 * which have profile files, and writeZip crafts archives with arbitrary entry names.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include "diary/database_archive.h"
#include "diary/zip_entries.h"
#include "diary_fixtures.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::MakeRecord;
using testing::readBytes;
using testing::UserTree;
using testing::writeBytes;

// An archive with the given entries, names stored as they are (bytes taken as Latin-1).
void writeZip(const fs::path& archive, const std::vector<std::pair<std::string, std::string>>& entries) {
  fs::create_directories(archive.parent_path());
  QuaZip zip(QString::fromStdString(archive.string()));
  // Latin-1 maps each byte to one character and back, so names such as ../x.alp or sub\See.alp
  // reach the archive unchanged.
  zip.setFileNameCodec("ISO-8859-1");
  // ASSERT_TRUE here returns only from writeZip; the calling test goes on.
  ASSERT_TRUE(zip.open(QuaZip::mdCreate));
  for (const auto& [name, bytes] : entries) {
    QuaZipFile out(&zip);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(name.data(), name.size()))));
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    out.close();
  }
  zip.close();
}

Signature signature() {
  Signature s;
  // Author and region carry umlauts to check the Latin-1 bytes of the signature entry.
  s.author = "Jörg";
  s.email = "j@example.org";
  s.date = "03.07.2024";
  s.region = "Allgäu";
  s.comments = {"Drei Touren", "am See"};
  return s;
}

class ArchiveTest : public ::testing::Test {
 protected:
  // Record Weg has no profile file, and Berg's file lies as berg.ALP, so export has to find
  // profiles regardless of case. See has a preview and Berg a map.
  ArchiveTest() : store(home.folders) {
    EXPECT_TRUE(store.Create("Touren").ok);
    add(MakeRecord("See", "See.alp", 40, "01:30:00"));
    add(MakeRecord("Berg", "Berg.alp", 20, "02:00:00"));
    add(MakeRecord("Weg", "Verloren.alp", 5, "00:30:00"));  // its profile file is gone
    writeBytes(home.folders.profile / "See.alp", "profile See");
    writeBytes(home.folders.profile / "berg.ALP", "profile Berg");  // stored under another case
    writeBytes(home.folders.preview / "See.jpg", "preview See");
    writeBytes(home.folders.map / "MBerg.jpg", "map Berg");
  }
  void add(const TourRecord& r) { ASSERT_TRUE(store.Append("Touren.dat", r, FiguresOf(r), totals).ok); }

  UserTree home;
  TourDbStore store;
  TTotType totals;
};

TEST_F(ArchiveTest, AnExportReadBackHoldsWhatWasExported) {
  const fs::path archive = home.tmp / "Exporte" / "Touren.zip";
  const ArchiveResult r = ExportDatabase(store, "Touren.dat", true, signature(), archive);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.message, "Dateien hinzugefügt = 6");
  auto zip = ZipReader::Open(archive);
  ASSERT_TRUE(zip);
  std::vector<std::string> names;
  const auto entries = zip->Entries();
  ASSERT_TRUE(entries);
  for (const ZipEntryInfo& e : *entries) names.push_back(e.name);
  // Profiles come in record order, each followed by its picture, then the database, then the
  // signature. berg.ALP is stored under the record's spelling Berg.alp, and Verloren.alp is
  // skipped.
  EXPECT_EQ(names, (std::vector<std::string>{"See.alp", "See.jpg", "Berg.alp", "MBerg.jpg", "Touren.dat", "Altimara.sig"}));
  EXPECT_EQ(zip->Read("See.alp", 1000), "profile See");
  EXPECT_EQ(zip->Read("Berg.alp", 1000), "profile Berg");
  EXPECT_EQ(zip->Read("MBerg.jpg", 1000), "map Berg");
  EXPECT_EQ(zip->Read("Touren.dat", 100000), readBytes(home.db("Touren.dat")));
  // The first line joins author, email, date and region with tabs, and each comment follows on its
  // own line. Every line ends in CRLF, and ö and ä are the single Latin-1 bytes F6 and E4.
  EXPECT_EQ(zip->Read("Altimara.sig", 1000),
            "J\xF6rg\tj@example.org\t03.07.2024\tAllg\xE4u\r\nDrei Touren\r\nam See\r\n");
  const auto sig = ReadArchiveSignature(archive);
  ASSERT_TRUE(sig && sig->signature);
  EXPECT_EQ(sig->signature->region, "Allgäu");
  EXPECT_EQ(sig->signature->comments, (std::vector<std::string>{"Drei Touren", "am See"}));
  EXPECT_TRUE(sig->hasDatabase);
  EXPECT_EQ(ArchiveCountText(*sig), "6 Dateien / ");

  // Without pictures; a cancel leaves no archive behind.
  const fs::path plain = home.tmp / "Exporte" / "Plain.zip";
  // Without pictures only the two profiles, the database and the signature remain: 4.
  EXPECT_EQ(ExportDatabase(store, "Touren.dat", false, signature(), plain).files, 4);
  const fs::path cancelled = home.tmp / "Exporte" / "Cancelled.zip";
  // The callback returning true at step 2 cancels. The half-written archive is removed, leaving
  // only the two finished archives in Exporte.
  const ArchiveResult c = ExportDatabase(store, "Touren.dat", true, signature(), cancelled,
                                         [](int i, int) { return i == 2; });
  EXPECT_FALSE(c.ok);
  EXPECT_TRUE(c.cancelled);
  EXPECT_EQ(c.message, "Operation abgebrochen!");
  EXPECT_FALSE(fs::exists(cancelled));
  EXPECT_EQ(testing::entriesOf(home.tmp / "Exporte"), (std::vector<std::string>{"Plain.zip", "Touren.zip"}));
}

TEST_F(ArchiveTest, AnExportWithoutProfilesWritesNothing) {
  fs::remove(home.folders.profile / "See.alp");
  fs::remove(home.folders.profile / "berg.ALP");
  const fs::path archive = home.tmp / "Exporte" / "Touren.zip";
  const ArchiveResult r = ExportDatabase(store, "Touren.dat", true, signature(), archive);
  EXPECT_EQ(r.message, kNoProfilesToExportText);
  EXPECT_FALSE(fs::exists(archive));
  // Like the other refusals, a missing profile for ExportTour yields a message that begins with a
  // carriage return.
  EXPECT_EQ(ExportTour(store, "Nix.alp", signature(), archive).message, "\rNix.alp nicht vorhanden!");
}

TEST_F(ArchiveTest, AnImportRenamesTheProfilesAndRegistersTheDatabase) {
  const fs::path archive = home.tmp / "Touren.zip";
  ASSERT_TRUE(ExportDatabase(store, "Touren.dat", true, signature(), archive).ok);
  UserTree other("Anna");
  TourDbStore target(other.folders);
  std::string imported;
  // Importing on 3 July prefixes each name with I, the day and the month: See.alp becomes
  // I37See.alp, and the map MBerg.jpg becomes MI37Berg.jpg.
  const ArchiveResult r = ImportDatabase(target, archive, Date{2024, 7, 3}, &imported);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(imported, "Touren.dat");
  // Verloren's absent profile adds the not-all-profiles notice before the count of six extracted
  // files.
  EXPECT_EQ(r.message, std::string(kNotAllProfilesText) + "\rDateien extrahiert = 6");
  EXPECT_EQ(readBytes(other.folders.profile / "I37See.alp"), "profile See");
  EXPECT_EQ(readBytes(other.folders.profile / "I37Berg.alp"), "profile Berg");
  EXPECT_EQ(readBytes(other.folders.preview / "I37See.jpg"), "preview See");
  EXPECT_EQ(readBytes(other.folders.map / "MI37Berg.jpg"), "map Berg");
  TourDbFile f;
  ASSERT_EQ(target.Read("Touren.dat", f), TourDbReadStatus::Ok);
  ASSERT_EQ(f.RecordCount(), 3);
  EXPECT_EQ(f.Record(2).ProfileFile, "I37See.alp");
  // Records are rewritten even when their profile was absent. The header holds 3 tours and 40 + 20
  // + 5 = 65 km.
  EXPECT_EQ(f.Record(4).ProfileFile, "I37Verloren.alp");
  EXPECT_EQ(f.Header().Count, 3);
  EXPECT_EQ(f.Header().Distance, 65.0f);
  EXPECT_EQ(target.Databases().names, (std::vector<std::string>{"Touren.dat"}));
  // No scratch folder is left in the data folder.
  for (const std::string& name : testing::entriesOf(other.folders.data)) EXPECT_NE(name.rfind(".import", 0), 0u) << name;

  // The same archive again: the database exists, nothing is extracted.
  const std::string before = readBytes(other.folders.profile / "I37See.alp");
  // On 4 July the new names would start with I47; none appear, because the database already
  // exists.
  const ArchiveResult again = ImportDatabase(target, archive, Date{2024, 7, 4});
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.message,
            "\r'Touren.dat' existiert bereits. Die Tourdaten dieses Tourendatensatzes müssen manuell importiert werden");
  EXPECT_FALSE(fs::exists(other.folders.profile / "I47See.alp"));
}

TEST_F(ArchiveTest, LongImportedNamesAreCutToTheField) {
  // I3112 plus Feierabend1 plus .alp is 5 + 11 + 4 = 20 characters, so the name is cut to fit. Day
  // and month are not zero-padded (I51 for 5 January).
  EXPECT_EQ(ImportedProfileName("Feierabend1234.alp", Date{2024, 12, 31}), "I3112Feierabend1.alp");
  EXPECT_EQ(ImportedProfileName("See.alp", Date{2024, 1, 5}), "I51See.alp");
  EXPECT_EQ(ImportedProfileName("Feierabendrunde.alp", Date{2024, 12, 31}).size(), 20u);
}

TEST_F(ArchiveTest, HostileOrUnfitArchivesAreRefusedAndWriteNothing) {
  const std::string db = readBytes(home.db("Touren.dat"));
  // Each case pairs crafted entries with the exact message expected. The cases cover names with
  // .., a leading slash or a backslash; no database; a 27-letter or spaced database name; a name
  // already registered; no profile that a record names; and an unreadable database.
  const std::pair<std::vector<std::pair<std::string, std::string>>, std::string> cases[] = {
      {{{"../x.alp", "x"}, {"Neu.dat", db}}, "\rDas Zip-Archiv enthält einen unzulässigen Dateinamen: ../x.alp"},
      {{{"/abs.alp", "x"}, {"Neu.dat", db}}, "\rDas Zip-Archiv enthält einen unzulässigen Dateinamen: /abs.alp"},
      {{{"sub\\See.alp", "x"}, {"Neu.dat", db}}, "\rDas Zip-Archiv enthält einen unzulässigen Dateinamen: sub\\See.alp"},
      {{{"See.alp", "x"}}, kSingleExportText},
      {{{"See.alp", "x"}, {std::string(27, 'a') + ".dat", db}},
       "\rDer Name der Datensatzdatei im Archiv ist nicht zulässig: " + std::string(27, 'a') + ".dat"},
      {{{"See.alp", "x"}, {"a b.dat", db}}, "\rDer Name der Datensatzdatei im Archiv ist nicht zulässig: a b.dat"},
      {{{"See.alp", "x"}, {"Touren.dat", db}},
       "\r'Touren.dat' existiert bereits. Die Tourdaten dieses Tourendatensatzes müssen manuell importiert werden"},
      {{{"Other.alp", "x"}, {"Neu.dat", db}}, kNoProfilesInArchiveText},
      {{{"See.alp", "x"}, {"Neu.dat", "DKP1"}}, kCorruptArchiveText},
  };
  // Every refusal must leave the profile folder, the database list and the data folder as they
  // were.
  for (const auto& [entries, message] : cases) {
    const fs::path archive = home.tmp / "in" / "bad.zip";
    writeZip(archive, entries);
    const auto before = testing::entriesOf(home.folders.profile);
    const ArchiveResult r = ImportDatabase(store, archive, Date{2024, 7, 3});
    EXPECT_FALSE(r.ok) << message;
    EXPECT_EQ(r.message, message);
    EXPECT_EQ(testing::entriesOf(home.folders.profile), before) << message;
    EXPECT_EQ(store.Databases().names, (std::vector<std::string>{"Touren.dat"}));
    EXPECT_FALSE(fs::exists(home.folders.data / "Neu.dat"));
  }
  // No file was written outside the user's folders through the crafted names.
  EXPECT_FALSE(fs::exists(home.folders.base / "x.alp"));
  EXPECT_FALSE(fs::exists(home.tmp / "x.alp"));
  EXPECT_FALSE(fs::exists(fs::path("/abs.alp")));

  const fs::path empty = home.tmp / "in" / "empty.zip";
  writeZip(empty, {});
  // An archive without entries gets the empty message, and a file that is not a zip gets the
  // corrupt message.
  EXPECT_EQ(ImportDatabase(store, empty, Date{2024, 7, 3}).message, kEmptyArchiveText);
  writeBytes(home.tmp / "in" / "nozip.zip", "not an archive");
  EXPECT_EQ(ImportDatabase(store, home.tmp / "in" / "nozip.zip", Date{2024, 7, 3}).message, kCorruptArchiveText);
}

TEST(Signature, FieldsAreRequiredAndReadBack) {
  Signature s = signature();
  // Complete needs every field filled, and a comment list holding one empty line counts as
  // missing.
  EXPECT_TRUE(s.Complete());
  s.comments = {""};
  EXPECT_FALSE(s.Complete());
  s = signature();
  s.region.clear();
  EXPECT_FALSE(s.Complete());
  // ParseSignature reads back what SignatureText writes, and text without tabs leaves the email
  // empty.
  const Signature back = ParseSignature(SignatureText(signature()));
  EXPECT_EQ(back.author, "Jörg");
  EXPECT_EQ(back.email, "j@example.org");
  EXPECT_EQ(back.comments.size(), 2u);
  EXPECT_EQ(ParseSignature("nur ein Feld").email, "");
}

}  // namespace
}  // namespace alt
