// The exports of the shared library, loaded by file name and bound by name as the program does.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "shell/settings_test_support.h"
#include "xt_test_support.h"
#include "xt_tours.h"
#include "xtimport/xt_results.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::readText;
using testing::TempDir;
using testing::writeText;

// The archive mixes a hostile name "../x.dat", two decodable tours and an undecodable "bad.dat".
// list_ holds the only two lines the library lists, b.dat and then a.dat, in archive order.
class XTLibraryExports : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lib_.loaded()) << ::dlerror();
    archive_ = (dir_.path() / "Connect.daz").string();
    ASSERT_TRUE(testing::WriteZip(archive_, {{"../x.dat", BuildXTTourFile(testing::OrdinaryTour())},
                                             {"b.dat", BuildXTTourFile(testing::OrdinaryTour())},
                                             {"a.dat", testing::OddTourBytes()},
                                             {"bad.dat", "XT"}}));
  }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }

  testing::XTLibrary lib_;
  TempDir dir_;
  std::string archive_;
  const std::string list_ = std::string("b.dat\t") + testing::kOrdinaryListLine + "a.dat\t" + testing::kOddListLine;
};

TEST_F(XTLibraryExports, Version) { EXPECT_EQ(lib_.getVersion(), 102); }

TEST_F(XTLibraryExports, ListLengthThenText) {
  // A zero length with a null buffer only asks for the length; a missing archive and a null
  // archive both give 0.
  EXPECT_EQ(lib_.getXTList(0, archive_.c_str(), nullptr, 0), static_cast<int>(list_.size()));
  EXPECT_EQ(lib_.list(archive_), list_);
  EXPECT_EQ(lib_.getXTList(0, path("none.daz").c_str(), nullptr, 0), 0);
  EXPECT_EQ(lib_.getXTList(10, nullptr, nullptr, 0), 0);
}

// However the lengths are given, the library writes inside the buffer and ends the text there.
TEST_F(XTLibraryExports, ListCopiesNoMoreThanBothLengthsAllow) {
  // From the cases, the number of bytes copied is the smaller of maxLength and bufferSize − 1. For
  // example, {length + 50, 20} copies 19 bytes and then writes the zero at index 19.
  const int length = static_cast<int>(list_.size());
  struct Case {
    int maxLength, bufferSize, copied;
  } cases[] = {
      {length, length + 1, length},     // as the program asks
      {length, length, length - 1},     // the buffer has no room for the zero
      {10, length + 1, 10},
      {length + 50, 20, 19},
      {1, 1, 0},
      {0, length + 1, -1},              // asks for the length only: buffer untouched
      {-5, length + 1, -1},
      {length, 0, -1},
  };
  for (const Case& c : cases) {
    // The buffer is longer than any case allows and is filled with '#', so a write past the zero
    // shows up as a changed '#'.
    std::string buffer(static_cast<std::size_t>(length) + 64, '#');
    // The return value is the full list length in every case, however little is copied.
    EXPECT_EQ(lib_.getXTList(c.maxLength, archive_.c_str(), buffer.data(), c.bufferSize), length);
    if (c.copied < 0) {
      EXPECT_EQ(buffer, std::string(buffer.size(), '#')) << c.maxLength << "/" << c.bufferSize;
      continue;
    }
    const auto n = static_cast<std::size_t>(c.copied);
    EXPECT_EQ(buffer.substr(0, n), list_.substr(0, n)) << c.maxLength << "/" << c.bufferSize;
    // The terminating zero comes right after the copied bytes, and every byte past it must still
    // be '#'.
    EXPECT_EQ(buffer[n], '\0');
    EXPECT_EQ(buffer.substr(n + 1), std::string(buffer.size() - n - 1, '#'));
  }
}

TEST_F(XTLibraryExports, TourOfTheArchiveToItsTextExport) {
  // Holds the entry name in and the written file's path out; 261 bytes leave room for the
  // temporary path.
  char buffer[261] = "a.dat";
  ASSERT_EQ(lib_.getXTFileFromRawData(archive_.c_str(), buffer, sizeof buffer), kXTDone);
  const fs::path written = buffer;
  // The export keeps the entry's stem and takes a .txt extension.
  EXPECT_EQ(written.filename(), "a.txt");
  // A folder of this process, not a fixed name that others share.
  EXPECT_EQ(written.parent_path().filename().string().rfind("VelmoXTImport-", 0), 0u) << written;
  EXPECT_EQ(readText(written), testing::kOddExport);
  // Nothing but the export is left there.
  EXPECT_EQ(std::distance(fs::directory_iterator(written.parent_path()), fs::directory_iterator()), 1);

  std::strcpy(buffer, "bad.dat");
  // An undecodable header is reported, yet a file is still written and its path is returned in the
  // buffer.
  EXPECT_EQ(lib_.getXTFileFromRawData(archive_.c_str(), buffer, sizeof buffer), kXTHeaderUndecodable);
  EXPECT_EQ(readText(buffer), "XTFile\r\n4\r\n");
}

