/*
 * Runs the dump list and dump extract subcommands on a ZEL5 raw dump holding two tours, built by
 * TwoTourDump and written to Connect.dat in a temporary directory. The list case checks the device
 * line and one line per tour. The refusal cases check the stderr texts and exit codes. The extract
 * case loads the saved profile with LoadProfile and compares it field by field with a workspace
 * filled directly by ListDump and ImportZelTour, using a fake clock and a recording decode host.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "import/zel_import.h"
#include "platform/scripted_prompter.h"
#include "settings_test_support.h"
#include "shell/cli.h"
#include "cli_dump_fixture.h"
#include "cli_run_support.h"
#include "shell/profile_commands.h"

namespace alt {
namespace {

using testing::CliRun;
using testing::RunCliCaptured;

class CliDump : public ::testing::Test {
 protected:
  CliRun run(const std::vector<std::string>& args) { return RunCliCaptured(args, store_); }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
  std::string writeDump(const std::string& bytes) {
    // The dump is written in binary mode, so the builder's bytes reach the file unchanged.
    std::ofstream(path("Connect.dat"), std::ios::binary) << bytes;
    return path("Connect.dat");
  }
  static std::string twoTours() { return testing::TwoTourDump(); }

  testing::TempDir dir_;
  testing::MemoryStore store_;
};

// The output is one device line followed by one line per listed tour, so the two-tour dump gives
// three lines.
TEST_F(CliDump, ListPrintsDeviceLineAndOneLinePerTour) {
  const CliRun r = run({"dump", "list", writeDump(twoTours())});
  EXPECT_EQ(r.rc, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].substr(0, 5), "4F42;");
  // Each tour line starts with the fixture's kind 0x21 and its start hour: 8 + 0/10 = 8 for the
  // first tour and 8 + 10/10 = 9 for the second.
  EXPECT_EQ(got[1].substr(0, 9), "21;08:00;");
  EXPECT_EQ(got[2].substr(0, 9), "21;09:00;");
}

TEST_F(CliDump, ListTellsWhyADumpIsRefused) {
  CliRun r = run({"dump", "list", path("fehlt.dat")});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("nicht vorhanden!"), std::string::npos) << r.err;
  // Three bytes are too short to be raw data, so the dump is refused with its own message instead
  // of a missing-file message.
  r = run({"dump", "list", writeDump("AFR")});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("Keine Rohdaten-Datei!"), std::string::npos) << r.err;
  // Without a dump path, the command line itself is malformed.
  EXPECT_EQ(run({"dump", "list"}).rc, 2);
}

// The saved tour, loaded again, has the figures the hand-over computed.
TEST_F(CliDump, ExtractSavesWhatTheImportComputed) {
  const std::string dump = twoTours();
  // Tour numbers count from 1, so "2" selects the second tour, the one starting at 09:00.
  const CliRun r = run({"dump", "extract", writeDump(dump), "2", "-o", path("tour.alp")});
  ASSERT_EQ(r.rc, 0) << r.err;

  auto direct = std::make_unique<Workspace>();
  FakeClock clock;
  RecordingDecodeHost host;
  // The direct import works on the same bytes, under the same file name the CLI run used.
  const DumpImage image{dump, "Connect.dat", {2024, 8, 15}};
  const ZelListing listing = ListDump(image, clock);
  ASSERT_TRUE(ImportZelTour(*direct, image, listing, 2, clock, host).ok);

  auto loaded = std::make_unique<Workspace>();
  ScriptedPrompter prompter;
  ASSERT_TRUE(LoadProfile(*loaded, prompter, true, false, path("tour.alp")).loaded);
  const THRMGenType& a = direct->profile.header;
  const THRMGenType& b = loaded->profile.header;
  EXPECT_EQ(loaded->profile.LastIndex, direct->profile.LastIndex);
  // Eight blocks of samples give more than 40 points, so the comparison covers a real series, not
  // an empty one.
  EXPECT_GT(loaded->profile.LastIndex, 40);
  EXPECT_EQ(b.TourName, "Tour2");
  EXPECT_EQ(b.StartTime, a.StartTime);
  EXPECT_EQ(b.TotalTime, a.TotalTime);
  EXPECT_EQ(b.RidingTime, a.RidingTime);
  EXPECT_EQ(b.Climb, a.Climb);
  EXPECT_EQ(b.Descent, a.Descent);
  EXPECT_EQ(b.MinAltitude, a.MinAltitude);
  EXPECT_EQ(b.MaxAltitude, a.MaxAltitude);
  EXPECT_EQ(b.AvgPulse, a.AvgPulse);
  EXPECT_EQ(b.MaxPulse, a.MaxPulse);
  EXPECT_EQ(b.Category, a.Category);
  EXPECT_EQ(b.Difficulty, a.Difficulty);
  // Interval 5 matches the 5-second sample kind the fixture sets.
  EXPECT_EQ(b.Interval, 5);
  EXPECT_NEAR(b.TotalDistance, a.TotalDistance, 0.005);
  EXPECT_NEAR(b.NetAvgSpeed, a.NetAvgSpeed, 0.05);
  EXPECT_EQ(loaded->options.StoredSourceCode, 12);
  // The per-point loop runs through LastIndex inclusive, since LastIndex is the last valid index.
  for (int i = 0; i <= direct->profile.LastIndex; ++i) {
    EXPECT_EQ(loaded->profile.series.Altitude[i], direct->profile.series.Altitude[i]) << i;
    EXPECT_EQ(loaded->profile.series.TimeText[i], direct->profile.series.TimeText[i]) << i;
    EXPECT_EQ(loaded->profile.series.Pulse[i], direct->profile.series.Pulse[i]) << i;
    EXPECT_NEAR(loaded->profile.series.Speed[i], direct->profile.series.Speed[i], 0.0501) << i;  // files keep one decimal
  }
}

TEST_F(CliDump, ExtractRefusesATourThatIsNotListed) {
  // With two tours, 3 is out of range and must be refused before any output file is created.
  const CliRun r = run({"dump", "extract", writeDump(twoTours()), "3", "-o", path("tour.alp")});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "Tour 3 gibt es nicht: die Rohdaten enthalten 2 Touren.\n");
  EXPECT_FALSE(std::filesystem::exists(path("tour.alp")));
  // A tour number that is not a number is a command-line error with exit code 2.
  EXPECT_EQ(run({"dump", "extract", path("Connect.dat"), "x", "-o", path("t.alp")}).rc, 2);
}

}  // namespace
}  // namespace alt
