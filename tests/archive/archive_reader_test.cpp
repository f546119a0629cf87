// The archive viewer's reading of ZIP archives: listing rows, member name checks and extraction
// that never writes outside its folder.
#include <gtest/gtest.h>

#include "archive/archive_reader.h"
#include "archive/archive_rows.h"
#include "archive/zip_fixture.h"
#include "model/user_store_fixtures.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::FixtureMember;
using testing::MakeZip;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Every field is fixed except the day, so row date texts are predictable and the day alone can
// order rows.
ArchiveMember member(const std::string& name, std::uint64_t packed, std::uint64_t size, int day = 1) {
  ArchiveMember m;
  m.name = name;
  m.compressed = packed;
  m.uncompressed = size;
  m.year = 2024;
  m.month = 3;
  m.day = day;
  m.hour = 9;
  m.minute = 5;
  return m;
}

TEST(ArchiveRows, ProfilesOnlyListsAlpMembersAndAllMembersAddsTotals) {
  const std::vector<ArchiveMember> members = {member("Tour.alp", 100, 400), member("liesmich.txt", 50, 50),
                                              member("Bild.jpg", 10, 20), member("leer.ALP", 0, 0)};
  // With false, only members ending in .alp (in any case) are kept, in the order given.
  const ArchiveGrid profiles = BuildArchiveGrid(members, false);
  ASSERT_EQ(profiles.rows.size(), 2u);
  EXPECT_EQ(profiles.rows[0].name, "Tour.alp");
  // The ratio is the saving: 1 - 100/400 = 75 %, written with a trailing space.
  EXPECT_EQ(profiles.rows[0].ratio, "75% ");
  EXPECT_EQ(profiles.rows[0].date, "01.03.2024  09:05");
  EXPECT_EQ(profiles.rows[1].name, "leer.ALP");
  // An empty member gives 0 % instead of dividing by zero.
  EXPECT_EQ(profiles.rows[1].ratio, "0% ");

  const ArchiveGrid all = BuildArchiveGrid(members, true);
  // With true, all four members are listed plus one totals row.
  ASSERT_EQ(all.rows.size(), 5u);
  const ArchiveRow& total = all.rows.back();
  EXPECT_TRUE(total.totals);
  EXPECT_EQ(total.name, "Total: 4");
  // Packed total is 100 + 50 + 10 + 0 = 160 and unpacked is 400 + 50 + 20 + 0 = 470; the totals
  // row leaves the date empty.
  EXPECT_EQ(total.compressed, "160");
  EXPECT_EQ(total.uncompressed, "470");
  EXPECT_EQ(total.ratio, "66% ");  // 1 - 160/470 = 65.96 %
  EXPECT_EQ(total.date, "");
  // Switching back and forth builds the same grid from the same members.
  EXPECT_EQ(BuildArchiveGrid(members, true).rows.back().name, total.name);
}

TEST(ArchiveRows, RatioRoundsHalvesToEvenAndMayBeNegative) {
  struct Case {
    std::uint64_t packed, size;
    const char* text;
  } cases[] = {{100, 400, "75% "}, {0, 0, "0% "}, {5, 200, "98% "},  // 97.5 -> 98
               {7, 200, "96% "},                                    // 96.5 -> 96
               {120, 100, "-20% "}, {0, 10, "100% "}};
  // Growth shows as a negative saving (120 from 100 is -20 %), and 0 packed from 10 gives 100 %.
  for (const Case& c : cases) EXPECT_EQ(RatioText(c.packed, c.size), c.text) << c.packed << "/" << c.size;
}