TEST_F(XTLibraryExports, TourRefusals) {
  struct Case {
    const char* what;
    std::string archive;
    std::string name;
    int size;
    int result;
  } cases[] = {
      {"hostile name", archive_, "../x.dat", 261, kXTEntryMissing},
      {"absent tour", archive_, "c.dat", 261, kXTEntryMissing},
      {"no archive", path("none.daz"), "b.dat", 261, kXTArchiveMissing},
      {"name without its zero", archive_, "b.dat", 5, kXTBadArgument},
      {"path does not fit", archive_, "b.dat", 8, kXTBadArgument},
      {"no buffer size", archive_, "b.dat", 0, kXTBadArgument},
  };
  for (const Case& c : cases) {
    char buffer[300];
    std::memset(buffer, '#', sizeof buffer);
    // The name and its zero go in first, and the rest of the buffer stays '#'. Every refusal must
    // leave all 300 bytes unchanged.
    std::memcpy(buffer, c.name.c_str(), c.name.size() + 1);
    const std::string before(buffer, sizeof buffer);
    EXPECT_EQ(lib_.getXTFileFromRawData(c.archive.c_str(), buffer, c.size), c.result) << c.what;
    EXPECT_EQ(std::string(buffer, sizeof buffer), before) << c.what;
  }
  EXPECT_EQ(lib_.getXTFileFromRawData(archive_.c_str(), nullptr, 261), kXTBadArgument);
  char buffer[261] = "b.dat";
  EXPECT_EQ(lib_.getXTFileFromRawData(nullptr, buffer, 261), kXTBadArgument);
}

// Conversion writes the .txt beside the tour file under the same stem, and reports rather than
// writes when the input is missing or would be overwritten.
TEST_F(XTLibraryExports, TourFileToTheTextExportBesideIt) {
  writeText(path("tours/XT2007_ 70605_001.dat"), BuildXTTourFile(testing::OrdinaryTour()));
  EXPECT_EQ(lib_.convertXTFileToTxtFile(path("tours/XT2007_ 70605_001.dat").c_str(), 0, 0), kXTDone);
  EXPECT_EQ(readText(path("tours/XT2007_ 70605_001.txt")), testing::kOrdinaryExport);

  // Twenty bytes are too few for a header, yet the two opening lines are still written.
  writeText(path("tours/cut.dat"), BuildXTTourFile(testing::OrdinaryTour()).substr(0, 20));
  EXPECT_EQ(lib_.convertXTFileToTxtFile(path("tours/cut.dat").c_str(), 0, 0), kXTHeaderUndecodable);
  EXPECT_EQ(readText(path("tours/cut.txt")), "XTFile\r\n4\r\n");

  EXPECT_EQ(lib_.convertXTFileToTxtFile(path("tours/none.dat").c_str(), 0, 0), kXTFileMissing);
  EXPECT_FALSE(fs::exists(path("tours/none.txt")));
  // A folder counts as a missing file, and no "tours.txt" is made beside it.
  EXPECT_EQ(lib_.convertXTFileToTxtFile(path("tours").c_str(), 0, 0), kXTFileMissing);
  EXPECT_FALSE(fs::exists(path("tours.txt")));
  // A tour file named ".txt" would be replaced by its own export.
  writeText(path("tours/tour.txt"), BuildXTTourFile(testing::OrdinaryTour()));
  EXPECT_EQ(lib_.convertXTFileToTxtFile(path("tours/tour.txt").c_str(), 0, 0), kXTSameFile);
  EXPECT_EQ(readText(path("tours/tour.txt")), BuildXTTourFile(testing::OrdinaryTour()));
  // With a null path the call refuses before touching any file.
  EXPECT_EQ(lib_.convertXTFileToTxtFile(nullptr, 0, 0), kXTBadArgument);
}

}  // namespace
}  // namespace alt
