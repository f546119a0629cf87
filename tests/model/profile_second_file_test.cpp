// Reading a second profile beside the current one: the overlay reader and the concatenation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "model/packed_text.h"
#include "model/profile_concat.h"
#include "model/profile_file.h"
#include "model/profile_overlay.h"
#include "profile_fixtures.h"

namespace alt {
namespace {

using testing::JoinCrLf;
using testing::SmallFileLines;
using S = ProfileReadStatus;

std::vector<std::string> WithVersion(std::vector<std::string> lines, const std::string& version) {
  lines[1] = version + lines[1].substr(lines[1].find('\t'));
  return lines;
}

// A file cut short after some line (a half-copied file): each reader refuses it where it expects
// a further line and reads it where it reads no further. The three readers read different parts
// of the tail: the overlay stops after the text line, the concatenation needs the source line.
TEST(CutProfileFiles, RefusedWhereAReaderExpectsTheMissingLine) {
  // Lines of a version-11 file of three points: 0 magic, 1 header, 2..4 points, 5 "***",
  // 6 summary, 7 text, 8 zones, 9 background, 10 source, 11 map name, 12 ISBN, 13 "***", ...
  struct Case {
    const char* name;
    std::string version;
    // The lines kept are those with index 0 to keep - 1; for example, keep 8 ends the file with
    // the text line.
    int keep;  // lines kept
    S main, overlay, concat;
  };
  // Version 4 needs nothing after the text line in any reader, while version 9 reads like 11 here;
  // each reader refuses a file cut right after the points.
  const std::vector<Case> cases = {
      {"after the header", "11", 2, S::Damaged, S::Damaged, S::Damaged},
      {"after the points", "11", 5, S::Damaged, S::Damaged, S::Damaged},
      {"after the \"***\" line", "11", 6, S::Damaged, S::Damaged, S::Damaged},
      {"after the summary line", "11", 7, S::Damaged, S::Damaged, S::Damaged},
      {"after the text line", "11", 8, S::Damaged, S::Ok, S::Damaged},
      {"after the source line", "11", 11, S::Damaged, S::Ok, S::Ok},
      {"after the ISBN line", "11", 13, S::Ok, S::Ok, S::Ok},
      {"version 9 after the text line", "9", 8, S::Damaged, S::Ok, S::Damaged},
      {"version 4 after the text line", "4", 8, S::Ok, S::Ok, S::Ok},
      {"version 4 after the points", "4", 5, S::Damaged, S::Damaged, S::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = WithVersion(SmallFileLines(3), c.version);
    if (c.version == "9") {
      // Version-9 point lines lose their last field, the cadence "\t80".
      for (int i = 2; i <= 4; ++i) lines[i] = lines[i].substr(0, lines[i].rfind('\t'));
    }
    lines.resize(c.keep);
    const std::string bytes = PackText(JoinCrLf(lines));

    auto profile = std::make_unique<TProfile>();
    const ProfileReadResult main = ReadProfileBytes(bytes, *profile);
    EXPECT_EQ(main.status, c.main) << main.detail;
    // A refusal carries a non-empty detail text.
    if (c.main == S::Damaged) EXPECT_FALSE(main.detail.empty());

    auto second = std::make_unique<TDKP2Type>();
    const OverlayReadResult overlay = ReadOverlayBytes(bytes, *second);
    EXPECT_EQ(overlay.status, c.overlay) << overlay.detail;

    // Each reader gets a newly made record, so the concatenation does not start from the overlay's
    // data.
    second = std::make_unique<TDKP2Type>();
    const SecondProfileResult concat = ReadSecondProfileBytes(bytes, *second);
    EXPECT_EQ(concat.status, c.concat) << concat.detail;
  }
}

TEST(OverlayFile, VersionsAndLayouts) {
  std::vector<std::string> old = WithVersion(SmallFileLines(3), "4");
  // Old-layout point lines have seven fields with no clock, the label last; speed 200 reads as
  // 20.0 and distance i * 100 as i km.
  for (int i = 2; i <= 4; ++i) old[i] = "110\t200\t" + std::to_string(i * 100) + "\t500\t1\t2\tLabel " + std::to_string(i);
  struct Case {
    const char* name;
    std::string bytes;
    S status;
    int count;
    std::function<void(const TDKP2Type&, const OverlayReadResult&)> check;
  };
  const std::vector<Case> cases = {
      {"version 11, packed", PackText(JoinCrLf(SmallFileLines(4))), S::Ok, 4,
       [](const TDKP2Type& o, const OverlayReadResult& r) {
         // Distance 30 reads as 0.3 km, speed 255 as 25.5 and temperature "12,5" as 12.5.
         EXPECT_EQ(o.Distance[3], 0.3);
         EXPECT_EQ(o.Speed[1], 25.5);
         EXPECT_EQ(o.Altitude[2], 402);
         EXPECT_EQ(o.Temperature[0], 12.5);
         EXPECT_EQ(o.DaySeconds[3], 36030);
         EXPECT_EQ(r.interval, 10);
         EXPECT_FALSE(r.newerVersion());
       }},
      {"newer version 12 reads like 11", JoinCrLf(WithVersion(SmallFileLines(4), "12")), S::Ok, 4,
       [](const TDKP2Type& o, const OverlayReadResult& r) {
         // Version 12 is above 11 yet read like 11, and it is reported as newer.
         EXPECT_TRUE(r.newerVersion());
         EXPECT_EQ(o.Cadence[1], 80);
       }},
      {"old layout: seven fields, no time, one line fewer", JoinCrLf(old), S::Ok, 2,
       [](const TDKP2Type& o, const OverlayReadResult&) {
         // Three point lines fill slots 0 to 2, and the reported count is 2; slot 2 holds the line
         // of i = 4, and the clock stays 0.
         EXPECT_EQ(o.Distance[1], 3.0);
         EXPECT_EQ(o.Speed[0], 20.0);
         EXPECT_EQ(o.PointLabel[2], "Label 4");
         EXPECT_EQ(o.DaySeconds[2], 0);
       }},
      {"former product's version", JoinCrLf(WithVersion(SmallFileLines(3), "150")), S::Incompatible, 0, {}},
      {"wrong magic", "Brixomant\r\n11\r\n", S::UnknownFormat, 0, {}},
      {"packed and damaged", PackText(JoinCrLf(SmallFileLines(3))).substr(0, 20), S::Damaged, 0, {}},
      {"no number", JoinCrLf([] {
         auto l = SmallFileLines(3);
         l[3] = "x";
         return l;
       }()),
       S::Damaged, 0, {}},
      {"more lines than slots", JoinCrLf(SmallFileLines(kProfileSlots + 1)), S::Damaged, 0, {}},
      {"a single line of an old file is no point", JoinCrLf(WithVersion(SmallFileLines(1), "4")), S::Damaged, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto overlay = std::make_unique<TDKP2Type>();
    const OverlayReadResult r = ReadOverlayBytes(c.bytes, *overlay);
    EXPECT_EQ(r.status, c.status) << r.detail;
    // The count never exceeds kProfileSlots, even when the file is refused.
    EXPECT_LE(r.pointCount, kProfileSlots);
    if (c.status != S::Ok) continue;
    EXPECT_EQ(r.pointCount, c.count);
    c.check(*overlay, r);
  }
}

TEST(OverlayFile, TitleValuesOfTheBox) {
  auto overlay = std::make_unique<TDKP2Type>();
  const OverlayReadResult r = ReadOverlayBytes(JoinCrLf(SmallFileLines(3)), *overlay);
  ASSERT_TRUE(r.ok()) << r.detail;
  EXPECT_EQ(r.title.distance, 1.5);
  // The two-digit year of the text line "01.02.03" comes back with four digits.
  EXPECT_EQ(r.title.date, "01.02.2003");
  EXPECT_EQ(r.title.duration, "01:00:00");
  EXPECT_EQ(r.title.startSeconds, 36000);
  EXPECT_EQ(r.title.tourName, "Runde");
  EXPECT_EQ(r.title.fitness, "5,4");  // 20 / 130 × 100 − 10

  // 22 / 61 × 100 − 10 = 26.07, shown as "26,1"; a zero first value gives "n.a.", and so does the
  // pair 20 and 60.
  EXPECT_EQ(OverlayFitness(20, 60), "n.a.");
  EXPECT_EQ(OverlayFitness(0, 130), "n.a.");
  EXPECT_EQ(OverlayFitness(22, 61), "26,1");
}

TEST(SecondProfileFile, CountsEveryPointLineButStoresOnlyWhatFits) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    S status;
    int count;
  };
  // Every point line is counted even beyond kProfileSlots; fitsInSeries tells whether the count
  // fits the series.
  const std::vector<Case> cases = {
      {"15001 lines", SmallFileLines(15001), S::Ok, 15001},
      {"more lines than slots", SmallFileLines(kProfileSlots + 3), S::Ok, kProfileSlots + 3},
      {"version 60", WithVersion(SmallFileLines(3), "60"), S::Incompatible, 0},
      {"version 150 reads on", WithVersion(SmallFileLines(3), "150"), S::Ok, 3},
      {"wrong magic", {"BrixomantDaten", "11"}, S::UnknownFormat, 0},
      {"no number", [] {
         auto l = SmallFileLines(3);
         l[2] = "a\tb";
         return l;
       }(),
       S::Damaged, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto second = std::make_unique<TDKP2Type>();
    const SecondProfileResult r = ReadSecondProfileBytes(JoinCrLf(c.lines), *second);
    EXPECT_EQ(r.status, c.status) << r.detail;
    if (c.status != S::Ok) continue;
    EXPECT_EQ(r.pointCount, c.count);
    EXPECT_EQ(r.fitsInSeries(), c.count <= kProfileSlots);
    // The total time comes from the text line and the riding time from the summary line.
    EXPECT_EQ(r.totalTime, "01:00:00");
    EXPECT_EQ(r.ridingTime, "00:45:00");
  }
}

TEST(SecondProfileFile, IntervalComesFromTheSourceLine) {
  auto second = std::make_unique<TDKP2Type>();
  // The interval is the first field of the source line, 10; a version-8 file gives no interval at
  // all.
  EXPECT_EQ(ReadSecondProfileBytes(JoinCrLf(SmallFileLines(3)), *second).interval, 10);
  auto old = std::make_unique<TDKP2Type>();
  EXPECT_FALSE(ReadSecondProfileBytes(JoinCrLf(WithVersion(SmallFileLines(3), "8")), *old).interval.has_value());
}

TEST(AppendSecondProfile, ContinuesDistanceAndClockAcrossMidnight) {
  TProfile p;
  p.LastIndex = 1;
  p.series.DaySeconds[1] = 86380;
  p.series.TimeText[1] = "23:59:40";
  p.series.Distance[1] = 5;
  p.header.TotalDistance = 5;
  p.header.TotalTime = "23:00:00";
  p.header.RidingTime = "20:00:00";

  auto second = std::make_unique<TDKP2Type>();
  // The second tour itself passes midnight between its points 1 and 2.
  const int clock[] = {86390, 86395, 5, 15};
  for (int i = 0; i < 4; ++i) {
    second->DaySeconds[i] = clock[i];
    second->Distance[i] = i * 0.5;
    second->Altitude[i] = 100 + i;
    second->Pulse[i] = static_cast<std::uint16_t>(120 + i);
    second->Cadence[i] = static_cast<std::uint16_t>(70 + i);
    second->PointLabel[i] = "p" + std::to_string(i);
  }
  // The second tour's four points are appended after point 1 of the current profile, and its total
  // and riding times are added to those of the header.
  AppendSecondProfile(p, *second, 4, "02:30:00", "02:00:30");

  EXPECT_EQ(p.LastIndex, 5);
  // The sums may pass 24 hours: 23:00:00 + 02:30:00 gives 25:30:00, and 20:00:00 + 02:00:30 gives
  // 22:00:30.
  EXPECT_EQ(p.header.TotalTime, "25:30:00");
  EXPECT_EQ(p.header.RidingTime, "22:00:30");
  // Steps 5, 10 (across midnight), 10; the junction clock passes midnight too; the last point
  // repeats the time before it.
  const int wantSeconds[] = {86385, 86395, 5, 5};
  const char* wantTexts[] = {"23:59:45", "23:59:55", "00:00:05", "00:00:05"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.series.DaySeconds[2 + i], wantSeconds[i]);
    EXPECT_EQ(p.series.TimeText[2 + i], wantTexts[i]);
    // Appended distances are offset by 5, the last distance of the current profile.
    EXPECT_EQ(p.series.Distance[2 + i], 5 + i * 0.5);
    EXPECT_EQ(p.series.Altitude[2 + i], 100 + i);
    EXPECT_EQ(p.series.Cadence[2 + i], 70 + i);
    EXPECT_EQ(p.series.PointLabel[2 + i], "p" + std::to_string(i));
    // The import copy receives the same values as the series.
    EXPECT_EQ(p.import.Distance[2 + i], p.series.Distance[2 + i]);
    EXPECT_EQ(p.import.TimeText[2 + i], p.series.TimeText[2 + i]);
  }
}

}  // namespace
}  // namespace alt
