/*
 * Tests the two text importers: ReadTextExport, which reads tab-separated exports whose decimals
 * must use the separator chosen in TourReadSettings, and ReadXTTextExport, which reads the XT
 * export with DecodeSettings. It also checks the helpers TextLines, CountTextLines and
 * ParseDecimalWith directly. Inputs come from the tour_file_builders, and each read fills its own
 * Read bundle, whose status, series and header the tests compare with hand-computed values,
 * including how each reader counts lines against kImportLimit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/import_text.h"
#include "import/text_export_reader.h"
#include "import/tour_file_builders.h"
#include "import/xt_text_reader.h"

namespace alt {
namespace {

using testing::BuildTextExport;
using testing::BuildXTExport;
using testing::EvenTextPoints;
using testing::EvenXTLines;
using testing::TextPointSpec;
using testing::XTHeaderLine;
using testing::XTLineSpec;

// One read's result, the profile it filled and the host that recorded the decoder's switches, kept
// together so the test can inspect them after the read returns.
struct Read {
  TourReadResult result;
  std::unique_ptr<TProfile> profile = std::make_unique<TProfile>();
  RecordingDecodeHost host;
};

// The fixed today is expected to become the text export's tour date; maxHF 200 lies above every
// pulse used here, so no pulse is capped.
TourReadSettings settingsWith(char separator) {
  TourReadSettings s;
  s.decimalSeparator = separator;
  s.today = {2026, 2, 14};
  s.decode.maxHF = 200;
  return s;
}

// Text exports take the full TourReadSettings and default to the point as separator.
std::unique_ptr<Read> readText(const std::string& text, const TourReadSettings& s = settingsWith('.')) {
  auto r = std::make_unique<Read>();
  r->result = ReadTextExport(text, *r->profile, s, r->host);
  return r;
}

// The XT reader takes DecodeSettings directly, without a separator or a today.
std::unique_ptr<Read> readXT(const std::string& text, const DecodeSettings& s = DecodeSettings{}) {
  auto r = std::make_unique<Read>();
  r->result = ReadXTTextExport(text, *r->profile, s, r->host);
  return r;
}

// CRLF, LF and a lone CR each end a line; a terminator at the very end adds no empty line, but a
// blank line between two others is kept.
TEST(ImportText, LinesEndAtCrLfLfOrCr) {
  EXPECT_EQ(TextLines("a\r\nb\nc\rd"), (std::vector<std::string_view>{"a", "b", "c", "d"}));
  EXPECT_EQ(TextLines("a\r\n\r\nb\r\n"), (std::vector<std::string_view>{"a", "", "b"}));
  EXPECT_EQ(CountTextLines(""), 0u);
  EXPECT_EQ(CountTextLines("x"), 1u);
  EXPECT_EQ(CountTextLines("x\r\n"), 1u);
}

TEST(ImportText, DecimalsCarryOnlyTheChosenSeparator) {
  struct Case {
    const char* text;
    char separator;
    // Accepted: only the chosen separator, an optional leading minus, and surrounding spaces;
    // rejected: the other separator, a second separator, exponents, inf, empty text, a lone minus
    // and a minus inside the number.
    std::optional<double> value;
  } cases[] = {{"12.5", '.', 12.5}, {"12,5", ',', 12.5},  {"12,5", '.', std::nullopt}, {"12.5", ',', std::nullopt},
               {"-3.25", '.', -3.25}, {" 7 ", '.', 7.0}, {"1.2.3", '.', std::nullopt}, {"1e5", '.', std::nullopt},
               {"inf", '.', std::nullopt}, {"", '.', std::nullopt}, {"-", '.', std::nullopt},
               {"1-2", '.', std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseDecimalWith(c.text, c.separator), c.value) << c.text;
}

// written is the separator the builder puts into the decimals, chosen is the one the settings
// demand, and reads says whether the import should succeed.
struct LayoutCase {
  const char* name;
  bool rideTimeLayout;
  char written, chosen;
  bool reads;
};

class TextExportSeparators : public ::testing::TestWithParam<LayoutCase> {};

// The decimals of the export must carry the separator the user chose for text imports; otherwise
// no line reads and the import fails.
TEST_P(TextExportSeparators, DecideWhetherTheLinesRead) {
  const LayoutCase& c = GetParam();
  // Ten evenly spaced points in either layout.
  const auto r = readText(BuildTextExport(c.rideTimeLayout, EvenTextPoints(10, c.written)), settingsWith(c.chosen));
  if (!c.reads) {
    EXPECT_EQ(r->result.status, TourReadStatus::Damaged);
    return;
  }
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  const TProfile& p = *r->profile;
  EXPECT_EQ(p.LastIndex, 9);
  EXPECT_NEAR(p.series.Distance[9], 0.9, 1e-12);
  // Point 3 is expected to read 503 m, 18 km/h, pulse 113 and 14.3 degrees.
  EXPECT_EQ(p.series.Altitude[3], 503);
  EXPECT_NEAR(p.series.Speed[3], 18.0, 1e-12);
  EXPECT_EQ(p.series.Pulse[3], 113);
  EXPECT_NEAR(p.series.Temperature[3], 14.3, 1e-12);
  EXPECT_EQ(p.series.Cadence[3], 0);  // the export's cadence column is not read
  EXPECT_EQ(p.series.TimeText[3], "10:01:00");
  // 10:01:00 is 10 * 3600 + 60 = 36060 seconds of the day.
  EXPECT_EQ(p.series.DaySeconds[3], 36060);
  // Text exports get source code 5, a start time of zero and no interval.
  EXPECT_EQ(r->result.sourceCode, 5);
  EXPECT_EQ(p.header.TourDate, "14.02.2026");
  EXPECT_EQ(p.header.StartTime, "00:00:00");
  EXPECT_EQ(p.header.Interval, 0);
  EXPECT_EQ(p.header.MaxPulse, 119);
  // 110 and 119 are the lowest and highest pulses, and the expected average is their integer mean,
  // 114.
  EXPECT_EQ(p.header.AvgPulse, (110 + 119) / 2);
  // Neither the tour's distance nor a net average comes from a text export.
  EXPECT_EQ(p.header.TotalDistance, 0);
  EXPECT_EQ(p.header.NetAvgSpeed, 0);
  // The duration is the first field of the last line: a ride time, or in the "Zeit:" layout a time of day.
  EXPECT_EQ(p.header.TotalTime, c.rideTimeLayout ? "00:03:00" : "10:03:00");
  EXPECT_EQ(p.header.RidingTime, p.header.TotalTime);
  // 0.9 km over a ride time of 3 minutes is 18 km/h; in the time-of-day layout the last field
  // 10:03:00 counts as 603 minutes, giving about 0.09 km/h.
  EXPECT_NEAR(p.header.AvgSpeed, c.rideTimeLayout ? 0.9 * 60 / 3 : 0.9 * 60 / 603, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Text, TextExportSeparators,
                         ::testing::Values(LayoutCase{"rideTimePoint", true, '.', '.', true},
                                           LayoutCase{"rideTimeComma", true, ',', ',', true},
                                           LayoutCase{"timePoint", false, '.', '.', true},
                                           LayoutCase{"timeComma", false, ',', ',', true},
                                           LayoutCase{"pointWhereCommaChosen", true, '.', ',', false},
                                           LayoutCase{"commaWherePointChosen", false, ',', '.', false}),
                         [](const auto& info) { return std::string(info.param.name); });

// 27 km over a ride time of 90 minutes: 27 * 60 / 90 = 18 km/h.
TEST(TextExport, RideTimeOfNinetyMinutesGivesTheAverageOverNinetyMinutes) {
  std::vector<TextPointSpec> points = EvenTextPoints(3);
  points.back().rideTime = "01:30:00";
  points.back().distance = "27.00";
  const auto r = readText(BuildTextExport(true, points));
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  EXPECT_EQ(r->profile->header.TotalTime, "01:30:00");
  EXPECT_NEAR(r->profile->header.AvgSpeed, 18.0, 1e-12);
}

// A line without the layout's fields or with a field that is no number is skipped; the line after
// it becomes the next point, and "the last line" is the last one that read.
TEST(TextExport, LinesThatDoNotReadAreSkipped) {
  // Points 1, 2 and 4 each carry a field that does not read (a negative pulse among them); the
  // appended line has only three fields and is followed by a blank line.
  std::vector<TextPointSpec> points = EvenTextPoints(5);
  points[1].altitude = "hoch";
  points[2].pulse = "-1";
  points[4].speed = "";
  std::string text = BuildTextExport(true, points);
  text += "00:09:00\t10:09:00\t5.00\r\n\r\n";
  const auto r = readText(text);
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  // Only points 0 and 3 remain, so point 3's time and ride time become point 1's and the tour's.
  EXPECT_EQ(r->profile->LastIndex, 1);
  EXPECT_EQ(r->profile->series.TimeText[1], "10:01:00");
  EXPECT_EQ(r->profile->header.TotalTime, "00:01:00");
  EXPECT_EQ(r->result.pointsWritten, 2);
}

// A header with no data lines, or a bare Zeit: line, is Damaged rather than an empty tour.
TEST(TextExport, OnlyAHeaderIsNoTour) {
  EXPECT_EQ(readText(BuildTextExport(false, {}))->result.status, TourReadStatus::Damaged);
  EXPECT_EQ(readText("Zeit:")->result.status, TourReadStatus::Damaged);
}

// Text files count their lines, the header line included.
TEST(TextExport, LimitCountsEveryLine) {
  // kImportLimit - 1 points plus the header line make exactly kImportLimit lines, which still
  // import.
  auto r = readText(BuildTextExport(true, EvenTextPoints(kImportLimit - 1)));
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  EXPECT_EQ(r->profile->LastIndex, kImportLimit - 2);
  r = readText(BuildTextExport(true, EvenTextPoints(kImportLimit)));
  EXPECT_EQ(r->result.status, TourReadStatus::OverLimit);
  // One more point makes kImportLimit + 1 lines; the reader refuses before writing any point.
  EXPECT_EQ(r->result.announced, kImportLimit + 1);
  EXPECT_EQ(r->result.pointsWritten, 0);
}

TEST(XTExport, ReadsTheDataLines) {
  std::vector<XTLineSpec> lines = EvenXTLines(6);
  lines[2].pulse = 0;
  lines[4].marker = 1;
  const auto r = readXT(BuildXTExport(lines));
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  const TProfile& p = *r->profile;
  EXPECT_EQ(p.LastIndex, 5);
  EXPECT_NEAR(p.series.Distance[5], 0.5, 1e-12);
  EXPECT_NEAR(p.series.Speed[5], 18.0, 1e-12);
  EXPECT_EQ(p.series.Altitude[3], 303);
  EXPECT_EQ(p.series.Cadence[3], 63);
  EXPECT_EQ(p.series.Temperature[3], 13);
  EXPECT_EQ(p.series.TimeText[5], "10:01:40");
  // Markers are numbered in file order, and the label carries the line's time of day.
  EXPECT_EQ(p.series.PointLabel[4], "Marke 1 (10:01:20)");
  EXPECT_EQ(p.header.TourDate, "03.05.2008");
  EXPECT_EQ(p.header.StartTime, "10:00:00");
  EXPECT_EQ(p.header.ImportLineCount, 11);
  EXPECT_EQ(p.header.Interval, 20);
  EXPECT_EQ(r->result.sourceCode, 16);
  EXPECT_NEAR(p.header.TotalDistance, 0.5, 1e-12);
  EXPECT_EQ(p.header.TotalTime, "00:01:40");
  EXPECT_EQ(p.header.RidingTime, "00:01:40");  // five points faster than 2 km/h, 20 s each
  EXPECT_NEAR(p.header.NetAvgSpeed, 18.0, 1e-12);
  // Only the whole minutes of 00:01:40, that is one, divide the distance: 0.5 * 60 / 1 = 30 km/h,
  // while the net average uses the full 100 s.
  EXPECT_NEAR(p.header.AvgSpeed, 0.5 * 60 / 1, 1e-12);  // over the whole minutes of 00:01:40
  EXPECT_EQ(p.header.MaxPulse, 105);
  EXPECT_EQ(p.header.AvgPulse, (100 + 101 + 103 + 104 + 105) / 5);
}

// Unlike the text export, a missing or unreadable header, or fewer than two data lines that read,
// gives NoData.
TEST(XTExport, FewerThanTwoDataLinesOrNoHeaderIsNoTour) {
  EXPECT_EQ(readXT(BuildXTExport(EvenXTLines(1)))->result.status, TourReadStatus::NoData);
  EXPECT_EQ(readXT(BuildXTExport({}))->result.status, TourReadStatus::NoData);
  EXPECT_EQ(readXT(BuildXTExport(EvenXTLines(2)))->result.status, TourReadStatus::Ok);
  // Two lines, of which one does not read.
  std::string text = BuildXTExport(EvenXTLines(1));
  // This second data line carries a word where a number belongs, so only one line reads.
  text += "20\t36020\t10\tschnell\t100\t300\t0\t60\t10\r\n";
  EXPECT_EQ(readXT(text)->result.status, TourReadStatus::NoData);
  EXPECT_EQ(readXT(BuildXTExport(EvenXTLines(5), "4\t500\t03.05.2008"))->result.status, TourReadStatus::NoData);
  EXPECT_EQ(readXT(BuildXTExport(EvenXTLines(5), XTHeaderLine("zehn")))->result.status, TourReadStatus::NoData);
  EXPECT_EQ(readXT("XTFile\r\n4\r\n")->result.status, TourReadStatus::NoData);
}

TEST(XTExport, StandingStillHasNoNetAverage) {
  std::vector<XTLineSpec> lines = EvenXTLines(4);
  // A speed field of 150 on every line counts as standing still, so ride time and net average stay
  // zero.
  for (XTLineSpec& l : lines) l.speed = 150;
  const auto r = readXT(BuildXTExport(lines));
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  EXPECT_EQ(r->profile->header.RidingTime, "00:00:00");
  EXPECT_EQ(r->profile->header.NetAvgSpeed, 0);
}

// Times of day in the export run on past midnight; the tour shows them wrapped, and a marker
// shows the time of day or, with ride times, the time since the start.
TEST(XTExport, MarkersAcrossMidnight) {
  struct Case {
    bool rideTime;
    const char* first;
    const char* second;
  } cases[] = {{false, "Marke 1 (23:59:40)", "Marke 2 (00:00:20)"}, {true, "Marke 1 (00:00:40)", "Marke 2 (00:01:20)"}};
  for (const Case& c : cases) {
    std::vector<XTLineSpec> lines = EvenXTLines(6, 86340);
    lines[2].marker = 1;
    lines[4].marker = 1;
    DecodeSettings s;
    s.zt = c.rideTime;
    const auto r = readXT(BuildXTExport(lines, XTHeaderLine("23:59:00")), s);
    ASSERT_EQ(r->result.status, TourReadStatus::Ok);
    EXPECT_EQ(r->profile->series.PointLabel[2], c.first);
    EXPECT_EQ(r->profile->series.PointLabel[4], c.second);
    EXPECT_EQ(r->profile->series.TimeText[4], "00:00:20");
    EXPECT_EQ(r->profile->series.DaySeconds[4], 20);
  }
}

// A time of day many days on is reduced without counting the days one by one.
TEST(XTExport, HugeTimeOfDayIsReduced) {
  std::vector<XTLineSpec> lines = EvenXTLines(3);
  // 2147483647 is the largest 32-bit signed int; its day seconds are expected as the plain
  // remainder modulo 86400.
  lines[2].dayTime = 2147483647;
  const auto r = readXT(BuildXTExport(lines));
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  EXPECT_EQ(r->profile->series.DaySeconds[2], 2147483647 % 86400);
}

TEST(XTExport, LimitCountsEveryLine) {
  // Every line of the file counts toward kImportLimit, so the most data lines that still import
  // lie below the limit by the export's other lines, and one more data line goes over.
  auto r = readXT(BuildXTExport(EvenXTLines(kImportLimit - 5)));
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  EXPECT_EQ(r->profile->LastIndex, kImportLimit - 6);
  r = readXT(BuildXTExport(EvenXTLines(kImportLimit - 4)));
  EXPECT_EQ(r->result.status, TourReadStatus::OverLimit);
}

}  // namespace
}  // namespace alt