TEST(ArchiveRows, SortingKeepsTheTotalsRowLast) {
  ArchiveGrid grid = BuildArchiveGrid({member("b.alp", 900, 1000, 3), member("a.alp", 20, 30, 9),
                                       member("c.alp", 5, 100000, 1)},
                                      true);
  // Descending by unpacked size: 100000, 1000, 30 gives c, b, a. Compared as text, "30" would come
  // before "100000".
  SortArchiveGrid(grid, ArchiveColumn::Uncompressed, false);
  ASSERT_EQ(grid.rows.size(), 4u);
  EXPECT_EQ(grid.rows[0].name, "c.alp");  // numerically, not as text
  EXPECT_EQ(grid.rows[2].name, "a.alp");
  EXPECT_TRUE(grid.rows[3].totals);
  // Ascending by date: days 1, 3, 9 give c, b, a. In both directions the totals row stays last.
  SortArchiveGrid(grid, ArchiveColumn::Date, true);
  EXPECT_EQ(grid.rows[0].name, "c.alp");
  EXPECT_EQ(grid.rows[2].name, "a.alp");
  EXPECT_TRUE(grid.rows[3].totals);
}

TEST(ArchiveRows, OnlyFourExtensionsLoadInAnyCase) {
  for (const char* name : {"a.alp", "B.ALP", "x.Tur", "y.hrm", "z.TXT", "dir/t.alp"}) {
    // The loadable extensions are .alp, .tur, .hrm and .txt in any case, and a folder in the name
    // does not matter.
    EXPECT_TRUE(IsLoadableMember(name)) << name;
  }
  // Only the last extension counts, a bare "alp" has none, and a trailing space breaks the match.
  for (const char* name : {"a.alp.jpg", "a.dat", "alp", "a.txt ", "M1.jpg"}) EXPECT_FALSE(IsLoadableMember(name)) << name;
}

TEST(ArchiveMemberNames, OnlyRelativePlainComponentsPass) {
  struct Case {
    const char* name;
    const char* file;  // "" when refused
  } cases[] = {{"Tour.alp", "Tour.alp"}, {"sub/Tour.alp", "Tour.alp"}, {"../Tour.alp", ""},
               {"sub/../../Tour.alp", ""}, {"/etc/Tour.alp", ""}, {"C:Tour.alp", ""},
               {"sub\\Tour.alp", ""}, {"sub/", ""}, {"", ""}, {"./Tour.alp", ""}, {"a\nb.alp", ""},
               {"..Tour.alp", "..Tour.alp"}};
  // A file name comes out only when every component is plain. Parent steps, absolute or
  // drive-prefixed names, backslashes, a trailing slash, an empty name, a dot component and a
  // control character all give empty. A name that merely starts with two dots passes.
  for (const Case& c : cases) {
    EXPECT_EQ(MemberFileName(c.name), c.file) << c.name;
    // CheckMemberName must agree: it is true exactly when MemberFileName returns a name.
    EXPECT_EQ(CheckMemberName(c.name), *c.file != '\0') << c.name;
  }
}

class ArchiveFileTest : public ::testing::Test {
 protected:
  fs::path archive() const { return tmp / "tours.zip"; }
  // Nothing creates temp up front, so the refusal test can check that a refused extraction made no
  // folders.
  fs::path temp() const { return tmp / "base" / "temp"; }
  TempFolder tmp;
};

TEST_F(ArchiveFileTest, ListsMembersWithTheirSizesAndDates) {
  const std::string profile(400, 'x');
  // The third field chooses packing. The 400 repeated bytes pack below 100, while the stored text
  // keeps compressed equal to its size of 3.
  ASSERT_TRUE(MakeZip(archive(), {{"Tour.alp", profile, true}, {"Notiz.txt", "abc", false}, {"leer.alp", "", false}}));
  const ArchiveListing listing = ReadArchiveListing(archive());
  ASSERT_TRUE(listing.ok) << listing.error;
  ASSERT_EQ(listing.members.size(), 3u);
  EXPECT_EQ(listing.members[0].uncompressed, 400u);
  EXPECT_LT(listing.members[0].compressed, 100u);
  EXPECT_EQ(listing.members[1].compressed, 3u);
  EXPECT_EQ(MemberDateText(listing.members[1]), "17.05.2024  14:03");
  EXPECT_EQ(listing.members[2].uncompressed, 0u);
}

