/*
 * Tests ReadMorvidaneTour by building tour byte images from a TurSpec with BuildTur, reading each
 * into a fresh TProfile through a RecordingDecodeHost, and checking the status, the per-point
 * series and the header. Parameterized suites run one tour through several version layouts, run
 * damaged or truncated files that must come back Damaged or still Ok, and place markers.
 * Standalone tests cover the import limit, the interval MorvidaneInterval derives from seconds
 * parts, the source code that follows it, speeds, value ranges, heart-rate capping, one-point
 * tours and midnight wrapping.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/import_staging.h"
#include "import/morvidane_reader.h"
#include "import/tour_file_builders.h"

namespace alt {
namespace {

using testing::BuildTur;
using testing::EvenRecords;
using testing::TurRecord;
using testing::TurSpec;

// Bundles one read's result, the profile it filled and the host that recorded the decoder's
// switches, so a test can check all three after readTur returns.
struct TurRead {
  TourReadResult result;
  std::unique_ptr<TProfile> profile = std::make_unique<TProfile>();
  RecordingDecodeHost host;
};

// Builds the bytes from the spec and reads them into the bundle's own profile and host, using
// default DecodeSettings unless the test passes its own.
std::unique_ptr<TurRead> readTur(const TurSpec& spec, const DecodeSettings& settings = DecodeSettings{}) {
  auto r = std::make_unique<TurRead>();
  r->result = ReadMorvidaneTour(BuildTur(spec), *r->profile, settings, r->host);
  return r;
}

// The name, date, start time and energy the layout test expects are not set here, so they come
// from the TurSpec or BuildTur defaults; the records lie 5 s apart, so point 6 sits at 08:15:30.
TurSpec sevenPoints(const std::string& version) {
  TurSpec s;
  s.version = version;
  s.records = EvenRecords(7, 5);
  return s;
}

// name becomes the test's suffix; version is written as the file's version line; notes are
// expected back unchanged in TProfile::Notes.
struct LayoutCase {
  const char* name;
  std::string version;
  bool fullLastRecord;
  std::vector<std::string> notes;
};

class MorvidaneLayouts : public ::testing::TestWithParam<LayoutCase> {};

// Every layout yields the same tour: the records, the header lines and the notes.
TEST_P(MorvidaneLayouts, ReadTheSameTour) {
  const LayoutCase& c = GetParam();
  TurSpec spec = sevenPoints(c.version);
  spec.fullLastRecord = c.fullLastRecord;
  spec.notes = c.notes;
  // Marker at 12 s: points lie 0, 5, 10, 15 s after the start, so point 3 at 15 s is the first
  // that has reached it, and only the text before the semicolon appears in the label.
  spec.markers = {{"12", "Quelle;am Weg"}};
  const auto r = readTur(spec);
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  const TProfile& p = *r->profile;
  // Seven records give indices 0 to 6.
  ASSERT_EQ(p.LastIndex, 6);
  for (int i = 1; i <= 6; ++i) {
    const TurRecord& rec = spec.records[i];
    // Records lie 0.05 apart in distance, so point i is expected at i * 0.05 within 1e-12.
    EXPECT_NEAR(p.series.Distance[i], i * 0.05, 1e-12) << i;
    EXPECT_EQ(p.series.Altitude[i], rec.altitude) << i;
    EXPECT_EQ(p.series.Pulse[i], rec.pulse) << i;
    EXPECT_EQ(p.series.Cadence[i], rec.cadence) << i;
    EXPECT_EQ(p.series.Temperature[i], rec.temperature) << i;
  }
  EXPECT_EQ(p.series.TimeText[1], "08:15:05");
  // 08:15:00 plus six steps of 5 s: 29700 + 30 = 29730.
  EXPECT_EQ(p.series.DaySeconds[6], 8 * 3600 + 15 * 60 + 30);
  // Point 0 carries the start label rather than a marker label, which is why the marker loop
  // further down starts at 1.
  EXPECT_EQ(p.series.PointLabel[0], "Start: (08:15:00)");
  EXPECT_EQ(p.series.PointLabel[3], "Quelle (08:15:12)");
  EXPECT_EQ(p.header.TourName, "Alpenrunde");
  EXPECT_EQ(p.header.TourDate, "14.07.2007");
  EXPECT_EQ(p.header.StartTime, "08:15:00");
  // Six steps of 5 s between the first and the last point.
  EXPECT_EQ(p.header.TotalTime, "00:00:30");
  EXPECT_EQ(p.header.Energy, 1234);
  EXPECT_EQ(p.Notes, c.notes);
  EXPECT_EQ(p.header.Interval, 5);
  // The 5 s interval gives source code 11, as the source-code test also shows (20 s gives 2).
  EXPECT_EQ(r->result.sourceCode, 11);
  // 6 steps * 0.05 = 0.3.
  EXPECT_NEAR(p.header.TotalDistance, 0.3, 1e-12);
}

// Versions 3, 2 and 1.4 must give identical tours; the version 2 and 1.4 cases carry sixteen-byte
// records.
INSTANTIATE_TEST_SUITE_P(
    Tur, MorvidaneLayouts,
    ::testing::Values(LayoutCase{"v3ShortLastRecord", "3", false, {}},
                      // The last record's three trailing zero bytes open the marker-count line.
                      LayoutCase{"v3FullLastRecord", "3", true, {}},
                      LayoutCase{"v3WithNotes", "3", false, {"Regen am Pass", "Kette geölt"}},
                      LayoutCase{"v2SixteenBytes", "2", false, {}},
                      LayoutCase{"v14SixteenBytesWithNotes", "1.4", false, {"eine Notiz"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An energy line reading Reserve counts as no energy and still reads Ok, unlike a word such as
// viel, which the damage suite expects to be Damaged.
TEST(Morvidane, ReserveInPlaceOfTheEnergyMeansNone) {
  TurSpec spec = sevenPoints("3");
  spec.energy = "Reserve";
  const auto r = readTur(spec);
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  EXPECT_EQ(r->profile->header.Energy, 0);
}

// Version 0 gets its own status, OldVersion, rather than Damaged.
TEST(Morvidane, VersionZeroIsRefusedAsOld) {
  const auto r = readTur(sevenPoints("0"));
  EXPECT_EQ(r->result.status, TourReadStatus::OldVersion);
}

struct DamageCase {
  const char* name;
  TurSpec spec;
  TourReadStatus expected;
};

// Takes the spec by value, so each case changes its own copy of a fresh sevenPoints spec; the
// captureless lambdas below convert to this function pointer.
TurSpec with(TurSpec s, void (*change)(TurSpec&)) {
  change(s);
  return s;
}

class MorvidaneDamage : public ::testing::TestWithParam<DamageCase> {};

// Counts the file announces are checked against what it holds; nothing is read beyond it.
TEST_P(MorvidaneDamage, IsTold) {
  const DamageCase& c = GetParam();
  const auto r = readTur(c.spec);
  EXPECT_EQ(r->result.status, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tur, MorvidaneDamage,
    ::testing::Values(
        DamageCase{"v3OneRecordMoreThanHeld", with(sevenPoints("3"), [](TurSpec& s) { s.countLine = "8"; }),
                   TourReadStatus::Damaged},
        // Files that end inside their record area.
        DamageCase{"v3ShortByOneByte",
                   with(sevenPoints("3"),
                        [](TurSpec& s) {
                          // One byte cut from the record area and no marker-count line after it,
                          // so the file ends inside the last record.
                          s.cutRecordBytes = 1;
                          s.markerCountLine = false;
                        }),
                   TourReadStatus::Damaged},
        DamageCase{"v2ShortByOneRecordByte",
                   with(sevenPoints("2"),
                        [](TurSpec& s) {
                          // In version 2, cutting two bytes reaches into the last sixteen-byte
                          // record, so it is Damaged, while the one-byte cut in the next case
                          // leaves every record whole and reads Ok.
                          s.cutRecordBytes = 2;
                          s.markerCountLine = false;
                        }),
                   TourReadStatus::Damaged},
        // Only the byte after the 16-byte records is missing: the records are all there.
        DamageCase{"v2WithoutTrailingByte",
                   with(sevenPoints("2"),
                        [](TurSpec& s) {
                          s.cutRecordBytes = 1;
                          s.markerCountLine = false;
                        }),
                   TourReadStatus::Ok},
        DamageCase{"hugeCount", with(sevenPoints("3"), [](TurSpec& s) { s.countLine = "20000"; }),
                   TourReadStatus::Damaged},
        DamageCase{"noPoints", with(sevenPoints("3"), [](TurSpec& s) { s.countLine = "0"; }), TourReadStatus::Damaged},
        DamageCase{"negativeCount", with(sevenPoints("3"), [](TurSpec& s) { s.countLine = "-3"; }),
                   TourReadStatus::Damaged},
        DamageCase{"countNoNumber", with(sevenPoints("3"), [](TurSpec& s) { s.countLine = "sieben"; }),
                   TourReadStatus::Damaged},
        DamageCase{"energyNoNumber", with(sevenPoints("3"), [](TurSpec& s) { s.energy = "viel"; }),
                   TourReadStatus::Damaged},
        DamageCase{"startNoTime", with(sevenPoints("3"), [](TurSpec& s) { s.start = "früh"; }),
                   TourReadStatus::Damaged},
        DamageCase{"markerPairMissing",
                   with(sevenPoints("3"),
                        [](TurSpec& s) {
                          // The marker count promises two pairs but only one follows.
                          s.markers = {{"5", "eins"}};
                          s.markerCount = "2";
                        }),
                   TourReadStatus::Damaged},
        DamageCase{"markerSecondsNoNumber",
                   with(sevenPoints("3"), [](TurSpec& s) { s.markers = {{"bald", "eins"}}; }),
                   TourReadStatus::Damaged},
        DamageCase{"noMarkerCountLine", with(sevenPoints("3"), [](TurSpec& s) { s.markerCountLine = false; }),
                   TourReadStatus::Ok},
        // Seconds parts 0, 0, 0, 0: no interval can be told, and no speed computed.
        DamageCase{"intervalZero", with(sevenPoints("3"), [](TurSpec& s) { s.records = EvenRecords(6, 60); }),
                   TourReadStatus::Damaged}),
    [](const auto& info) { return std::string(info.param.name); });

// Each cut keeps 0 bytes, 10 bytes, or everything before the first occurrence of one of two byte
// patterns in the built file, and every such prefix must read as Damaged.
TEST(Morvidane, HeaderCutShortIsDamaged) {
  const std::string bytes = BuildTur(sevenPoints("3"));
  for (std::size_t keep : {std::size_t{0}, std::size_t{10}, bytes.find("b3\r\n"), bytes.find("\x01\x02\x03\x04")}) {
    TProfile p;
    RecordingDecodeHost host;
    EXPECT_EQ(ReadMorvidaneTour(bytes.substr(0, keep), p, DecodeSettings{}, host).status, TourReadStatus::Damaged)
        << keep;
  }
}

// The limit is checked on the announced count, before a record is read.
TEST(Morvidane, TwentyFiveThousandPointsImportOneMoreIsRefused) {
  // Exactly kImportLimit records in version 2 still import; indices run 0 to kImportLimit - 1.
  TurSpec spec;
  spec.version = "2";
  spec.records = EvenRecords(kImportLimit, 2);
  auto r = readTur(spec);
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  EXPECT_EQ(r->profile->LastIndex, kImportLimit - 1);
  // Duplicating the last record makes the announced count kImportLimit + 1, which result.announced
  // reports back.
  spec.records.push_back(spec.records.back());
  r = readTur(spec);
  EXPECT_EQ(r->result.status, TourReadStatus::OverLimit);
  EXPECT_EQ(r->result.announced, kImportLimit + 1);
  // With no records left, the OverLimit verdict can come only from the count line; 4000000000
  // exceeds a 32-bit signed int and is still refused as over the limit, not as Damaged.
  spec.records.clear();
  spec.countLine = "4000000000";
  EXPECT_EQ(readTur(spec)->result.status, TourReadStatus::OverLimit);
}

struct IntervalCase {
  int parts[4];
  int interval;
};

TEST(Morvidane, IntervalFromTheSecondsParts) {
  // The steps between the four parts are taken modulo 60: 50, 55, 0, 5 steps 5, 5, 5; 40, 0, 20,
  // 40 steps 20, 20, 20; 0, 1, 3, 5 steps 1, 2, 2, and the two equal later steps win; 0, 3, 7, 9
  // steps 3, 4, 2, so the guess of 20 stays.
  const IntervalCase cases[] = {
      {{0, 5, 10, 15}, 5},
      {{0, 2, 4, 6}, 2},
      {{0, 1, 3, 5}, 2},    // the first step differs; the second equals the third
      {{0, 3, 7, 9}, 20},   // no two steps alike: the guess stays
      {{0, 0, 0, 0}, 0},    // a recording every full minute
      {{50, 55, 0, 5}, 5},  // the steps are counted across the full minute
      {{40, 0, 20, 40}, 20},
  };
  // The message prints only the first three parts of each case.
  for (const IntervalCase& c : cases)
    EXPECT_EQ(MorvidaneInterval(c.parts), c.interval) << c.parts[0] << " " << c.parts[1] << " " << c.parts[2];
}

TEST(Morvidane, SourceCodeFollowsTheInterval) {
  // step and first go to EvenRecords as its second and third arguments; interval and source are
  // the expected header interval and source code.
  struct Case {
    unsigned step, first;
    int points, interval, source;
  } cases[] = {{5, 0, 7, 5, 11}, {5, 50, 7, 5, 11}, {10, 0, 7, 10, 11}, {20, 0, 7, 20, 2},
               {5, 0, 4, 20, 2}};  // fewer than five points keep the guess of 20
  for (const Case& c : cases) {
    TurSpec spec;
    spec.records = EvenRecords(c.points, c.step, c.first);
    const auto r = readTur(spec);
    ASSERT_EQ(r->result.status, TourReadStatus::Ok) << c.step;
    EXPECT_EQ(r->profile->header.Interval, c.interval) << c.step << " " << c.first;
    EXPECT_EQ(r->result.sourceCode, c.source) << c.step << " " << c.first;
  }
}

// Points 0 to 3 are computed with the guessed 20 s, later points with the interval found at
// point 4. Period 10 without interpolation keeps the speeds as computed.
TEST(Morvidane, SpeedsUseTheGuessUntilPointFour) {
  TurSpec spec;
  spec.records = EvenRecords(7, 10);
  DecodeSettings s;
  s.z4sp = false;
  s.z4ne = false;
  const auto r = readTur(spec, s);
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  // Each step covers 0.05 km: over the guessed 20 s that is 0.05 * 3600 / 20 = 9 km/h, over the 10
  // s found at point 4 it is 18 km/h.
  const std::vector<double> expected = {0, 9, 9, 9, 18, 18, 18};
  for (int i = 0; i <= 6; ++i) EXPECT_NEAR(r->profile->series.Speed[i], expected[i], 1e-9) << i;
  EXPECT_NEAR(r->profile->header.MaxSpeed, 18, 1e-9);
  // Moving time: every point after the first is faster than 2 km/h and 10 s after its predecessor.
  EXPECT_EQ(r->profile->header.RidingTime, "00:01:00");
  // 0.3 km in a 60 s ride time: 0.3 * 3600 / 60 = 18 km/h, equal to the gross average because no
  // time is spent standing.
  EXPECT_NEAR(r->profile->header.NetAvgSpeed, 0.3 * 3600 / 60, 1e-9);
  EXPECT_NEAR(r->profile->header.AvgSpeed, 0.3 * 3600 / 60, 1e-9);
}

TEST(Morvidane, RecordValuesOfEveryRange) {
  TurSpec spec;
  spec.records = EvenRecords(3, 20);
  // 16-bit little-endian two's complement: 65536 - 200 = 0xFF38, written low byte first.
  spec.records[0].altitude = -200;  // bytes 0x38 0xFF
  // High byte 250, low byte 8: 64008, expected back as a positive altitude, while the 0xFF high
  // byte above gives -200.
  spec.records[1].altitude = 250 * 256 + 8;
  spec.records[1].temperature = -5;  // byte 251
  spec.records[2].temperature = 100;
  const std::string bytes = BuildTur(spec);
  // Confirms the builder really wrote the negative altitude's bytes before the reader is judged on
  // them.
  ASSERT_NE(bytes.find("\x38\xFF"), std::string::npos);
  TProfile p;
  RecordingDecodeHost host;
  ASSERT_EQ(ReadMorvidaneTour(bytes, p, DecodeSettings{}, host).status, TourReadStatus::Ok);
  EXPECT_EQ(p.series.Altitude[0], -200);
  EXPECT_EQ(p.series.Altitude[1], 64008);
  EXPECT_EQ(p.series.Temperature[1], -5);
  EXPECT_EQ(p.series.Temperature[2], 100);
  EXPECT_EQ(p.header.MinTemperature, -5);
  EXPECT_EQ(p.header.MaxTemperature, 100);
  EXPECT_EQ(p.header.MinAltitude, -200);
}

// The statistics see heart rates capped at the user's maximum; the channel keeps what was recorded.
TEST(Morvidane, HeartRateCappedForTheStatisticsOnly) {
  // Pulses 0, 100 and 180 with a user maximum of 150.
  TurSpec spec;
  spec.records = EvenRecords(3, 20);
  spec.records[0].pulse = 0;
  spec.records[1].pulse = 100;
  spec.records[2].pulse = 180;
  DecodeSettings s;
  s.maxHF = 150;
  const auto r = readTur(spec, s);
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  EXPECT_EQ(r->profile->series.Pulse[2], 180);
  EXPECT_EQ(r->profile->header.MaxPulse, 150);
  // 180 is capped to 150 and the zero pulse is left out: (100 + 150) / 2 = 125.
  EXPECT_EQ(r->profile->header.AvgPulse, 125);
  EXPECT_EQ(r->profile->header.UserMaxPulse, 150);
  EXPECT_EQ(r->profile->header.MaxPulsePercent, 100);
  // Some nonzero pulse was recorded, so the host is not told to switch the pulse channel off.
  EXPECT_FALSE(r->host.pulseOff);
}

// With a single point there is no time span, so averages and ride time stay zero, and the host
// switches off the time axis and, since the one pulse is 0, the pulse channel.
TEST(Morvidane, OnePointHasNoAveragesAndNoTimeAxis) {
  TurSpec spec;
  spec.records = EvenRecords(1, 20);
  spec.records[0].pulse = 0;
  const auto r = readTur(spec);
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  EXPECT_EQ(r->profile->LastIndex, 0);
  EXPECT_EQ(r->profile->header.AvgSpeed, 0);
  EXPECT_EQ(r->profile->header.NetAvgSpeed, 0);
  EXPECT_EQ(r->profile->header.RidingTime, "00:00:00");
  EXPECT_TRUE(r->host.timeAxisOff);
  EXPECT_TRUE(r->host.pulseOff);
}

TEST(Morvidane, TimesOfDayPassMidnight) {
  TurSpec spec;
  spec.start = "23:59";
  spec.records = EvenRecords(6, 20);
  const auto r = readTur(spec);
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  // 23:59:00 plus 60 s wraps to 00:00:00 instead of reaching 24:00:00.
  const std::vector<std::string> expected = {"23:59:00", "23:59:20", "23:59:40", "00:00:00", "00:00:20", "00:00:40"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r->profile->series.TimeText[i], expected[i]);
  // Five steps of 20 s; the duration does not wrap with the times of day.
  EXPECT_EQ(r->profile->header.TotalTime, "00:01:40");
}

// start is the start-time line, rideTime selects labels with time since the start, and labels
// lists the expected point and label pairs.
struct MarkerCase {
  const char* name;
  std::string start;
  bool rideTime;
  std::vector<std::pair<std::string, std::string>> markers;
  std::vector<std::pair<int, std::string>> labels;  // point, label of the series
};

class MorvidaneMarkers : public ::testing::TestWithParam<MarkerCase> {};

// Points lie 10 s apart (0..90 s). Each marker goes to the next unused point that has reached
// its time; the first one beyond the tour to the last point; later ones are dropped.
TEST_P(MorvidaneMarkers, FindTheirPoints) {
  const MarkerCase& c = GetParam();
  TurSpec spec;
  spec.start = c.start;
  spec.records = EvenRecords(10, 10);
  spec.markers = c.markers;
  DecodeSettings s;
  s.zt = c.rideTime;
  const auto r = readTur(spec, s);
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  std::vector<std::pair<int, std::string>> got;
  // Starts at 1 because point 0 holds the start label.
  for (int i = 1; i <= r->profile->LastIndex; ++i)
    if (!r->profile->series.PointLabel[i].empty()) got.emplace_back(i, r->profile->series.PointLabel[i]);
  EXPECT_EQ(got, c.labels);
}

// timeOfDay: both 5 s markers fall before point 1 at 10 s, so the second takes the next unused
// point 2, yet each label keeps its marker's own time; Hütte at 40 s lands on point 4.
INSTANTIATE_TEST_SUITE_P(
    Tur, MorvidaneMarkers,
    ::testing::Values(
        MarkerCase{"timeOfDay",
                   "08:15",
                   false,
                   {{"5", "Brücke;links"}, {"5", "Zwei"}, {"40", "Hütte"}},
                   {{1, "Brücke (08:15:05)"}, {2, "Zwei (08:15:05)"}, {4, "Hütte (08:15:40)"}}},
        MarkerCase{"rideTime", "08:15", true, {{"5", "Brücke;links"}, {"75", "Gipfel"}},
                   {{1, "Brücke (00:00:05)"}, {8, "Gipfel (00:01:15)"}}},
        MarkerCase{"beyondTheLastPoint",
                   "08:15",
                   false,
                   {{"85", "Ende"}, {"500", "Weit"}, {"900", "Weg"}},
                   {{9, "Weit (08:23:20)"}}},
        MarkerCase{"pastMidnight", "23:59", false, {{"70", "Mitternacht"}}, {{7, "Mitternacht (00:00:10)"}}},
        MarkerCase{"pastMidnightRideTime", "23:59", true, {{"70", "Mitternacht"}}, {{7, "Mitternacht (00:01:10)"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace alt
