// altimara-cli export: each format from a saved profile, the refusals, and GPX/TCX read back by
// altimara-cli import.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cli_run_support.h"
#include "model/profile_file.h"
#include "model/time_arithmetic.h"
#include "model/workspace.h"
#include "platform/atomic_file.h"
#include "platform/scripted_prompter.h"
#include "settings_test_support.h"
#include "shell/profile_commands.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::RunCliCaptured;

// The fixture writes a four-point profile before each test, into a file whose name contains a
// blank.
class CliExport : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = std::make_unique<TProfile>();
    const char* clocks[] = {"08:00:00", "08:01:00", "08:02:30", "08:04:00"};
    for (int i = 0; i < 4; ++i) {
      // Distances 0, 0.85, 1.70 and 2.55 km end at the header's TotalDistance of 2.55.
      p->series.Distance[i] = i * 0.85;
      p->series.Altitude[i] = 300 + 7 * i;
      // The third clock, 08:02:30, is not on a whole minute; the round-trip test checks it
      // survives as seconds.
      p->series.TimeText[i] = clocks[i];
      p->series.DaySeconds[i] = ClockToSeconds(clocks[i]).value();
      p->series.Pulse[i] = static_cast<std::uint16_t>(110 + i);
      p->series.Temperature[i] = 15.5;
    }
    // The angle brackets and ampersand in this label check that the HTML export escapes markup.
    p->series.PointLabel[2] = "Kreuzung <B&7>";
    p->LastIndex = 3;
    p->header.TourDate = "02.06.2024";
    p->header.StartTime = "08:00:00";
    p->header.TotalDistance = 2.55;
    p->header.TourName = "Morgenrunde";
    tour_ = path("Morgen runde.alp");
    // Writing the profile is asserted here, so every test starts from a readable tour file.
    ASSERT_TRUE(writeFileAtomic(tour_, BuildProfileFile(*p, ProfileChart{600, 800, 1, 100, 0.1, 0, ""}, 5)));
  }
  CliRun run(const std::vector<std::string>& args) { return RunCliCaptured(args, store_); }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
  std::string read(const std::string& file) const {
    std::string bytes;
    readWholeFile(file, bytes);
    return bytes;
  }

  testing::TempDir dir_;
  testing::MemoryStore store_;
  std::string tour_;
};

TEST_F(CliExport, EachFormatWritesItsFile) {
  // A GUI application object is created once before the loop, before any format is exported.
  testing::EnsureGuiApplication();
  struct Case {
    const char* format;
    const char* out;
    const char* begins;
  };
  for (const Case& c : {Case{"gpx", "t.gpx", "<?xml"}, Case{"tcx", "t.tcx", "<?xml"}, Case{"csv", "t.csv", "Uhrzeit,"},
                        Case{"txt", "t.txt", "Fahrzeit:\t"}, Case{"xlsx", "t.xlsx", "PK"},
                        Case{"html", "seite.htm", "<!DOCTYPE HTML"}}) {
    const CliRun r = run({"export", tour_, "--to", c.format, "-o", path(c.out)});
    ASSERT_EQ(r.rc, 0) << c.format << ": " << r.err;
    // rfind with position 0 only matches at the start, so this checks that each file begins with
    // its format's signature.
    EXPECT_EQ(read(path(c.out)).rfind(c.begins, 0), 0u) << c.format;
  }
  // The page's pictures lie beside it, named after the profile without blanks.
  EXPECT_TRUE(fs::exists(path("Morgenrunde.jpg")));
  EXPECT_TRUE(fs::exists(path("Banner.jpg")));
  EXPECT_NE(read(path("seite.htm")).find("Kreuzung &lt;B&amp;7&gt;"), std::string::npos);
}

TEST_F(CliExport, RefusalsAndExitCodes) {
  // An unknown format and a missing --to are both command-line errors (2). A missing input file is
  // a run failure (1) and leaves no output behind.
  EXPECT_EQ(run({"export", tour_, "--to", "kml", "-o", path("x.kml")}).rc, 2);
  EXPECT_EQ(run({"export", tour_, "-o", path("x.gpx")}).rc, 2);
  EXPECT_EQ(run({"export", path("fehlt.alp"), "--to", "gpx", "-o", path("x.gpx")}).rc, 1);
  EXPECT_FALSE(fs::exists(path("x.gpx")));

  testing::writeText(path("alt.gpx"), "alt");
  // An existing output is refused with exit code 1 and keeps its bytes; only --yes lets the export
  // replace it.
  const CliRun refused = run({"export", tour_, "--to", "gpx", "-o", path("alt.gpx")});
  EXPECT_EQ(refused.rc, 1);
  EXPECT_EQ(read(path("alt.gpx")), "alt");
  EXPECT_EQ(run({"export", tour_, "--to", "gpx", "-o", path("alt.gpx"), "--yes"}).rc, 0);
  EXPECT_NE(read(path("alt.gpx")), "alt");
}

// Each format is exported, imported back into a new profile, loaded and compared point by point.
// Distances may differ by up to 0.005 km, while altitude and pulse must match exactly.
TEST_F(CliExport, GpxAndTcxComeBackThroughImport) {
  for (const char* format : {"gpx", "tcx"}) {
    const std::string exported = path(std::string("rt.") + format);
    ASSERT_EQ(run({"export", tour_, "--to", format, "-o", exported}).rc, 0);
    const std::string back = path(std::string("rt-") + format + ".alp");
    const CliRun r = run({"import", exported, "-o", back});
    ASSERT_EQ(r.rc, 0) << format << ": " << r.err;
    auto ws = std::make_unique<Workspace>();
    ScriptedPrompter prompter;
    ASSERT_TRUE(LoadProfile(*ws, prompter, true, false, back).loaded);
    const TProfile& p = ws->profile;
    ASSERT_EQ(p.LastIndex, 3) << format;
    for (int i = 0; i <= 3; ++i) {
      EXPECT_NEAR(p.series.Distance[i], i * 0.85, 0.005) << format << " " << i;
      EXPECT_EQ(p.series.Altitude[i], 300 + 7 * i) << format << " " << i;
      EXPECT_EQ(p.series.Pulse[i], 110 + i) << format << " " << i;
    }
    EXPECT_EQ(p.series.TimeText[2], "08:02:30") << format;
  }
}

}  // namespace
}  // namespace alt
