/*
 * Tests tour archives, ZIP files holding XT tour entries: which entry names count as tours,
 * listing and converting single entries by exact name, and refusing damaged, oversized or missing
 * entries with distinct results. XTArchiveFiles builds one archive mixing good tours with every
 * entry that must be skipped; XTArchiveBuilding writes downloaded files into a temp folder and
 * packs them. Building keeps the previous archive and its permissions when it fails, and a
 * download folder is deleted only after its archive is in place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "shell/settings_test_support.h"
#include "xt_test_support.h"
#include "xt_tours.h"
#include "xtimport/xt_archive.h"
#include "xtimport/xt_conversion.h"
#include "xtimport/xt_tour_list.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::readText;
using testing::TempDir;
using testing::WriteZip;
using testing::writeText;
using testing::ZipEntries;

// A tour name is a bare file name ending in .dat in any case: no folder, no "..", no backslash and
// no control character.
TEST(XTArchive, TourEntryNames) {
  struct Case {
    const char* name;
    bool tour;
  } cases[] = {
      {"XT2007_ 70605_001.dat", true}, {"a.DAT", true},      {"b.Dat", true},      {".dat", true},
      {"x.txt", false},                {"x.dat.txt", false}, {"dat", false},       {"", false},
      {"../x.dat", false},             {"/abs.dat", false},  {"sub/c.dat", false}, {"..\\y.dat", false},
      {"a\tb.dat", false},             {"..", false},        {"x.da", false},      {"x\x7F.dat", false},
  };
  // The failing name is printed with each mismatch.
  for (const Case& c : cases) EXPECT_EQ(IsXTTourEntryName(c.name), c.tour) << c.name;
}

class XTArchiveFiles : public ::testing::Test {
 protected:
  fs::path path(const std::string& name) const { return dir_.path() / name; }
  // A well-formed tour file built from the shared ordinary tour.
  std::string ordinary() const { return BuildXTTourFile(testing::OrdinaryTour()); }

  // Good tours among every kind of entry that must not be listed.
  ZipEntries mixed() const {
    std::string dup = ordinary();
    dup[3] = 0x70;  // another start day: a second "b.dat" must not be taken
    // Only the first "b.dat" and "a.DAT" should ever be listed; "big.dat" exceeds the entry limit
    // by the whole padding.
    return {
        {"b.dat", ordinary()},
        {"../x.dat", ordinary()},
        {"/abs.dat", ordinary()},
        {"sub/c.dat", ordinary()},
        {"..\\y.dat", ordinary()},
        {"a\tb.dat", ordinary()},
        {"x.txt", ordinary()},
        {"sub/", ""},
        {"a.DAT", testing::OddTourBytes()},
        {"b.dat", dup},
        {"bad.dat", "XT"},
        {"empty.dat", ""},
        {"big.dat", ordinary() + std::string(kXTEntryLimit, '\xFF')},
    };
  }

  TempDir dir_;
};

// The fixtures depend on the ZIP library writing names exactly as given.
TEST_F(XTArchiveFiles, HostileNamesAreStoredAsGiven) {
  // Walk visits entries in stored order, with names as written and sizes of the unpacked data.
  const ZipEntries entries = mixed();
  ASSERT_TRUE(WriteZip(path("Connect.daz"), entries));
  auto archive = XTArchive::Open(path("Connect.daz"));
  ASSERT_TRUE(archive);
  std::size_t i = 0;
  EXPECT_TRUE(archive->Walk([&](const XTArchiveEntry& e) {
    EXPECT_LT(i, entries.size());
    if (i < entries.size()) {
      EXPECT_EQ(e.name, entries[i].first);
      EXPECT_EQ(e.size, entries[i].second.size());
    }
    ++i;
    // Returning true lets the walk go on to the next entry.
    return true;
  }));
  EXPECT_EQ(i, entries.size());
}

TEST_F(XTArchiveFiles, ListHasTheTourFilesInArchiveOrderOnly) {
  ASSERT_TRUE(WriteZip(path("Connect.daz"), mixed()));
  const XTTourList list = ListXTTourFile(path("Connect.daz"));
  EXPECT_EQ(list.result, kXTDone);
  // The duplicate "b.dat", the bad and empty entries and the oversized one are all missing from
  // the list, and the hostile names too.
  EXPECT_EQ(list.text, std::string("b.dat\t") + testing::kOrdinaryListLine + "a.DAT\t" + testing::kOddListLine);
  // Nothing was extracted beside the archive.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);

  // The same bytes opened from memory give the same list as the file.
  const std::string bytes = readText(path("Connect.daz"));
  auto inMemory = XTArchive::OpenMemory(bytes);
  ASSERT_TRUE(inMemory);
  EXPECT_EQ(ListXTTours(*inMemory).text, list.text);
}

TEST_F(XTArchiveFiles, ArchivesWithoutTours) {
  // A missing file, a folder and a file that is no ZIP all count as a missing archive.
  EXPECT_EQ(ListXTTourFile(path("none.daz")).result, kXTArchiveMissing);
  EXPECT_EQ(ListXTTourFile(dir_.path()).result, kXTArchiveMissing);
  writeText(path("text.daz"), "no archive at all");
  EXPECT_EQ(ListXTTourFile(path("text.daz")).result, kXTArchiveMissing);
  ASSERT_TRUE(WriteZip(path("notes.daz"), {{"x.txt", "notes"}, {"sub/", ""}}));
  const XTTourList notes = ListXTTourFile(path("notes.daz"));
  // An archive without tours is read fine and lists nothing.
  EXPECT_EQ(notes.result, kXTDone);
  EXPECT_EQ(notes.text, "");
  // The ZIP library does not open an archive without entries; no list either way.
  ASSERT_TRUE(WriteZip(path("empty.daz"), {}));
  EXPECT_EQ(ListXTTourFile(path("empty.daz")).text, "");
  // Cut in half, the directory is gone.
  ASSERT_TRUE(WriteZip(path("whole.daz"), mixed()));
  const std::string whole = readText(path("whole.daz"));
  // Keeps only the first half of the bytes, so the central directory at the end is gone.
  writeText(path("cut.daz"), whole.substr(0, whole.size() / 2));
  const XTTourList cut = ListXTTourFile(path("cut.daz"));
  EXPECT_EQ(cut.result, kXTArchiveMissing);
  EXPECT_EQ(cut.text, "");
}

TEST_F(XTArchiveFiles, EntryConversion) {
  ASSERT_TRUE(WriteZip(path("Connect.daz"), mixed()));
  struct Case {
    const char* entry;
    int result;
    std::string text;
  } cases[] = {
      {"b.dat", kXTDone, testing::kOrdinaryExport},  // the first of two entries of that name
      {"a.DAT", kXTDone, testing::kOddExport},
      {"bad.dat", kXTHeaderUndecodable, "XTFile\r\n4\r\n"},
      {"empty.dat", kXTHeaderUndecodable, "XTFile\r\n4\r\n"},
      {"big.dat", kXTEntryUnreadable, ""},
      {"../x.dat", kXTEntryMissing, ""},
      {"/abs.dat", kXTEntryMissing, ""},
      {"sub/c.dat", kXTEntryMissing, ""},
      {"x.txt", kXTEntryMissing, ""},
      {"A.dat", kXTEntryMissing, ""},
      {"", kXTEntryMissing, ""},
  };
  for (const Case& c : cases) {
    // Entries are found by exact name: "A.dat" does not find "a.DAT".
    const XTTextExport x = ConvertXTArchiveEntry(path("Connect.daz"), c.entry);
    EXPECT_EQ(x.result, c.result) << c.entry;
    EXPECT_EQ(x.text, c.text) << c.entry;
  }
  // A missing archive is reported before any entry is looked up.
  EXPECT_EQ(ConvertXTArchiveEntry(path("none.daz"), "b.dat").result, kXTArchiveMissing);
}

TEST_F(XTArchiveFiles, ListStopsAtWhatAComputerCanHold) {
  ZipEntries entries;
  // Two more tours than a computer can hold.
  for (int i = 0; i < kXTMaxTours + 2; ++i) entries.emplace_back(std::to_string(i) + ".dat", ordinary());
  ASSERT_TRUE(WriteZip(path("many.daz"), entries, true));
  const std::string text = ListXTTourFile(path("many.daz")).text;
  // The list stops after kXTMaxTours lines.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kXTMaxTours);
  const std::string last = std::to_string(kXTMaxTours - 1) + ".dat\t";
  // Lines end in "\r\n"; searching back from before the final line end finds the start of the last
  // line, which must be the last tour a computer can hold.
  EXPECT_EQ(text.substr(text.rfind("\r\n", text.size() - 3) + 2, last.size()), last);
}

// Names are Windows-1252 bytes: taken as stored, or turned from UTF-8 when the entry says so.
TEST_F(XTArchiveFiles, NamesBecomeWindows1252) {
  {
    // Writes the entry name as UTF-8 with the ZIP UTF-8 flag set.
    QuaZip zip(QString::fromStdString(path("utf8.daz").string()));
    zip.setUtf8Enabled(true);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    QuaZipFile out(&zip);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromUtf8("Tour \u00e4\u20ac.dat"))));
    const std::string tour = ordinary();
    out.write(tour.data(), static_cast<qint64>(tour.size()));
    out.close();
    zip.close();
  }
  // The same name as raw Windows-1252 bytes, with no flag.
  ASSERT_TRUE(WriteZip(path("bytes.daz"), {{"Tour \xE4\x80.dat", ordinary()}}));
  for (const char* archive : {"utf8.daz", "bytes.daz"}) {
    // Both archives give the name as Windows-1252 bytes, ä as E4 and € as 80.
    EXPECT_EQ(ListXTTourFile(path(archive)).text, std::string("Tour \xE4\x80.dat\t") + testing::kOrdinaryListLine)
        << archive;
    EXPECT_EQ(ConvertXTArchiveEntry(path(archive), "Tour \xE4\x80.dat").text, testing::kOrdinaryExport) << archive;
  }
  // On disk the export's name is UTF-8 like every other file name.
  EXPECT_EQ(XTEntryExportName("Tour \xE4\x80.dat").string(), "Tour \u00e4\u20ac.txt");
}

// A damaged entry is refused whole, never half converted.
TEST_F(XTArchiveFiles, DamagedEntryIsUnreadable) {
  // An entry long enough that a byte a few positions into its packed data lies inside compressed
  // content.
  const std::string tour = ordinary() + ordinary().substr(26) + ordinary().substr(26);
  ASSERT_TRUE(WriteZip(path("good.daz"), {{"b.dat", tour}, {"a.dat", tour}}));
  std::string bytes = readText(path("good.daz"));
  // Inside the packed data of the first entry, behind its local header, name and extra field.
  const auto word = [&](std::size_t at) {
    // Reads a little-endian 16-bit word from the archive bytes.
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  // A ZIP local header is 30 bytes, with the name length at offset 26 and the extra field length
  // at 28; four bytes past them the packed data is flipped.
  bytes[30 + word(26) + word(28) + 4] ^= 0x55;
  writeText(path("bad.daz"), bytes);
  EXPECT_EQ(ConvertXTArchiveEntry(path("bad.daz"), "b.dat").result, kXTEntryUnreadable);
  // The second entry is untouched and converts fully.
  EXPECT_EQ(ConvertXTArchiveEntry(path("bad.daz"), "a.dat").result, kXTDone);
  // The damaged entry drops out of the list, so it starts with "a.dat".
  EXPECT_EQ(ListXTTourFile(path("bad.daz")).text.rfind("a.dat\t", 0), 0u);
}

class XTArchiveBuilding : public ::testing::Test {
 protected:
  fs::path path(const std::string& name) const { return dir_.path() / name; }
  // Writes a file into the download folder and returns its path.
  fs::path tourFile(const std::string& name, const std::string& bytes) {
    writeText(path("download") / name, bytes);
    return path("download") / name;
  }
  // Sorted names of everything in the temp folder, to check no stray files are left.
  std::vector<std::string> folderNames() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir dir_;
};

TEST_F(XTArchiveBuilding, PacksFilesWithoutTheirFolders) {
  const fs::path a = tourFile("XT2007_ 70605_002.dat", testing::OddTourBytes());
  const fs::path b = tourFile("XT2007_ 70605_001.dat", BuildXTTourFile(testing::OrdinaryTour()));
  // Entries keep the order of the given files and only their file names.
  const XTArchiveBuild r = BuildXTArchive(path("Connect.daz"), {a, b});
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.entries, 2);
  EXPECT_EQ(ListXTTourFile(path("Connect.daz")).text, std::string("XT2007_ 70605_002.dat\t") + testing::kOddListLine +
                                                          "XT2007_ 70605_001.dat\t" + testing::kOrdinaryListLine);
  EXPECT_TRUE(fs::exists(a));  // building alone deletes nothing
  // Nothing but the archive and the download folder: no temporary file remains.
  EXPECT_EQ(folderNames(), (std::vector<std::string>{"Connect.daz", "download"}));
}

TEST_F(XTArchiveBuilding, FailureKeepsThePreviousArchive) {
  const fs::path good = tourFile("a.dat", BuildXTTourFile(testing::OrdinaryTour()));
  writeText(path("Connect.daz"), "the previous archive");
  ::chmod(path("Connect.daz").c_str(), 0640);
  struct Case {
    const char* what;
    std::vector<fs::path> files;
    fs::path archive;
  } cases[] = {
      {"missing file", {good, path("download") / "gone.dat"}, path("Connect.daz")},
      {"two files of one name", {good, path("other/a.dat")}, path("Connect.daz")},
      {"no files", {}, path("Connect.daz")},
      {"a folder as file", {good, path("download")}, path("Connect.daz")},
      {"no target folder", {good}, path("missing/Connect.daz")},
  };
  // Written after the cases exist; it shares its file name "a.dat" with the good file.
  writeText(path("other/a.dat"), "x");
  for (const Case& c : cases) {
    const XTArchiveBuild r = BuildXTArchive(c.archive, c.files);
    // Every case fails with a message.
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_FALSE(r.message.empty()) << c.what;
    // The previous archive is untouched and no temporary file is left behind.
    EXPECT_EQ(readText(path("Connect.daz")), "the previous archive") << c.what;
    EXPECT_EQ(folderNames(), (std::vector<std::string>{"Connect.daz", "download", "other"})) << c.what;
  }
  // Replacing it keeps its permissions.
  ASSERT_TRUE(BuildXTArchive(path("Connect.daz"), {good}).ok);
  struct stat st {};
  ASSERT_EQ(::stat(path("Connect.daz").c_str(), &st), 0);
  // The new archive has the old file's mode.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(ListXTTourFile(path("Connect.daz")).text, std::string("a.dat\t") + testing::kOrdinaryListLine);
}

TEST_F(XTArchiveBuilding, PackingTheDownloadFolderDeletesItOnlyOnceTheArchiveIsInPlace) {
  tourFile("XT2007_ 70605_002.dat", testing::OddTourBytes());
  tourFile("XT2007_ 70605_001.DAT", BuildXTTourFile(testing::OrdinaryTour()));
  // A failed build leaves every downloaded file where it was.
  XTArchiveBuild r = PackXTDownloadFolder(path("download"), path("missing/Connect.daz"));
  EXPECT_FALSE(r.ok);
  // Both downloaded files are still there.
  EXPECT_EQ(std::distance(fs::directory_iterator(path("download")), fs::directory_iterator()), 2);

  r = PackXTDownloadFolder(path("download"), path("Connect.daz"));
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.warning, "");
  // 001 is listed before 002, though 002 was written first.
  EXPECT_EQ(ListXTTourFile(path("Connect.daz")).text, std::string("XT2007_ 70605_001.DAT\t") +
                                                          testing::kOrdinaryListLine + "XT2007_ 70605_002.dat\t" +
                                                          testing::kOddListLine);
  // After success the download folder is gone entirely.
  EXPECT_FALSE(fs::exists(path("download")));
}

TEST_F(XTArchiveBuilding, FilesThatWereNotPackedStay) {
  tourFile("a.dat", BuildXTTourFile(testing::OrdinaryTour()));
  tourFile("notes.txt", "mine");
  const XTArchiveBuild r = PackXTDownloadFolder(path("download"), path("Connect.daz"));
  ASSERT_TRUE(r.ok) << r.message;
  // The tour was packed and deleted, but the folder still holds notes.txt, so packing succeeds
  // with a warning.
  EXPECT_EQ(r.warning, "Can't delete " + path("download").string());
  EXPECT_FALSE(fs::exists(path("download/a.dat")));
  EXPECT_EQ(readText(path("download/notes.txt")), "mine");
  // An empty download replaces nothing.
  fs::remove(path("download/notes.txt"));
  // A folder without tours fails and builds nothing.
  EXPECT_FALSE(PackXTDownloadFolder(path("download"), path("Connect.daz")).ok);
  // The archive from the earlier pack is still in place.
  EXPECT_EQ(ListXTTourFile(path("Connect.daz")).text, std::string("a.dat\t") + testing::kOrdinaryListLine);
}

}  // namespace
}  // namespace alt
