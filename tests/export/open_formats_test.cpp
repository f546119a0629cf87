// GPX, TCX and CSV written from a tour, and GPX and TCX read back through the tour-file import.
#include <gtest/gtest.h>

#include "export/csv_writer.h"
#include "export/gpx_writer.h"
#include "export/tcx_writer.h"
#include "export/tour_instants.h"
#include "export_fixtures.h"
#include "import/tour_file_import.h"
#include "import/tour_import_support.h"

namespace alt::testing {
namespace {

// Five points whose clock passes midnight between the third and fourth points. They carry a label
// that needs XML escaping, a hidden label starting with a semicolon, a single-byte label, and one
// point with pulse 0, cadence 0 and temperature -40; the tour name contains quotes.
std::unique_ptr<TProfile> sampleTour() {
  auto p = MakeTour({{0.0, 400, "23:58:00", 118, 72, 21.5, 0, "Start <A&B>"},
                     {0.43, 405, "23:59:00", 125, 80, 21.0, 25.8},
                     {1.27, 398, "23:59:59", 0, 0, -40, 50.4, ";versteckt"},
                     {2.55, 412, "00:01:30", 140, 90, 19.5, 50.6, "Br\xFC" "cke"},
                     {7.89, 380, "00:08:10", 131, 85, 18.0, 48.0}},
                    "31.12.2023");
  p->header.TourName = "Silvester \"Runde\"";
  return p;
}

// Feeds the exported bytes through the same import a user's file takes, with scripted prompts and
// a fixed clock, and fills the workspace that is passed in. If the import fails, the last prompt
// message explains why.
TourImportResult reimport(const std::string& bytes, const std::string& name, Workspace& ws) {
  ScriptedPrompter prompter;
  RecordingTourHost host;
  ImportStaging staging;
  const TourImportResult r = ImportTourBytes(ws, bytes, name, FakeClock(), prompter, host, staging);
  EXPECT_TRUE(r.imported) << (prompter.messages.empty() ? "" : prompter.messages.back().text);
  return r;
}

// Compares the tours point by point. Distance may differ by 0.0005 and temperature by 0.05, and
// temperature is compared only when the format is expected to carry it.
void expectSamePoints(const TProfile& a, const TProfile& b, bool temperature) {
  ASSERT_EQ(a.LastIndex, b.LastIndex);
  for (int i = 0; i <= a.LastIndex; ++i) {
    EXPECT_NEAR(a.series.Distance[i], b.series.Distance[i], 0.0005) << i;
    EXPECT_EQ(a.series.Altitude[i], b.series.Altitude[i]) << i;
    EXPECT_EQ(a.series.Pulse[i], b.series.Pulse[i]) << i;
    EXPECT_EQ(a.series.Cadence[i], b.series.Cadence[i]) << i;
    EXPECT_EQ(a.series.TimeText[i], b.series.TimeText[i]) << i;
    if (temperature) EXPECT_NEAR(a.series.Temperature[i], b.series.Temperature[i], 0.05) << i;
  }
}

TEST(GpxExport, RoundTripKeepsPointsChannelsAndLabels) {
  auto tour = sampleTour();
  // Exporting with the local UTC offset at the start should give back the same local clock times
  // on re-import.
  const std::string gpx = BuildGpx(*tour, {LocalUtcOffsetAtStart(*tour)});
  EXPECT_NE(gpx.find("<trk>"), std::string::npos);
  // Labels are XML-escaped in the file and unescaped again on import.
  EXPECT_NE(gpx.find("<name>Start &lt;A&amp;B&gt;</name>"), std::string::npos);
  Workspace ws;
  reimport(gpx, "rt.gpx", ws);
  expectSamePoints(*tour, ws.profile, true);
  EXPECT_EQ(ws.profile.series.PointLabel[0], "Start <A&B>");
  // In GPX a hidden label survives the round trip with its semicolon.
  EXPECT_EQ(ws.profile.series.PointLabel[2], ";versteckt");
  EXPECT_EQ(ws.profile.series.PointLabel[3], "Br\xFC" "cke");
  EXPECT_EQ(ws.profile.header.TourDate, "31.12.2023");
  EXPECT_EQ(ws.profile.header.StartTime, "23:58:00");
}

TEST(GpxExport, TimesAreUtcAndPassMidnightIntoTheNextDay) {
  auto tour = sampleTour();
  // With an offset of 3600 s, local 23:58:00 is written as 22:58:00 UTC. The point after local
  // midnight, 00:01:30, falls back onto the earlier day as 23:01:30 UTC.
  const std::string gpx = BuildGpx(*tour, {3600});
  EXPECT_NE(gpx.find("<time>2023-12-31T22:58:00Z</time>"), std::string::npos);
  EXPECT_NE(gpx.find("<time>2023-12-31T23:01:30Z</time>"), std::string::npos);
  // With no offset, the last point at 00:08:10 already lies on the next calendar day.
  const std::string utc = BuildGpx(*tour, {0});
  EXPECT_NE(utc.find("<time>2024-01-01T00:08:10Z</time>"), std::string::npos);
}

TEST(GpxExport, TourWithoutTimesIsARoute) {
  // Without clock times, GPX writes a route instead of a timed track, and TCX is not built at all.
  auto tour = MakeTour({{0.0, 100, ""}, {1.0, 150, ""}, {2.5, 120, ""}});
  const std::string gpx = BuildGpx(*tour, {});
  EXPECT_EQ(gpx.find("<trk>"), std::string::npos);
  EXPECT_EQ(gpx.find("<time>"), std::string::npos);
  EXPECT_NE(gpx.find("<rte>"), std::string::npos);
  Workspace ws;
  reimport(gpx, "route.gpx", ws);
  EXPECT_EQ(ws.profile.LastIndex, 2);
  EXPECT_NEAR(ws.profile.series.Distance[2], 2.5, 0.0005);
  EXPECT_EQ(ws.profile.series.Altitude[1], 150);
  EXPECT_FALSE(BuildTcx(*tour, {}).has_value());
}

TEST(TcxExport, RoundTripKeepsPointsAndLapNotes) {
  auto tour = sampleTour();
  const auto tcx = BuildTcx(*tour, {LocalUtcOffsetAtStart(*tour)});
  ASSERT_TRUE(tcx.has_value());
  // Two laps: the start and the visible label "Brücke"; ";versteckt" starts none.
  std::size_t laps = 0;
  for (auto at = tcx->find("<Lap "); at != std::string::npos; at = tcx->find("<Lap ", at + 1)) ++laps;
  EXPECT_EQ(laps, 2u);
  // 2550.0 is the 2.55 km of the labelled point, written in metres with one decimal.
  EXPECT_NE(tcx->find("<DistanceMeters>2550.0</DistanceMeters>"), std::string::npos);
  Workspace ws;
  reimport(*tcx, "rt.tcx", ws);
  auto expected = sampleTour();
  expected->series.PointLabel[2].clear();  // a hidden label is no lap of its own
  // Temperature is not compared after the TCX round trip.
  expectSamePoints(*expected, ws.profile, false);
  EXPECT_EQ(ws.profile.series.PointLabel[0], "Start <A&B>");
  EXPECT_EQ(ws.profile.series.PointLabel[3], "Br\xFC" "cke");
}

TEST(CsvExport, HeaderWithUnitsPointDecimalsAndQuotedLabels) {
  // The label holds a comma and quotes, so it is quoted and its inner quotes are doubled. The
  // first point's zero pulse, zero cadence and -40 temperature come out as empty fields.
  auto tour = MakeTour({{0.0, 400, "09:00:00", 0, 0, -40, 0, "a,b \"c\""}, {1.255, 410, "09:01:00", 120, 80, 20.25, 75.35}});
  const std::string csv = BuildCsv(*tour);
  // Numbers use a decimal point and are rounded: 1.255 to 1.26, 20.25 to 20.3 and 75.35 to 75.4.
  // The closing 0.8 equals a 10 m climb over 1255 m as a percentage, about 0.797. Lines end in CR
  // LF.
  const std::string expected = std::string(kCsvHeader) +
                               "\r\n"
                               "09:00:00,0.00,400,0.0,,,,0.0,\"a,b \"\"c\"\"\"\r\n"
                               "09:01:00,1.26,410,75.4,120,20.3,80,0.8,\r\n";
  EXPECT_EQ(csv, expected);
}

}  // namespace
}  // namespace alt::testing
