// GPX, TCX and FIT files through the tour-file import: what they bring and how bad ones are refused.
#include <gtest/gtest.h>

#include "import/fit_conversion.h"
#include "import/tour_file_import.h"
#include "import/tour_import_messages.h"
#include "import/tour_import_support.h"
#include "platform/qt_process_runner.h"

namespace alt::testing {
namespace {

// Everything one import needs, starting from the edited tour, plus a staging object kept for
// ImportTourBytes; bytes imports text under a name without writing any file.
struct ImportRun {
  std::unique_ptr<Workspace> ws = WorkspaceWithTour();
  ScriptedPrompter prompter;
  RecordingTourHost host;
  FakeClock clock;
  ImportStaging staging;

  TourImportResult bytes(const std::string& text, const std::string& name) {
    return ImportTourBytes(*ws, text, name, clock, prompter, host, staging);
  }
  // Returns an empty string when no message came, so the result can always be streamed into a
  // failed assertion.
  std::string lastMessage() const { return prompter.messages.empty() ? "" : prompter.messages.back().text; }
};

// GPX opening with a default namespace and the tp prefix, which the tests use for temperature,
// heart rate and cadence inside extensions.
constexpr char kGpxHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
    "xmlns:tp=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\">\n";

TEST(GpxImport, TrackWithExtensionsGivesDistancesAndChannels) {
  ImportRun run;
  // Three points along the equator, 0.01° apart (1.112 km each on the mean sphere).
  const std::string gpx = std::string(kGpxHead) +
                          "<trk><trkseg>"
                          "<trkpt lat=\"0\" lon=\"0\"><ele>100.4</ele><time>2024-05-01T08:00:00Z</time>"
                          "<name>Start &amp; Ziel</name>"
                          "<extensions><tp:TrackPointExtension><tp:atemp>18.5</tp:atemp><tp:hr>120</tp:hr>"
                          "<tp:cad>80</tp:cad></tp:TrackPointExtension></extensions></trkpt>"
                          "<trkpt lat=\"0\" lon=\"0.01\"><ele>110</ele><time>2024-05-01T08:02:00Z</time></trkpt>"
                          "</trkseg><trkseg>"
                          "<trkpt lat=\"0\" lon=\"0.02\"><ele>95.6</ele><time>2024-05-01T08:04:00Z</time></trkpt>"
                          "</trkseg></trk></gpx>";
  const TourImportResult r = run.bytes(gpx, "/x/ride.gpx");
  ASSERT_TRUE(r.imported) << run.lastMessage();
  EXPECT_EQ(r.kind, TourFileKind::Gpx);
  const TProfile& p = run.ws->profile;
  EXPECT_EQ(p.LastIndex, 2);
  // 0.01° of longitude on the equator is about 1.112 km; the third point lies in a new segment,
  // yet its distance keeps adding up to 2.224 km.
  EXPECT_NEAR(p.series.Distance[1], 1.112, 0.001);
  EXPECT_NEAR(p.series.Distance[2], 2.224, 0.001);
  EXPECT_NEAR(p.header.TotalDistance, 2.224, 0.001);
  // Elevations are rounded to whole metres: 100.4 to 100, 95.6 to 96.
  EXPECT_EQ(p.series.Altitude[0], 100);
  EXPECT_EQ(p.series.Altitude[2], 96);
  EXPECT_EQ(p.series.Pulse[0], 120);
  // A point without extensions gets pulse 0, and its missing temperature comes in as -40.
  EXPECT_EQ(p.series.Pulse[1], 0);
  EXPECT_EQ(p.series.Cadence[0], 80);
  EXPECT_DOUBLE_EQ(p.series.Temperature[0], 18.5);
  EXPECT_DOUBLE_EQ(p.series.Temperature[1], -40);
  // The name is unescaped, so &amp; becomes &.
  EXPECT_EQ(p.series.PointLabel[0], "Start & Ziel");
  // 1.112 km in 2 minutes is 1.112 × 30, about 33.4 km/h.
  EXPECT_NEAR(p.series.Speed[1], 1.112 * 30, 0.05);
  // Total time runs from the first point to the last, 4 minutes, across the segment break.
  EXPECT_EQ(p.header.TotalTime, "00:04:00");
  EXPECT_EQ(p.series.DaySeconds[2] - p.series.DaySeconds[0], 240);
  EXPECT_EQ(run.ws->options.SourceCode, 5);
  // Changed is false after the import, though WorkspaceWithTour set it true.
  EXPECT_FALSE(run.ws->options.Changed);
}

TEST(GpxImport, RouteWithoutTimesIsATourWithoutTimeAxis) {
  ImportRun run;
  const std::string gpx = std::string(kGpxHead) +
                          "<rte><rtept lat=\"47.0\" lon=\"8.0\"><ele>400</ele></rtept>"
                          "<rtept lat=\"47.01\" lon=\"8.0\"><ele>420</ele></rtept></rte></gpx>";
  const TourImportResult r = run.bytes(gpx, "route.gpx");
  ASSERT_TRUE(r.imported) << run.lastMessage();
  // Without times the host is told to drop the time axis, and route points are read like track
  // points.
  EXPECT_TRUE(run.host.timeAxisOff);
  // 0.01° of latitude is also about 1.112 km.
  EXPECT_NEAR(run.ws->profile.series.Distance[1], 1.112, 0.001);
  EXPECT_EQ(run.ws->options.SourceCode, 3);
}

// message is the text expected as the last one shown.
struct BadCase {
  const char* what;
  std::string bytes;
  const char* message;
};

// Every case is named .gpx, yet the TCX cases get the TCX messages, so the content picks the
// reader; each case compares against a fresh WorkspaceWithTour.
TEST(TrackImport, BadFilesAreRefusedAndTheTourStays) {
  const std::vector<BadCase> cases{
      {"gpx without track", std::string(kGpxHead) + "<wpt lat=\"1\" lon=\"2\"/></gpx>", kNoTrackText},
      {"broken gpx", std::string(kGpxHead) + "<trk><trkseg><trkpt lat=\"0\" lon=\"0\"><ele>1</trkpt>", kGpxFailedText},
      {"gpx cut off", std::string(kGpxHead) + "<trk><trkseg><trkpt lat=\"0\" lon=\"0\"/>", kGpxFailedText},
      {"tcx without points",
       "<?xml version=\"1.0\"?><TrainingCenterDatabase><Activities><Activity Sport=\"Biking\"><Id>x</Id>"
       "</Activity></Activities></TrainingCenterDatabase>",
       kNoTrackText},
      {"broken tcx", "<TrainingCenterDatabase><Activities><Activity><Lap><Track><Trackpoint>", kTcxFailedText},
  };
  for (const BadCase& c : cases) {
    ImportRun run;
    auto before = WorkspaceWithTour();
    const TourImportResult r = run.bytes(c.bytes, "bad.gpx");
    EXPECT_FALSE(r.imported) << c.what;
    // Each refusal must report told as well as show the expected message.
    EXPECT_TRUE(r.told) << c.what;
    EXPECT_EQ(run.lastMessage(), c.message) << c.what;
    ExpectSameProfile(run.ws->profile, before->profile);
    // Changed stays true, since a refused import leaves the open tour's options as they were.
    EXPECT_TRUE(run.ws->options.Changed) << c.what;
  }
}

TEST(TcxImport, LapsNotesDistancesAndHeartRates) {
  ImportRun run;
  const std::string tcx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">"
      "<Activities><Activity Sport=\"Biking\"><Id>2024-05-01T08:00:00Z</Id>"
      "<Lap StartTime=\"2024-05-01T08:00:00Z\"><Track>"
      "<Trackpoint><Time>2024-05-01T08:00:00Z</Time><AltitudeMeters>500</AltitudeMeters>"
      "<DistanceMeters>0</DistanceMeters><HeartRateBpm><Value>100</Value></HeartRateBpm><Cadence>70</Cadence>"
      "</Trackpoint>"
      "<Trackpoint><Time>2024-05-01T08:01:00Z</Time><AltitudeMeters>510</AltitudeMeters>"
      "<DistanceMeters>400</DistanceMeters><HeartRateBpm><Value>110</Value></HeartRateBpm></Trackpoint>"
      "</Track></Lap>"
      "<Lap StartTime=\"2024-05-01T08:02:00Z\"><Track>"
      "<Trackpoint><Time>2024-05-01T08:02:00Z</Time><AltitudeMeters>520</AltitudeMeters>"
      "<DistanceMeters>900</DistanceMeters></Trackpoint>"
      "</Track><Notes>Pause &lt;kurz&gt;</Notes></Lap>"
      "<Notes>nicht für einen Punkt</Notes>"
      "</Activity></Activities></TrainingCenterDatabase>";
  const TourImportResult r = run.bytes(tcx, "ride.tcx");
  ASSERT_TRUE(r.imported) << run.lastMessage();
  EXPECT_EQ(r.kind, TourFileKind::Tcx);
  const TProfile& p = run.ws->profile;
  EXPECT_EQ(p.LastIndex, 2);
  // DistanceMeters is cumulative and comes in as km: 400 m is 0.4.
  EXPECT_DOUBLE_EQ(p.series.Distance[1], 0.4);
  EXPECT_DOUBLE_EQ(p.series.Distance[2], 0.9);
  EXPECT_EQ(p.series.Pulse[1], 110);
  EXPECT_EQ(p.series.Cadence[0], 70);
  // The second lap holds only point 2, and its Notes, unescaped, label that point; the Notes of
  // the activity label none.
  EXPECT_EQ(p.series.PointLabel[2], "Pause <kurz>");
  // Point 1 ends the first lap, which has no Notes, so it stays unlabelled.
  EXPECT_EQ(p.series.PointLabel[1], "");
  // The largest of 100 and 110; point 2 has no heart rate.
  EXPECT_EQ(p.header.MaxPulse, 110);
}

// Replaces process runs in the FIT tests: it records the program and arguments and, when the
// outcome says started and writes is set, creates the output file at the last argument.
class FakeRunner : public ProcessRunner {
 public:
  ProcessOutcome outcome;
  std::string program;
  std::vector<std::string> arguments;
  std::string writes;  // what the converter writes to its output file
  ProcessOutcome run(const std::string& p, const std::vector<std::string>& a) override {
    program = p;
    arguments = a;
    // The last argument is taken as the output path, so the import must pass that path last.
    if (outcome.started && !writes.empty()) std::ofstream(a.back(), std::ios::binary) << writes;
    return outcome;
  }
  bool startDetached(const std::string&, const std::vector<std::string>&) override { return false; }
};

// Overrides Processes so the FIT import runs the FakeRunner.
class FitHost : public RecordingTourHost {
 public:
  FakeRunner runner;
  ProcessRunner& Processes() override { return runner; }
};

TEST(FitImport, WithoutGpsbabelTheMessageNamesThePackage) {
  ImportTempDir dir;
  // The next test imports plain text under a .fit name as a FIT file, so these bytes are not what
  // the routing relies on.
  const fs::path fit = dir.write("ride.fit", std::string("\x0e\x10\x00\x00.FIT", 8));
  auto ws = WorkspaceWithTour();
  ScriptedPrompter prompter;
  FitHost host;
  // started false means the program could not be run; the message must quote "gpsbabel", and the
  // program asked for is still that name.
  host.runner.outcome.started = false;
  const TourImportResult r = ImportTourFile(*ws, fit, FakeClock(), prompter, host);
  EXPECT_FALSE(r.imported);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_NE(prompter.messages[0].text.find("\"gpsbabel\""), std::string::npos);
  EXPECT_EQ(host.runner.program, "gpsbabel");
  // Changed and the old tour name show the open tour was kept.
  EXPECT_TRUE(ws->options.Changed);
  EXPECT_EQ(ws->profile.header.TourName, "Bestehende Tour");
}

TEST(FitImport, ConvertedGpxIsImported) {
  ImportTempDir dir;
  const fs::path fit = dir.write("ride.fit", "fit bytes");
  auto ws = WorkspaceWithTour();
  ScriptedPrompter prompter;
  FitHost host;
  host.runner.outcome = {true, true, 0};
  host.runner.writes = std::string(kGpxHead) +
                       "<trk><trkseg><trkpt lat=\"0\" lon=\"0\"><ele>5</ele><time>2024-05-01T08:00:00Z</time></trkpt>"
                       "<trkpt lat=\"0\" lon=\"0.01\"><ele>6</ele><time>2024-05-01T08:01:00Z</time></trkpt>"
                       "</trkseg></trk></gpx>";
  const TourImportResult r = ImportTourFile(*ws, fit, FakeClock(), prompter, host);
  ASSERT_TRUE(r.imported);
  EXPECT_EQ(r.kind, TourFileKind::Fit);
  EXPECT_EQ(ws->profile.LastIndex, 1);
  const std::vector<std::string>& a = host.runner.arguments;
  ASSERT_GE(a.size(), 4u);
  // Index 3 holds the input path, the same place the real call below puts it, after -i, the format
  // and -f.
  EXPECT_EQ(a[3], fit.string());
  // FileName is the FIT file, not the converted GPX.
  EXPECT_EQ(ws->options.FileName, "ride.fit");
}

TEST(FitImport, FailedConversionIsReported) {
  ImportTempDir dir;
  const fs::path fit = dir.write("ride.fit", "fit bytes");
  auto ws = WorkspaceWithTour();
  ScriptedPrompter prompter;
  FitHost host;
  // Only the last value differs from the successful case, and that alone ends the import with
  // kFitFailedText.
  host.runner.outcome = {true, true, 1};
  EXPECT_FALSE(ImportTourFile(*ws, fit, FakeClock(), prompter, host).imported);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text, kFitFailedText);
}

}  // namespace
}  // namespace alt::testing

