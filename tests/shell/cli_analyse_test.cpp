/*
 * Runs the command-line tool's analyse and render subcommands on a small hand-built tour and
 * checks the JSON they print. SplitFile builds five points, a kilometre and a minute apart, with
 * one split and one surface change. The fixture writes that tour into a temporary directory and
 * runs the tool against an in-memory settings store. Each case then searches stdout for fixed JSON
 * fragments or checks the exit code and stderr. Exit code 2 marks a malformed command line and 1 a
 * missing file. The render case also counts pixels of the bar colour in the PNG it writes.
 */
#include <QImage>
#include <gtest/gtest.h>

#include <memory>

#include "cli_run_support.h"
#include "model/profile_file.h"
#include "model/time_arithmetic.h"
#include "settings_test_support.h"

namespace alt {
namespace {

using testing::CliRun;
using testing::RunCliCaptured;

// Five points a kilometre apart, a minute apart, the third one a split; 2 km of road, then gravel.
std::string SplitFile() {
  // The profile is built on the heap and filled only for indices 0..4; LastIndex 4 below marks the
  // last valid point.
  auto p = std::make_unique<TProfile>();
  TDKPType& s = p->series;
  const int pulses[] = {150, 150, 170, 140, 95};
  for (int i = 0; i < 5; ++i) {
    // Distance is in kilometres, so the tour is 4 km long; altitude climbs 10 m per kilometre,
    // which is a 1 % gradient on every stretch.
    s.Distance[i] = i;
    s.Altitude[i] = 100 + 10 * i;
    // Day seconds start at 36000, which SecondsToClock turns into "10:00:00", matching StartTime;
    // each point is 60 s later.
    s.DaySeconds[i] = 36000 + 60 * i;
    s.TimeText[i] = SecondsToClock(s.DaySeconds[i]);
    s.Pulse[i] = static_cast<std::uint16_t>(pulses[i]);
    s.Speed[i] = 60;
    s.Temperature[i] = 20;
  }
  // The JSON output is expected to carry this label as "Brücke", converted from the Windows-1252
  // record.
  s.PointLabel[2] = "Br\xFC" "cke";  // the records hold Windows-1252
  // Surface 3 from point 2 on makes the last 2 km differ from the first 2 km; the surfaces test
  // expects a 50/50 split.
  s.Surface[2] = 3;
  p->LastIndex = 4;
  p->header.MaxPulse = 170;
  p->header.MaxSpeed = 60;
  p->header.StartTime = "10:00:00";
  // Header totals are set by hand and are what the splits output reports as Gesamtfahrzeit and
  // Endzeit.
  p->header.TotalTime = "00:04:00";
  p->header.RidingTime = "00:04:00";
  p->header.TotalDistance = 4;
  ProfileChart chart;
  chart.Phoehe = 300;
  chart.Pbreite = 600;
  chart.XSkala = 1;
  chart.YSkala = 200;
  chart.SF = 0.1;
  // The last argument of BuildProfileFile is what the info command reports as StoredSourceCode
  // (see the profile tests).
  return BuildProfileFile(*p, chart, 5);
}

class CliAnalyse : public ::testing::Test {
 protected:
  // Passing store_ makes every run read its settings from the in-memory store, so a test can
  // change them with writeText.
  CliRun run(const std::vector<std::string>& args) { return RunCliCaptured(args, store_); }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
  std::string tour() {
    // The file is rewritten on each call, so every tour() returns a fresh copy at the same path.
    testing::writeText(path("tour.alp"), SplitFile());
    return path("tour.alp");
  }
  // Substring search keeps the checks independent of key order and of other fields in the output.
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  testing::TempDir dir_;
  testing::MemoryStore store_;
};

// Pulse classes are 10 wide: 150 and 150 fall into class 150, which is 2 of 5 = 40 %, and 95 falls
// into class 90, which is 1 of 5 = 20 %.
TEST_F(CliAnalyse, HistogramAsJsonWithTheWindowsTexts) {
  const CliRun r = run({"analyse", tour(), "--histogram", "pulse"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(Has(r.out, R"j("Titel":"Herzfrequenz","Achse":"P/min","Einheit":"%","Achsenende":50,"Punkte":5)j"))
      << r.out;
  // 150..159: two of five points
  EXPECT_TRUE(Has(r.out, R"j({"Klasse":150,"Wert":40,"Text":"Prozentwert: 40,0 %"})j")) << r.out;
  EXPECT_TRUE(Has(r.out, R"j({"Klasse":90,"Wert":20,"Text":"Prozentwert: 20,0 %"})j")) << r.out;
}

// The first two runs use the default stored modes; writing HModes then changes both the speed
// title and the gradient weighting.
TEST_F(CliAnalyse, SpeedAndGradientModesComeFromTheStoredModes) {
  const std::string file = tour();
  EXPECT_TRUE(Has(run({"analyse", file, "--histogram", "speed"}).out, R"j("Titel":"Geschwindigkeit pro Kilometer")j"));
  EXPECT_TRUE(Has(run({"analyse", file, "--histogram", "gradient"}).out, R"j("Titel":"Steigung")j"));
  // After this, the speed histogram becomes a km/h distribution, and the gradient histogram counts
  // kilometres instead of percent of points.
  store_.writeText("", "HModes", "2,1,1,1,1,1");
  const CliRun speed = run({"analyse", file, "--histogram", "speed"});
  EXPECT_TRUE(Has(speed.out, R"j("Titel":"Geschwindigkeit","Achse":"km/h","Einheit":"%")j")) << speed.out;
  const CliRun gradient = run({"analyse", file, "--histogram", "gradient"});
  // four pairs of 1 km at 1 %
  EXPECT_TRUE(Has(gradient.out, R"j({"Klasse":0,"Wert":4,"Text":"Kilometerwert: 4,0 km  ->  100,0 %"})j"))
      << gradient.out;
}

// With one split at point 2, the single row covers 10:00 to 10:02 over 2 km. Its pulse column,
// 170, is the split point's own value.
TEST_F(CliAnalyse, SplitsWithTheirFields) {
  const CliRun r = run({"analyse", tour(), "--splits"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(Has(r.out, R"j("Startzeit":"10:00:00","Endzeit":"10:04:00","Gesamtfahrzeit":"00:04:00",)j"
                         R"j("Ausgangshöhe":"100 m","Zwischenzeiten":1,"Erholungszeit":"1:00")j"))
      << r.out;
  EXPECT_TRUE(Has(r.out, R"j("Spalten":["Nr.","       Zeit","Rundenzeit")j")) << r.out;
  EXPECT_TRUE(Has(r.out, R"j("Zeilen":[["1","00:02:00","00:02:00","170","-30","60,00","60,00","2,00","2,00",)j"
                         R"j("120","600,0","1,0","20,0"]])j"))
      << r.out;
  EXPECT_TRUE(Has(r.out, R"j("Kommentare":["Brücke"])j")) << r.out;
}

// Every point moves at speed 60, so the stops output counts the whole 4 minutes as riding time and
// gives pauses 0 %.
TEST_F(CliAnalyse, StopsAndSurfaces) {
  const std::string file = tour();
  const CliRun stops = run({"analyse", file, "--stops"});
  ASSERT_EQ(stops.rc, 0) << stops.err;
  EXPECT_TRUE(Has(stops.out, R"j({"Feld":"Netto-Fahrzeit:","Zeit":"00:04:00","Anteil":"100,0 %"})j")) << stops.out;
  EXPECT_TRUE(Has(stops.out, R"j("Legende":["100 % (Fahrt)","0 % (Pausen)","0 % (Kurzstopps)"])j")) << stops.out;
  const CliRun surfaces = run({"analyse", file, "--surfaces"});
  ASSERT_EQ(surfaces.rc, 0) << surfaces.err;
  EXPECT_TRUE(Has(surfaces.out, R"j({"Feld":"Straße:","km":"2,00 km","Anteil":"50,0 %"})j")) << surfaces.out;
  EXPECT_TRUE(Has(surfaces.out, R"j({"Feld":"Total:","km":"4,00 km","Anteil":"100 %"})j")) << surfaces.out;
  EXPECT_TRUE(Has(surfaces.out, R"j("Kreis":[50,0,50,0])j")) << surfaces.out;
}

// Six cases cover a missing mode, a missing histogram kind, an unknown kind, two modes at once, a
// missing file argument and an unknown option. Each must exit with 2, name the subcommand on
// stderr and print nothing on stdout.
TEST_F(CliAnalyse, RefusesMalformedCommandLinesAndMissingFiles) {
  const std::string file = tour();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"analyse", file}, {"analyse", file, "--histogram"},
        {"analyse", file, "--histogram", "Puls"}, {"analyse", file, "--splits", "--stops"},
        {"analyse", "--splits"}, {"analyse", file, "--splits", "--colour"}}) {
    const CliRun r = run(args);
    EXPECT_EQ(r.rc, 2) << args.size();
    EXPECT_TRUE(Has(r.err, "analyse")) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  // A well-formed command on a file that does not exist exits with 1 instead of 2.
  const CliRun missing = run({"analyse", path("none.alp"), "--splits"});
  EXPECT_EQ(missing.rc, 1);
  EXPECT_TRUE(missing.out.empty());
}

TEST_F(CliAnalyse, RenderDrawsTheHistogram) {
  // Rendering draws through Qt, so a GUI application object must exist first.
  testing::EnsureGuiApplication();
  const CliRun r = run({"render", tour(), path("pulse.png"), "--histogram", "pulse"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "Herzfrequenz\n");
  const QImage image(QString::fromStdString(path("pulse.png")));
  // The PNG is 600×400, and more than 500 pixels in the bar colour show that bars were actually
  // drawn.
  ASSERT_EQ(image.size(), QSize(600, 400));
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) red += QColor(image.pixel(x, y)) == QColor(255, 98, 98);
  EXPECT_GT(red, 500);
  // An unknown histogram kind is a command-line error for render as well.
  EXPECT_EQ(run({"render", tour(), path("x.png"), "--histogram", "wind"}).rc, 2);
}

}  // namespace
}  // namespace alt