TEST_F(ArchiveFileTest, ExtractionWritesTheBytesUnchangedIntoTheFolder) {
  std::string bytes;
  // Since 37 is odd, the bytes cycle through all 256 values, so any text-mode or encoding change
  // would show.
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 37) & 0xFF);
  ASSERT_TRUE(MakeZip(archive(), {{"alt/Tour 1.alp", bytes, true}, {"leer.alp", "", true}}));
  const ExtractResult r = ExtractMember(archive(), 0, temp());
  ASSERT_TRUE(r.ok) << r.error;
  // The folder part of the member name is dropped, and the file lands directly in temp.
  EXPECT_EQ(r.file, temp() / "Tour 1.alp");
  EXPECT_EQ(readBytes(r.file), bytes);
  const ExtractResult empty = ExtractMember(archive(), 1, temp());
  ASSERT_TRUE(empty.ok) << empty.error;
  // A zero-length member still yields an empty file.
  EXPECT_EQ(fs::file_size(empty.file), 0u);
}

TEST_F(ArchiveFileTest, HostileNamesAreRefusedAndNothingIsWritten) {
  ASSERT_TRUE(MakeZip(archive(), {{"../boese.alp", "x", true}, {"/tmp/absolut.alp", "y", true},
                                  {"a\\..\\b.alp", "z", true}}));
  const ArchiveListing listing = ReadArchiveListing(archive());
  ASSERT_TRUE(listing.ok);
  for (std::size_t i = 0; i < listing.members.size(); ++i) {
    // Each hostile name is refused both for extraction into a folder and to an explicit file, and
    // the error names the member.
    const ExtractResult r = ExtractMember(archive(), i, temp());
    EXPECT_FALSE(r.ok) << listing.members[i].name;
    EXPECT_EQ(r.error, kUnsafeMemberText + listing.members[i].name);
    const ExtractResult to = ExtractMemberTo(archive(), i, tmp / "out.alp");
    EXPECT_FALSE(to.ok);
  }
  EXPECT_FALSE(fs::exists(tmp / "base" / "boese.alp"));
  EXPECT_FALSE(fs::exists(tmp / "boese.alp"));
  EXPECT_FALSE(fs::exists(tmp / "out.alp"));
  EXPECT_FALSE(fs::exists(temp()));
}

TEST_F(ArchiveFileTest, DamagedArchivesGiveTheMessageAndKeepTheTarget) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "Zeile " + std::to_string(i) + "\n";
  ASSERT_TRUE(MakeZip(archive(), {{"Tour.alp", bytes, true}}));
  std::string zip = readBytes(archive());

  // Packed data damaged in the middle: the directory still reads, the member does not.
  std::string damaged = zip;
  // Sixty bytes at offsets 200 to 259 are flipped inside this large member's packed data, while
  // the central directory at the end stays intact.
  for (std::size_t i = 200; i < 260; ++i) damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
  writeBytes(tmp / "damaged.zip", damaged);
  // A file already at the target must survive the failed extraction.
  writeBytes(temp() / "Tour.alp", "alter Inhalt");
  const ExtractResult r = ExtractMember(tmp / "damaged.zip", 0, temp());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, kCorruptZipText);
  EXPECT_EQ(readBytes(temp() / "Tour.alp"), "alter Inhalt");

  // Cut short, empty, or no ZIP at all: no listing.
  for (const std::string& broken : {zip.substr(0, zip.size() / 2), std::string(), std::string("PK\3\4 kein Archiv")}) {
    // Half an archive loses its central directory; the empty file and the short text that only
    // starts like a ZIP never had one.
    writeBytes(tmp / "broken.zip", broken);
    const ArchiveListing listing = ReadArchiveListing(tmp / "broken.zip");
    EXPECT_FALSE(listing.ok);
    EXPECT_EQ(listing.error, kCorruptZipText);
  }
  // A missing file also fails to list.
  EXPECT_FALSE(ReadArchiveListing(tmp / "fehlt.zip").ok);
}

}  // namespace
}  // namespace alt