namespace alt::testing {
namespace {

// With the real gpsbabel: a FIT file it wrote itself comes in with its points and altitudes.
TEST(FitImport, RealGpsbabelConvertsItsOwnFitFile) {
  // Uses the real process runner; the test is skipped when gpsbabel cannot be started.
  QtProcessRunner runner;
  ImportTempDir dir;
  const fs::path gpx = dir.write("in.gpx", std::string(kGpxHead) +
                                               "<trk><trkseg><trkpt lat=\"47\" lon=\"8\"><ele>400</ele>"
                                               "<time>2024-05-01T08:00:00Z</time></trkpt>"
                                               "<trkpt lat=\"47.01\" lon=\"8\"><ele>410</ele>"
                                               "<time>2024-05-01T08:02:00Z</time></trkpt></trkseg></trk></gpx>");
  const fs::path fit = dir.path() / "ride.fit";
  // gpsbabel writes the FIT file from a two-point GPX, and the import must bring both points back.
  const ProcessOutcome made =
      runner.run(kGpsbabelProgram, {"-i", "gpx", "-f", gpx.string(), "-o", "garmin_fit", "-F", fit.string()});
  if (!made.started) GTEST_SKIP() << "gpsbabel is not installed";
  ASSERT_TRUE(made.finished && made.exitCode == 0);
  auto ws = WorkspaceWithTour();
  ScriptedPrompter prompter;
  RecordingTourHost host;
  const TourImportResult r = ImportTourFile(*ws, fit, FakeClock(), prompter, host);
  ASSERT_TRUE(r.imported) << (prompter.messages.empty() ? "" : prompter.messages.back().text);
  EXPECT_EQ(ws->profile.LastIndex, 1);
  // 410 is the second point's elevation; 0.01° of latitude is about 1.112 km, checked with a
  // looser tolerance after the round trip.
  EXPECT_EQ(ws->profile.series.Altitude[1], 410);
  EXPECT_NEAR(ws->profile.series.Distance[1], 1.112, 0.002);
}

}  // namespace
}  // namespace alt::testing
