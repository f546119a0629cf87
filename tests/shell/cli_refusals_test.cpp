// What the command-line tool refuses and why: questions nobody answers unless --yes does, windows
// that are no window, numbers that are none. Each run with its exit code and the first line of
// its message on stderr.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "cli_dump_fixture.h"
#include "cli_run_support.h"
#include "model/profile_fixtures.h"
#include "settings_test_support.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::RunCliCaptured;

constexpr char kOld[] = "ALT";
constexpr char kRefused[] = "Datei schon vorhanden! Überschreiben? Antwort: Abbrechen (mit --yes: Ja)";
constexpr char kAnswered[] = "Datei schon vorhanden! Überschreiben? Antwort: Ja (--yes)";

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

class CliRefusals : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::EnsureGuiApplication(); }

  void SetUp() override {
    // 200 points 0.37 km apart: the tour ends at 73.63 km.
    writeTour("tour.alp", [](TProfile&) {});
    writeTour("lang.alp", [](TProfile& p) { p.header.TotalTime = "26:00:00"; });
    std::ofstream(path("Connect.dat"), std::ios::binary) << testing::TwoTourDump();
  }
  void writeTour(const std::string& name, const std::function<void(TProfile&)>& change) {
    auto p = std::make_unique<TProfile>();
    testing::FillTour(*p, 200);
    change(*p);
    testing::writeText(path(name), BuildProfileFile(*p, testing::SampleChart(), 12));
  }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }

  testing::TempDir dir_;
  testing::MemoryStore store_;
};

// What became of the output file that existed before the run.
enum class Output { None, Kept, Replaced };

struct Case {
  std::vector<std::string> args;  // "@x" stands for the file x in the test folder
  int rc;
  std::string firstErrLine;
  Output output = Output::None;  // for the output "aus.alp" or "aus.png", written as "ALT" before
  std::string outHas = {};
};

