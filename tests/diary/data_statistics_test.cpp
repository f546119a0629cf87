/*
 * Checks the figures behind the data statistics. CountFiles totals the count and bytes of files
 * with one extension directly inside a folder. ComputeDataStatistics applies it to each kind's
 * folder of a user tree and adds the disk's free and total space. PercentFree and FreeKilobytes
 * turn those into display numbers.
 */
#include <gtest/gtest.h>

#include "diary/data_statistics.h"
#include "model/folder_layout.h"
#include "model/user_store_fixtures.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeBytes;

TEST(DataStatistics, CountsMatchingFilesWithoutRegardToCase) {
  TempFolder tmp;
  writeBytes(tmp / "a.alp", std::string(10, 'a'));
  writeBytes(tmp / "B.ALP", std::string(5, 'b'));
  writeBytes(tmp / "c.txt", std::string(100, 'c'));
  writeBytes(tmp / "alp", std::string(100, 'c'));
  writeBytes(tmp / "sub.alp" / "inner.alp", std::string(100, 'd'));  // neither the folder nor below it
  // Only a.alp (10 bytes) and B.ALP (5 bytes) match, giving {2, 15}; c.txt and the file named just
  // alp do not.
  EXPECT_EQ(CountFiles(tmp.path(), ".alp"), (FileKindFigures{2, 15}));
  // A missing folder and an empty path give zeros rather than an error.
  EXPECT_EQ(CountFiles(tmp / "missing", ".alp"), (FileKindFigures{0, 0}));
  EXPECT_EQ(CountFiles(fs::path(), ".alp"), (FileKindFigures{0, 0}));
}

TEST(DataStatistics, CountsEachKindInItsOwnFolder) {
  TempFolder tmp;
  TFolders start;
  start.base = tmp / "base";
  const TFolders f = *UserFolders(start, (tmp / "alp").string(), "Master");
  writeBytes(f.profile / "t1.alp", std::string(1000, 'p'));
  writeBytes(f.profile / "t2.alp", std::string(500, 'p'));
  writeBytes(f.data / "Touren.dat", std::string(300, 'd'));
  // Files in another user's subfolder of the data folder are not counted.
  writeBytes(f.data / "Anna" / "Anna.dat", std::string(7, 'x'));  // another user's
  writeBytes(f.preview / "t1.jpg", std::string(20, 'v'));
  writeBytes(f.map / "Mt1.jpg", std::string(30, 'm'));
  writeBytes(f.map / "Mt2.jpg", std::string(31, 'm'));
  writeBytes(f.statistics / "B2024.dat", std::string(4000, 'b'));

  const DataStatistics s = ComputeDataStatistics(f);
  EXPECT_EQ(s[DataFileKind::Profiles], (FileKindFigures{2, 1500}));
  EXPECT_EQ(s[DataFileKind::Databases], (FileKindFigures{1, 300}));
  EXPECT_EQ(s[DataFileKind::Previews], (FileKindFigures{1, 20}));
  EXPECT_EQ(s[DataFileKind::Maps], (FileKindFigures{2, 61}));
  // Maps add up as 30 + 31 = 61 bytes.
  EXPECT_EQ(s[DataFileKind::YearBalances], (FileKindFigures{1, 4000}));
  EXPECT_TRUE(s.spaceKnown);
  EXPECT_GT(s.capacityBytes, 0u);
  EXPECT_LE(s.freeBytes, s.capacityBytes);
}

TEST(DataStatistics, PercentFreeIsRoundedAndZeroWhenUnknown) {
  DataStatistics s;
  // With spaceKnown false the result is 0, whatever the byte counts.
  EXPECT_EQ(s.PercentFree(), 0);
  s.spaceKnown = true;
  struct Case {
    std::uintmax_t free, capacity;
    int percent;
  };
  // 333 of 1000 is 33.3 → 33 and 336 is 33.6 → 34; a zero capacity gives 0 instead of dividing by
  // zero.
  for (const Case c : {Case{0, 1000, 0}, Case{1000, 1000, 100}, Case{333, 1000, 33}, Case{336, 1000, 34},
                       Case{5, 0, 0}}) {
    s.freeBytes = c.free;
    s.capacityBytes = c.capacity;
    EXPECT_EQ(s.PercentFree(), c.percent) << c.free << "/" << c.capacity;
  }
  // 6143 bytes are 5.99 KiB, truncated to 5.
  s.freeBytes = 5 * 1024 + 1023;
  EXPECT_EQ(s.FreeKilobytes(), 5u);
}

}  // namespace
}  // namespace alt
