/*
 * Runs the import subcommand on several tour file formats and checks both the saved profile and
 * the refusals. Parameterised suites pair each input format with its expected last index and
 * stored source code, and each refused input with a fragment of its stderr text. The load helper
 * reads the output back through LoadProfile, so the tests check what was actually written. Further
 * cases cover a missing input, malformed command lines, and an existing output that may be
 * replaced only with --yes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cli_run_support.h"
#include "import/tour_file_builders.h"
#include "platform/scripted_prompter.h"
#include "settings_test_support.h"
#include "shell/profile_commands.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::RunCliCaptured;

class CliImport : public ::testing::Test {
 protected:
  CliRun run(const std::vector<std::string>& args) { return RunCliCaptured(args, store_); }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
  std::string write(const std::string& name, const std::string& bytes) {
    testing::writeText(path(name), bytes);
    return path(name);
  }
  // The load check uses EXPECT rather than ASSERT, so a failed load is reported and the empty
  // workspace is still returned.
  std::unique_ptr<Workspace> load(const std::string& file) {
    auto ws = std::make_unique<Workspace>();
    ScriptedPrompter prompter;
    EXPECT_TRUE(LoadProfile(*ws, prompter, true, false, file).loaded) << prompter.lastText();
    return ws;
  }

  testing::TempDir dir_;
  testing::MemoryStore store_;
};

// One input file per case: the name is also the file name written, lastIndex is the expected last
// valid index, and storedSource is the expected StoredSourceCode.
struct SavedCase {
  const char* name;
  std::string bytes;
  int lastIndex;
  int storedSource;
};

class CliImportSaves : public CliImport, public ::testing::WithParamInterface<SavedCase> {};

// The saved profile holds the imported tour and where it came from.
TEST_P(CliImportSaves, TheImportedTour) {
  const SavedCase& c = GetParam();
  const CliRun r = run({"import", write(c.name, c.bytes), "-o", path("aus.alp")});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto ws = load(path("aus.alp"));
  EXPECT_EQ(ws->profile.LastIndex, c.lastIndex);
  EXPECT_EQ(ws->options.StoredSourceCode, c.storedSource);
}

// Ten records with one marker; the saved profile must then end at index 9.
testing::TurSpec tenPoints() {
  testing::TurSpec s;
  s.records = testing::EvenRecords(10, 5);
  s.markers = {{"20", "Kapelle"}};
  return s;
}

// Each input has one point more than its expected LastIndex: 10 records give 9, 6 text points give
// 5, and 8 XT lines give 7.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliImportSaves,
    ::testing::Values(SavedCase{"tour.tur", testing::BuildTur(tenPoints()), 9, 11},
                      SavedCase{"export.txt", testing::BuildTextExport(true, testing::EvenTextPoints(6)), 5, 5},
                      SavedCase{"xt.txt", testing::BuildXTExport(testing::EvenXTLines(8)), 7, 16}),
    [](const auto& info) {
      // The suffix of each test name is the file name up to its first dot, such as "tour",
      // "export" or "xt".
      std::string name = info.param.name;
      return name.substr(0, name.find('.'));
    });

TEST_F(CliImport, MorvidaneTourKeepsItsTexts) {
  ASSERT_EQ(run({"import", write("tour.tur", testing::BuildTur(tenPoints())), "-o", path("aus.alp")}).rc, 0);
  const auto ws = load(path("aus.alp"));
  EXPECT_EQ(ws->profile.header.TourName, "Alpenrunde");
  EXPECT_EQ(ws->profile.header.TourDate, "14.07.2007");
  EXPECT_EQ(ws->profile.header.Energy, 1234);
  // The marker's text reaches its point's label with a clock time appended.
  EXPECT_EQ(ws->profile.series.PointLabel[4], "Kapelle (08:15:20)");
}

// One refused input: name labels the test, file is the name it is written under, and err must
// appear in stderr.
struct RefusedCase {
  const char* name;
  std::string file;
  std::string bytes;
  std::string err;  // a part of what stderr says
};

class CliImportRefuses : public CliImport, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(CliImportRefuses, WithTheReasonAndNoFile) {
  const RefusedCase& c = GetParam();
  const CliRun r = run({"import", write(c.file, c.bytes), "-o", path("aus.alp")});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(path("aus.alp")));
}

// The count line claims 11 records for ten, and the marker count line is left out, which makes the
// conversion fail with code 1103.
testing::TurSpec damaged() {
  testing::TurSpec s = tenPoints();
  s.countLine = "11";
  s.markerCountLine = false;
  return s;
}

// The two PK cases differ only by file name: the .daz file is reported as XT8.x raw data, while
// the .zip file is reported as an archive.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliImportRefuses,
    ::testing::Values(
        RefusedCase{"unknown", "brief.txt", "Hallo\r\n",
                    "Fehler: Dateiformat unbekannt! Daten konnten nicht eingelesen werden."},
        RefusedCase{"damaged", "kurz.tur", testing::BuildTur(damaged()),
                    "Fehler: Error-Code 1103: Profildaten konnten nicht konvertiert werden"},
        RefusedCase{"overLimit", "lang.txt", testing::BuildTextExport(false, testing::EvenTextPoints(kImportLimit)),
                    "Fehler: Importdatensatz übersteigt das Limit von 25000 Datenpunkten!"},
        RefusedCase{"xtTooShort", "xt.txt", testing::BuildXTExport(testing::EvenXTLines(1)), "enthält keine Tour."},
        RefusedCase{"zelRawData", "Connect.dat", "AFR0000", "enthält ZEL-Rohdaten"},
        RefusedCase{"xtRawData", "Connect.daz", std::string("PK\x03\x04", 4), "enthält XT8.x-Rohdaten"},
        RefusedCase{"archive", "bilder.zip", "PK", "ist ein ZIP-Archiv"}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing input with -o exits with 1. A missing -o, or an output path given without -o, is a
// command-line error (2).
TEST_F(CliImport, MissingFileAndMalformedLine) {
  CliRun r = run({"import", path("fehlt.tur"), "-o", path("aus.alp")});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("Datei existiert nicht!"), std::string::npos) << r.err;
  EXPECT_EQ(run({"import", path("fehlt.tur")}).rc, 2);
  EXPECT_EQ(run({"import", path("fehlt.tur"), "aus.alp"}).rc, 2);
}

// An existing output file is replaced only when the question is answered with --yes.
TEST_F(CliImport, ExistingOutputGoesThroughTheQuestion) {
  const std::string out = write("aus.alp", "alt");
  const std::string tour = write("tour.tur", testing::BuildTur(tenPoints()));
  CliRun r = run({"import", tour, "-o", out});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("Datei schon vorhanden! Überschreiben?"), std::string::npos) << r.err;
  EXPECT_EQ(testing::readText(out), "alt");
  r = run({"import", tour, "-o", out, "--yes"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // After --yes, the file holds the ten-point tour, not the old text.
  EXPECT_EQ(load(out)->profile.LastIndex, 9);
}

}  // namespace
}  // namespace alt
