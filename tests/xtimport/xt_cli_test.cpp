// The command-line tool's xt commands write exactly what the library's exports write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/cli_run_support.h"
#include "shell/settings_test_support.h"
#include "xt_test_support.h"
#include "xt_tours.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::readText;
using testing::RunCliCaptured;
using testing::TempDir;
using testing::writeText;

// Each test starts from the shared library loaded by file name and a fresh archive named
// Connect.daz in its own temporary folder. The archive holds an ordinary tour, an odd tour, an
// entry with the hostile name "../evil.dat" and a two-byte "bad.dat". Each CLI run gets the
// fixture's memory store, and every comparison is made against what the library itself writes for
// the same input.
class XTCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // If the library is absent or lacks one of its four exports, loaded() is false and dlerror
    // explains why.
    ASSERT_TRUE(lib_.loaded()) << ::dlerror();
    ASSERT_TRUE(testing::WriteZip(archive(), {{"XT2007_ 70605_001.dat", BuildXTTourFile(testing::OrdinaryTour())},
                                              {"../evil.dat", testing::OddTourBytes()},
                                              {"XT2007_ 70604_001.dat", testing::OddTourBytes()},
                                              {"bad.dat", "XT"}}));
  }
  // Each call returns the exit code and the captured standard output and error as separate fields.
  CliRun run(const std::vector<std::string>& args) { return RunCliCaptured(args, store_); }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
  std::string archive() const { return path("Connect.daz"); }
  // What GetXTFileFromRawData writes for an entry, and its result.
  std::pair<int, std::string> libraryExport(const std::string& entry) {
    // The same buffer carries the entry name in and the library's written path back out, so it
    // needs room for the longer of the two.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%s", entry.c_str());
    const int result = lib_.getXTFileFromRawData(archive().c_str(), buffer, sizeof buffer);
    // Only for results 32 and 6 is the buffer read back as a path to the written file; for any
    // other result the expected text is empty.
    return {result, result == 32 || result == 6 ? readText(buffer) : std::string()};
  }

  testing::XTLibrary lib_;
  TempDir dir_;
  testing::MemoryStore store_;
};

TEST_F(XTCli, ListIsTheLibrarysListByteForByte) {
  // The list leaves out "../evil.dat" and "bad.dat", and keeps the archive's order of the other
  // two.
  const CliRun r = run({"xt", "list", archive()});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, lib_.list(archive()));
  EXPECT_EQ(r.out, std::string("XT2007_ 70605_001.dat\t") + testing::kOrdinaryListLine + "XT2007_ 70604_001.dat\t" +
                       testing::kOddListLine);
  EXPECT_EQ(r.err, "");
}

TEST_F(XTCli, ConvertWritesWhatTheLibraryWrites) {
  // The inputs are the ordinary tour, the odd tour, two bytes that cannot be decoded, and the
  // ordinary tour cut to 26 bytes.
  for (const std::string& bytes : {BuildXTTourFile(testing::OrdinaryTour()), testing::OddTourBytes(),
                                   std::string("XT"), BuildXTTourFile(testing::OrdinaryTour()).substr(0, 26)}) {
    writeText(path("tour.dat"), bytes);
    // Removing the library's export first means a file left by the previous input cannot match the
    // CLI output by chance.
    fs::remove(path("tour.txt"));
    // The library writes tour.txt beside the input, while the CLI writes wherever -o points, so
    // the two files are compared.
    const int result = lib_.convertXTFileToTxtFile(path("tour.dat").c_str(), 0, 0);
    const CliRun r = run({"xt", "convert", path("tour.dat"), "-o", path("out.txt")});
    EXPECT_EQ(readText(path("out.txt")), readText(path("tour.txt"))) << bytes.size();
    EXPECT_EQ(r.rc == 0, result == 32) << bytes.size();
    // When the library fails, the CLI's error message must name the input path.
    if (result != 32) EXPECT_NE(r.err.find(path("tour.dat")), std::string::npos) << r.err;
  }
  // After the loop out.txt holds the 26-byte cut: a decodable header line followed by two zero
  // counts and no data lines.
  EXPECT_EQ(readText(path("out.txt")), "XTFile\r\n4\r\n4\t190\t05.06.2007\t10:00:00\t0\t05.06.2007\t10:01:10\t29"
                                       "\t00:01:10\t258\r\n0\r\n0\r\n");
}

TEST_F(XTCli, ExtractWritesWhatTheLibraryWrites) {
  for (const std::string entry : {"XT2007_ 70605_001.dat", "XT2007_ 70604_001.dat", "bad.dat"}) {
    const auto [result, text] = libraryExport(entry);
    const CliRun r = run({"xt", "extract", archive(), entry, "-o", path("out.txt")});
    EXPECT_EQ(r.rc == 0, result == 32) << entry << r.err;
    // For entries the library does not export, the CLI's out.txt must read back as empty text.
    EXPECT_EQ(readText(path("out.txt")), text) << entry;
  }
  // The last entry, "bad.dat", leaves only the two opening lines.
  EXPECT_EQ(readText(path("out.txt")), "XTFile\r\n4\r\n");
}

TEST_F(XTCli, FailuresExitWithTheLibrarysMessage) {
  struct Case {
    std::vector<std::string> args;
    int rc;
    std::string message;
  } cases[] = {
      {{"xt", "list", path("none.daz")}, 1, "Das Archiv " + path("none.daz") + " fehlt oder ist kein ZIP-Archiv.\n"},
      {{"xt", "convert", path("none.dat"), "-o", path("out.txt")}, 1,
       "Die Tourdatei " + path("none.dat") + " fehlt, ist zu groß oder kann nicht gelesen werden.\n"},
      {{"xt", "extract", archive(), "../evil.dat", "-o", path("out.txt")}, 1, "Die Tour ../evil.dat ist nicht im Archiv.\n"},
      {{"xt", "extract", path("none.daz"), "a.dat", "-o", path("out.txt")}, 1,
       "Das Archiv " + path("none.daz") + " fehlt oder ist kein ZIP-Archiv.\n"},
      {{"xt", "convert", archive(), "-o", archive()}, 1,
       "Die Textdatei würde die Tourdatei " + archive() + " überschreiben.\n"},
      {{"xt", "convert", path("none.dat"), path("out.txt")}, 2, "xt convert erwartet: TOURDATEI -o AUS.txt\n"},
      {{"xt", "list"}, 2, "xt list erwartet ein Archiv.\n"},
  };
  // Input failures exit with 1 and usage errors with 2; either way stdout stays empty and out.txt
  // is never created.
  for (const Case& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.rc, c.rc) << c.args[1];
    EXPECT_EQ(r.err, c.message) << c.args[1];
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(path("out.txt"))) << c.args[1];
  }
  // The case that converts the archive onto itself must leave the archive's bytes in place.
  EXPECT_NE(readText(archive()).find("XT2007_"), std::string::npos);  // not overwritten
  const CliRun unknown = run({"xt", "upload", archive()});
  EXPECT_EQ(unknown.rc, 2);
  // rfind with position 0 only checks that the message starts the error output; more text may
  // follow it.
  EXPECT_EQ(unknown.err.rfind("Unbekannter xt-Befehl: upload\n", 0), 0u) << unknown.err;
}

TEST_F(XTCli, UsageNamesTheXtCommands) {
  const CliRun r = run({"--help"});
  EXPECT_NE(r.out.find("xt list Connect.daz"), std::string::npos);
  EXPECT_NE(r.out.find("xt extract Connect.daz TOUR -o AUS.txt"), std::string::npos);
}

}  // namespace
}  // namespace alt