TEST_F(CliRefusals, EachRunExitsWithItsCodeAndFirstMessageLine) {
  const std::vector<Case> cases = {
      // An existing output is replaced only with --yes, wherever it stands.
      {{"convert", "@tour.alp", "@aus.alp"}, 1, kRefused, Output::Kept},
      {{"convert", "@tour.alp", "@aus.alp", "--yes"}, 0, kAnswered, Output::Replaced},
      {{"-y", "convert", "@tour.alp", "@aus.alp"}, 0, kAnswered, Output::Replaced},
      {{"concat", "@tour.alp", "@tour.alp", "-o", "@aus.alp"}, 1, kRefused, Output::Kept},
      {{"concat", "@tour.alp", "@tour.alp", "-y", "-o", "@aus.alp"}, 0, kAnswered, Output::Replaced},
      {{"dump", "extract", "@Connect.dat", "2", "-o", "@aus.alp"}, 1, kRefused, Output::Kept},
      {{"dump", "extract", "@Connect.dat", "2", "-o", "@aus.alp", "--yes"}, 0, kAnswered, Output::Replaced},
      {{"render", "@tour.alp", "@aus.png"}, 1, kRefused, Output::Kept},
      {{"render", "--yes", "@tour.alp", "@aus.png"}, 0, kAnswered, Output::Replaced, "Punkte: 200"},
      // Windows whose end lies at or before their start, whatever the tour.
      {{"stats", "@tour.alp", "--from", "5", "--to", "2"}, 2,
       "Ungültiger Ausschnitt: das Ende (--to 2,00 km) liegt vor dem Anfang (--from 5,00 km)."},
      {{"stats", "@tour.alp", "--from", "5", "--to", "5,0"}, 2,
       "Ungültiger Ausschnitt: --from und --to liegen beide bei 5,00 km."},
      {{"stats", "@tour.alp", "--to", "-4", "--from", "-2", "--time-axis"}, 2,
       "Ungültiger Ausschnitt: das Ende (--to -4,00 km) liegt vor dem Anfang (--from -2,00 km)."},
      // Windows that leave nothing of the tour.
      {{"stats", "@tour.alp", "--from", "80"}, 1,
       "Ungültiger Ausschnitt: --from 80,00 km liegt nicht vor dem Tourende (73,63 km)."},
      {{"stats", "@tour.alp", "--from", "73,63", "--to", "90"}, 1,
       "Ungültiger Ausschnitt: --from 73,63 km liegt nicht vor dem Tourende (73,63 km)."},
      {{"stats", "@tour.alp", "--to", "-1"}, 1,
       "Ungültiger Ausschnitt: --to -1,00 km liegt nicht hinter dem Tourbeginn (0,00 km)."},
      {{"stats", "@tour.alp", "--from", "-9", "--to", "0"}, 1,
       "Ungültiger Ausschnitt: --to 0,00 km liegt nicht hinter dem Tourbeginn (0,00 km)."},
      // Windows reaching past the tour are brought into it as the zoom rectangle is.
      {{"stats", "@tour.alp", "--from", "-3", "--to", "1000"}, 0, "", Output::None,
       R"("distance":"73,63 km")"},
      {{"stats", "@tour.alp", "--from", "-3", "--to", "1000"}, 0, "", Output::None,
       R"("range":"0,00 km\r\n73,63 km")"},
      {{"stats", "@tour.alp", "--from", "70", "--to", "100"}, 0, "", Output::None, R"("distance":"3,63 km")"},
      {{"stats", "@tour.alp", "--to", "10"}, 0, "", Output::None, R"("range":"0,00 km\r\n10,00 km")"},
      // On a time axis too: the whole tour again shows the totals it was saved with.
      {{"stats", "@tour.alp", "--time-axis", "--to", "500"}, 0, "", Output::None, R"("climb":"1834 m")"},
      {{"stats", "@lang.alp", "--time-axis"}, 0,
       "Mehrtagestouren (>24h) können nicht im Zeitmodus dargestellt werden!", Output::None,
       R"("range":"0,00 km\r\n73,63 km")"},
      // Numbers that are none, or none the option takes.
      {{"stats", "@tour.alp", "--from", "x"}, 2, R"(--from erwartet eine Entfernung in km (etwa 12,5), nicht "x".)"},
      {{"stats", "@tour.alp", "--from", "1e3"}, 2,
       R"(--from erwartet eine Entfernung in km (etwa 12,5), nicht "1e3".)"},
      {{"stats", "@tour.alp", "--to", "nan"}, 2, R"(--to erwartet eine Entfernung in km (etwa 12,5), nicht "nan".)"},
      {{"stats", "@tour.alp", "--to", "1,2,3"}, 2,
       R"(--to erwartet eine Entfernung in km (etwa 12,5), nicht "1,2,3".)"},
      {{"stats", "@tour.alp", "--to"}, 2, "--to erwartet eine Entfernung in km (etwa 12,5)."},
      {{"stats", "@tour.alp", "--bis", "3"}, 2, "Unerwartetes Argument: --bis"},
      {{"render", "@tour.alp", "@neu.png", "--width", "-800"}, 2,
       R"(--width erwartet eine ganze Zahl von 600 bis 2500 Pixeln, nicht "-800".)"},
      {{"render", "@tour.alp", "@neu.png", "--width", "99999999999"}, 2,
       R"(--width erwartet eine ganze Zahl von 600 bis 2500 Pixeln, nicht "99999999999".)"},
      {{"render", "@tour.alp", "@neu.png", "--height", "450,5"}, 2,
       R"(--height erwartet eine ganze Zahl von 300 bis 1500 Pixeln, nicht "450,5".)"},
      {{"render", "@tour.alp", "@neu.png", "--height", "299"}, 2,
       R"(--height erwartet eine ganze Zahl von 300 bis 1500 Pixeln, nicht "299".)"},
      {{"render", "@tour.alp", "@neu.png", "--height"}, 2, "--height erwartet eine Bildgröße in Pixeln."},
      {{"dump", "extract", "@Connect.dat", "0", "-o", "@neu.alp"}, 2,
       R"(dump extract: N ist die Nummer einer Tour der Liste, ab 1, nicht "0".)"},
      {{"dump", "extract", "@Connect.dat", "-2", "-o", "@neu.alp"}, 2,
       R"(dump extract: N ist die Nummer einer Tour der Liste, ab 1, nicht "-2".)"},
      {{"dump", "extract", "@Connect.dat", "zwei", "-o", "@neu.alp"}, 2,
       R"(dump extract: N ist die Nummer einer Tour der Liste, ab 1, nicht "zwei".)"},
      {{"dump", "extract", "@Connect.dat", "3", "-o", "@neu.alp"}, 1,
       "Tour 3 gibt es nicht: die Rohdaten enthalten 2 Touren."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args;
    std::string shown;
    for (const std::string& a : c.args) {
      args.push_back(a.front() == '@' ? path(a.substr(1)) : a);
      shown += a + " ";
    }
    const bool render = std::find(c.args.begin(), c.args.end(), "render") != c.args.end();
    const std::string output = path(render ? "aus.png" : "aus.alp");
    if (c.output != Output::None) testing::writeText(output, kOld);

    const CliRun r = RunCliCaptured(args, store_);
    EXPECT_EQ(r.rc, c.rc) << shown << "\n" << r.err;
    EXPECT_EQ(FirstLine(r.err), c.firstErrLine) << shown;
    if (c.rc != 0) EXPECT_TRUE(r.out.empty()) << shown << r.out;
    if (!c.outHas.empty()) EXPECT_NE(r.out.find(c.outHas), std::string::npos) << shown << r.out;
    if (c.output == Output::Kept) EXPECT_EQ(testing::readText(output), kOld) << shown;
    if (c.output == Output::Replaced) {
      const std::string bytes = testing::readText(output);
      EXPECT_EQ(bytes.substr(0, 2), render ? "\x89P" : "\x78\xDA") << shown;
    }
    fs::remove(output);
  }
  // Nothing was written where a run was refused before its output.
  EXPECT_FALSE(fs::exists(path("neu.alp")));
  EXPECT_FALSE(fs::exists(path("neu.png")));
}

TEST_F(CliRefusals, HelpNamesTheOptionThatAnswersYes) {
  const CliRun r = RunCliCaptured({"--help"}, store_);
  EXPECT_EQ(r.rc, 0);
  EXPECT_NE(r.out.find("--yes, -y"), std::string::npos) << r.out;
  // The option alone is no command.
  const CliRun bare = RunCliCaptured({"--yes"}, store_);
  EXPECT_EQ(bare.rc, 2);
  EXPECT_EQ(FirstLine(bare.err), "Aufruf: altimara-cli <Befehl>");
}

}  // namespace
}  // namespace alt
