/*
 * Drives the xt download command end to end against the simulated stick. Each test writes the
 * stick's behaviour as a small script file and passes it as --port sim:<path>. The fixture gives
 * the whole suite one temporary root and points the link library's configuration folder there. It
 * also seeds a settings file, so each test can check what the command left in it. Archives are
 * checked by reading every entry back through XTArchive and comparing it with tours rebuilt by
 * sim::makeXtTour from the same dates, record counts and seeds. All tests share the root folder
 * and its XT2007.conf, so changes one test makes to that file stay for the ones that run after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/cli_xt_download.h"
#include "sim/ant/xt_tour_maker.h"
#include "xtimport/xt_archive.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// The exit code plus everything the command wrote to its output and error streams.
struct CliRun {
  int code;
  std::string out, err;
};

class XTDownloadCommand : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the name keeps separate test processes from sharing or deleting each
    // other's folder.
    root = fs::temp_directory_path() / ("altimara-xtdl-" + std::to_string(::getpid()));
    // Removes anything left by an earlier run with the same id, so the checks on leftovers and
    // settings start from an empty folder.
    fs::remove_all(root);
    fs::create_directories(root / "config");
    // The link library keeps its settings in this process's configuration folder.
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    // A stored download folder that points elsewhere lets the first test check that the command
    // leaves this entry as it found it.
    std::ofstream(root / "config" / "XT2007.conf") << "[General]\nprofile_dir=/somewhere/else/\n";
  }
  static void TearDownTestSuite() { fs::remove_all(root); }

  // Calls the command directly with in-memory streams, so tests compare exact text and exit codes
  // without starting a child process.
  CliRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunXTDownload(args, out, err);
    return {code, out.str(), err.str()};
  }
  // Writes a scenario script under the root; reusing a name overwrites the previous script.
  fs::path script(const std::string& name, const std::string& text) {
    const fs::path file = root / name;
    std::ofstream(file) << text;
    return file;
  }
  // Lists the files in folder whose name starts with XT2007-Download. rfind with position 0 can
  // only match at the start, so this is a prefix test. The tests expect none after both success
  // and failure.
  std::vector<std::string> leftovers(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.path().filename().string().rfind("XT2007-Download", 0) == 0) names.push_back(e.path().filename());
    }
    return names;
  }
  static inline fs::path root;
};

// Returns the name and content of each archive entry read in full within kXTEntryLimit. Entries
// that do not read fully are skipped. A missing or unreadable archive gives an empty list, which
// the size checks then catch.
std::vector<std::pair<std::string, std::string>> entries(const fs::path& archive) {
  std::vector<std::pair<std::string, std::string>> out;
  auto a = XTArchive::Open(archive);
  if (!a) return out;
  a->Walk([&](const XTArchiveEntry& e) {
    std::string bytes;
    if (a->ReadCurrent(kXTEntryLimit, bytes) == XTEntryRead::Read) out.emplace_back(e.name, bytes);
    return true;
  });
  return out;
}

// Rebuilds the bytes the simulator should produce for one tour line of a script. The date is
// "YYYY-MM-DD", so the substrings at 0, 5 and 8 give year, month and day; "2024-05-06" gives 2024,
// 5 and 6. Hour and minute match the 08:30:00 the scripts use. minimum is the optional fourth
// number of a tour line, and 0 when the line has none.
std::string tourBytes(const std::string& date, int records, std::size_t minimum, std::uint32_t seed) {
  sim::TourSpec spec;
  spec.start = {std::stoi(date.substr(0, 4)), std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2))};
  spec.hour = 8;
  spec.minute = 30;
  spec.records = records;
  spec.minimumSize = minimum;
  spec.seed = seed;
  const auto bytes = sim::makeXtTour(spec);
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(XTDownloadCommand, DownloadsEveryTourIntoConnectDaz) {
  // The first tour ends with one byte in its end packet; the second loses a burst mid-file.
  const fs::path s = script("two.txt",
                            "id 880\ntime_scale 100\n"
                            "tour 2024-05-05 08:30:00 20 4096\n"
                            "tour 2024-05-06 08:30:00 600\n"
                            "burst_fail file 1 packet 250\n");
  const fs::path folder = root / "out";
  // -o names the folder that receives Connect.daz. The tour count goes to standard output and the
  // progress bar to standard error.
  const CliRun r = run({"xt", "download", "--port", "sim:" + s.string(), "-o", folder.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, (folder / "Connect.daz").string() + ": 2 Touren\n");
  EXPECT_NE(r.err.find("Tour 2/2 [##############################] 100 %"), std::string::npos) << r.err;
  const auto got = entries(folder / "Connect.daz");
  ASSERT_EQ(got.size(), 2u);
  std::vector<std::string> names = {got[0].first, got[1].first};
  std::sort(names.begin(), names.end());
  // After sorting, the _000 entry comes first. Only the prefix and the trailing index are fixed;
  // the characters between them are not checked.
  EXPECT_EQ(names[0].substr(0, 7), "XT2007_");
  EXPECT_EQ(names[0].substr(13), "_000.dat");
  EXPECT_EQ(names[1].substr(13), "_001.dat");
  for (const auto& [name, bytes] : got) {
    // Tours get seeds in script order, 1 for the first and 2 for the second. The second line gives
    // no minimum size, so its expected bytes use 0.
    const std::string expected = name.find("_000") != std::string::npos ? tourBytes("2024-05-05", 20, 4096, 1)
                                                                         : tourBytes("2024-05-06", 600, 0, 2);
    EXPECT_EQ(bytes, expected) << name;
  }
  // Working files named XT2007-Download… must be gone once the archive is written.
  EXPECT_TRUE(leftovers(folder).empty());
  // The link library's download folder is what it was before.
  std::ifstream conf(root / "config" / "XT2007.conf");
  const std::string settings((std::istreambuf_iterator<char>(conf)), std::istreambuf_iterator<char>());
  EXPECT_NE(settings.find("profile_dir=/somewhere/else/"), std::string::npos) << settings;
  // The device id from the script is still recorded as the last connection.
  EXPECT_NE(settings.find("LastConnect=880"), std::string::npos) << settings;
}

TEST_F(XTDownloadCommand, WithoutAStoredDownloadFolderTheDefaultIsLeft) {
  // With no settings file at all, the command must not store its working folder as the download
  // folder; a profile_dir entry is still expected afterwards.
  fs::remove(root / "config" / "XT2007.conf");
  const fs::path s = script("one.txt", "id 881\ntime_scale 100\ntour 2024-05-05 08:30:00 20\n");
  const CliRun r = run({"xt", "download", "--port", "sim:" + s.string(), "-o", (root / "default").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream conf(root / "config" / "XT2007.conf");
  const std::string settings((std::istreambuf_iterator<char>(conf)), std::istreambuf_iterator<char>());
  EXPECT_EQ(settings.find("XT2007-Download"), std::string::npos) << settings;
  EXPECT_NE(settings.find("profile_dir="), std::string::npos) << settings;
}

TEST_F(XTDownloadCommand, FailuresKeepThePreviousArchiveAndSayWhy) {
  const fs::path folder = root / "kept";
  fs::create_directories(folder);
  // A known archive body lets each failing case prove that the old Connect.daz survives untouched.
  std::ofstream(folder / "Connect.daz") << "the previous archive";
  struct Case {
    const char* what;
    std::string script;
    const char* message;
  };
  const Case cases[] = {
      {"no computer in range", "time_scale 100\nabsent\ntour 2024-05-05 08:30:00 20\n", "Kein XT-Gerät gefunden"},
      {"no stick", "no_stick\n", "Kein ANT-USB-Stick"},
      {"no tours", "id 5\ntime_scale 100\n", "Keine Tourendaten vorhanden!"},
  };
  // Every case reuses the same script name and the same folder, so a leftover from one case would
  // also fail the next.
  for (const Case& c : cases) {
    const fs::path s = script("failing.txt", c.script);
    const CliRun r = run({"xt", "download", "--port", "sim:" + s.string(), "-o", folder.string()});
    EXPECT_EQ(r.code, 1) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    std::ifstream in(folder / "Connect.daz");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "the previous archive")
        << c.what;
    EXPECT_TRUE(leftovers(folder).empty()) << c.what;
  }
}

TEST_F(XTDownloadCommand, CommandLineMistakes) {
  const fs::path folder = root / "usage";
  // Usage mistakes give exit code 2: no --port, no -o, a --speed of 9 and a --key of 12 are each
  // refused.
  EXPECT_EQ(run({"xt", "download", "-o", folder.string()}).code, 2);
  EXPECT_EQ(run({"xt", "download", "--port", "sim"}).code, 2);
  EXPECT_EQ(run({"xt", "download", "--port", "sim", "-o", folder.string(), "--speed", "9"}).code, 2);
  EXPECT_EQ(run({"xt", "download", "--port", "sim", "-o", folder.string(), "--key", "12"}).code, 2);
  // A well-formed port whose script file is missing is a run-time failure. It exits with 1, the
  // error names the path, and no archive is left behind.
  const CliRun missing = run({"xt", "download", "--port", "sim:/no/such/script", "-o", folder.string()});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("/no/such/script"), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists(folder / "Connect.daz"));
}

}  // namespace
}  // namespace alt
