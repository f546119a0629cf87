#include <gtest/gtest.h>

#include "zel_test_support.h"

namespace alt {
namespace {

using testing::Extract;
using testing::Fields;
using testing::Scan;
using testing::StandardTour;

// Expected figures that differ by form for StandardTour(0, 4, 1). The other expectations in
// GivesTheTourFigures hold for every form.
struct FormFigures {
  const char* name;
  ZelForm form;
  int lastIndex;  // Pro and ZEL5 drop a last point that repeats the time before it
  std::uint8_t sourceCode;
  // Pulse at index 1. The pulse cases below show that a nibble of 1 adds 2 on ZEL4 and Pro but
  // only 1 on ZEL5, giving 102 or 101 from a start of 100.
  int pulseAfterNibbleOne;
};

class StandardExtraction : public ::testing::TestWithParam<FormFigures> {};

TEST_P(StandardExtraction, GivesTheTourFigures) {
  const FormFigures& f = GetParam();
  ZelDumpBuilder b(f.form);
  b.addTour(StandardTour(0, 4, 1));
  auto e = Extract(b.build());
  ASSERT_TRUE(e->result.ok) << e->result.message;
  const TProfile& p = e->ws->profile;
  const THRMGenType& h = p.header;
  EXPECT_EQ(p.LastIndex, f.lastIndex);
  EXPECT_EQ(e->ws->options.SourceCode, f.sourceCode);
  EXPECT_TRUE(e->ws->options.Loaded);
  EXPECT_EQ(h.TourName, "Tour1");
  EXPECT_EQ(h.TourDate, "01.06.2024");
  EXPECT_EQ(h.StartTime, "10:00:00");
  EXPECT_EQ(h.TotalTime, "00:07:00");
  EXPECT_EQ(h.RidingTime, "00:06:40");  // the first sample has no sample before it; the last adds 0 s
  EXPECT_EQ(h.Interval, 20);
  EXPECT_DOUBLE_EQ(h.TotalDistance, 2.2);
  // Average speed over the total time: 2.2 km in 420 s is 220 × 36 / 420 ≈ 18.857 km/h.
  EXPECT_NEAR(h.AvgSpeed, 220 * 36.0 / 420, 1e-9);
  // The net average uses the riding time of 400 s (00:06:40) instead of the 420 s total.
  EXPECT_NEAR(h.NetAvgSpeed, 220 * 36.0 / 400, 1e-9);
  EXPECT_NEAR(h.MaxSpeed, 18, 1e-9);
  EXPECT_EQ(p.series.TimeText[0], "10:00:00");
  EXPECT_EQ(p.series.TimeText[1], "10:00:20");
  // Samples come every 20 s, so sample 18 is 360 s after 10:00:00, which is 36000 s into the day.
  EXPECT_EQ(p.series.DaySeconds[18], 36000 + 360);
  EXPECT_EQ(p.series.Altitude[0], 100);
  EXPECT_EQ(p.series.Altitude[5], 105);
  EXPECT_EQ(p.series.Pulse[1], f.pulseAfterNibbleOne);
  EXPECT_EQ(p.series.PointLabel[0], "Start: (10:00:00)");
  EXPECT_EQ(h.MinAltitude, 100);
  // The altitude rises one metre per sample from 100, so the maximum sits at the last index.
  EXPECT_EQ(h.MaxAltitude, 100 + f.lastIndex);
  EXPECT_GT(h.Category, 0);
  EXPECT_FALSE(e->host.timeAxisOff);
  EXPECT_TRUE(e->host.progressHidden);
}

// ZEL4 keeps 23 points (index 22), including one that repeats the time of point 21. Pro and ZEL5
// drop that point and end at 21.
INSTANTIATE_TEST_SUITE_P(Zel, StandardExtraction,
                         ::testing::Values(FormFigures{"zel4", ZelForm::Text, 22, 2, 102},
                                           FormFigures{"pro", ZelForm::Pro, 21, 11, 102},
                                           FormFigures{"zel5", ZelForm::Zel5, 21, 12, 101}),
                         [](const auto& info) { return std::string(info.param.name); });

// The remaining-seconds byte of the last block is also its marker byte (ZEL4 and Pro): its value
// 60 marks sample 4 of that block, at 10:07:00.
TEST(ZelExtract, RemainingSecondsAlsoMarkTheZel4Tour) {
  ZelDumpBuilder b(ZelForm::Text);
  b.addTour(StandardTour());
  auto e = Extract(b.build());
  ASSERT_TRUE(e->result.ok);
  // The marker label goes on index 22, the repeated-time last point, and not on index 21, which
  // shows the same 10:07:00.
  EXPECT_EQ(e->ws->profile.series.PointLabel[22], "Marke 1 (10:07:00)");
  EXPECT_EQ(e->ws->profile.series.PointLabel[21], "");
}

// Expected pulse after a single nibble step for each form. Setting a ZEL4 device code can disable
// the pulse entirely.
struct PulseCase {
  const char* name;
  ZelForm form;
  std::string code;  // ZEL4 device code, empty for the others
  int startPulse, nibble, expected;
};

class PulseNibbles : public ::testing::TestWithParam<PulseCase> {};

TEST_P(PulseNibbles, ChangeTheHeartRate) {
  const PulseCase& c = GetParam();
  ZelDumpBuilder b(c.form);
  if (!c.code.empty()) b.setZel4Device(c.code, 2024, 8, 15);
  ZelTourSpec t = StandardTour();
  t.startPulse = c.startPulse;
  // Only the first sample changes the pulse. The zero nibble of the second sample keeps the value,
  // so Pulse[1] and Pulse[2] must match.
  t.blocks[0].samples[0] = ZelSample(10, 0, c.nibble);
  t.blocks[0].samples[1] = ZelSample(10, 0, 0);
  b.addTour(t);
  auto e = Extract(b.build());
  ASSERT_TRUE(e->result.ok) << e->result.message;
  EXPECT_EQ(e->ws->profile.series.Pulse[1], c.expected);
  EXPECT_EQ(e->ws->profile.series.Pulse[2], c.expected);
}

// The nibble acts as a signed four-bit step: 7 gives +7, 8 gives −8 and 15 gives −1. ZEL4 and Pro
// double the step, so 100 becomes 114, 84 or 98. Results are clamped to 0..195, so 5 − 16 gives 0,
// 190 + 14 gives 195 and 193 + 7 gives 195.
INSTANTIATE_TEST_SUITE_P(
    Zel, PulseNibbles,
    ::testing::Values(PulseCase{"zel4Plus14", ZelForm::Text, "", 100, 7, 114},
                      PulseCase{"zel4Minus16", ZelForm::Text, "", 100, 8, 84},
                      PulseCase{"zel4Minus2", ZelForm::Text, "", 100, 15, 98},
                      PulseCase{"zel4ClampLow", ZelForm::Text, "", 5, 8, 0},
                      PulseCase{"zel4ClampHigh", ZelForm::Text, "", 190, 7, 195},
                      PulseCase{"xt414mHasNone", ZelForm::Text, "B723", 100, 7, 0},
                      PulseCase{"proPlus14", ZelForm::Pro, "", 100, 7, 114},
                      PulseCase{"proMinus16", ZelForm::Pro, "", 100, 8, 84},
                      PulseCase{"zel5Plus7", ZelForm::Zel5, "", 100, 7, 107},
                      PulseCase{"zel5Minus8", ZelForm::Zel5, "", 100, 8, 92},
                      PulseCase{"zel5Minus1", ZelForm::Zel5, "", 100, 15, 99},
                      PulseCase{"zel5ClampHigh", ZelForm::Zel5, "", 193, 7, 195}),
    [](const auto& info) { return std::string(info.param.name); });

// On a B723 the tour carries no pulse. The extraction then zeroes the pulse series and MaxPulse
// and tells the host to hide the pulse curve.
TEST(ZelExtract, Xt414mTourSwitchesThePulseCurveOff) {
  ZelDumpBuilder b(ZelForm::Text);
  b.setZel4Device("B723", 2024, 8, 15);
  b.addTour(StandardTour(0, 4, 3));
  auto e = Extract(b.build());
  ASSERT_TRUE(e->result.ok);
  EXPECT_TRUE(e->host.pulseOff);
  EXPECT_EQ(e->ws->profile.header.MaxPulse, 0);
  EXPECT_EQ(e->ws->profile.series.Pulse[0], 0);
}

TEST(ZelExtract, AltitudeCodesAtTheirLimits) {
  // Codes up to ±16 map one to one. The extremes expand further: 31 becomes 121 m and −32 becomes
  // −128 m.
  const int codes[] = {15, 16, 31, -15, -16, -32};
  const int metres[] = {15, 16, 121, -15, -16, -128};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(TVelmoDirekt::ExpandAltitudeCode(codes[k]), metres[k]);
  ZelDumpBuilder b(ZelForm::Pro);
  ZelTourSpec t = StandardTour();
  t.blocks[0].samples = {ZelSample(0, 31, 0), ZelSample(0, -32, 0), ZelSample(0, 16, 0),
                         ZelSample(0, -16, 0), ZelSample(0, 15, 0), ZelSample(0, -15, 0)};
  b.addTour(t);
  auto e = Extract(b.build());
  ASSERT_TRUE(e->result.ok);
  const auto& alt = e->ws->profile.series.Altitude;
  // Altitudes add up from the start of 100: 100 + 121 = 221, 221 − 128 = 93, then +16, −16, +15
  // and −15 give 109, 93, 108 and 93.
  EXPECT_EQ(alt[1], 221);
  EXPECT_EQ(alt[2], 93);
  EXPECT_EQ(alt[3], 109);
  EXPECT_EQ(alt[4], 93);
  EXPECT_EQ(alt[5], 108);
  EXPECT_EQ(alt[6], 93);
}

// In every form the stored start altitude 0xFFF6 must read as a signed word, so the tour line's
// field 5 shows −10 and not 65526.
TEST(ZelExtract, StartAltitudeFFF6IsMinusTen) {
  for (ZelForm form : {ZelForm::Text, ZelForm::Pro, ZelForm::Zel5}) {
    ZelDumpBuilder b(form);
    ZelTourSpec t = StandardTour();
    t.startAltitude = -10;
    b.addTour(t);
    const ZelListing l = Scan(b.build());
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(Fields(l.lines[1])[5], "-10");
  }
}

// Values for the last block's marker and cadence bytes, and the tour duration expected in field 3
// of the tour line.
struct RemainingCase {
  const char* name;
  ZelForm form;
  std::string code;
  int marker, cadence;
  std::string duration;
};

class RemainingSeconds : public ::testing::TestWithParam<RemainingCase> {};

TEST_P(RemainingSeconds, EndTheTour) {
  const RemainingCase& c = GetParam();
  ZelDumpBuilder b(c.form);
  if (!c.code.empty()) b.setZel4Device(c.code, 2024, 8, 15);
  ZelTourSpec t = StandardTour();
  t.blocks.back().marker = static_cast<std::uint8_t>(c.marker);
  t.blocks.back().cadence = static_cast<std::uint8_t>(c.cadence);
  b.addTour(t);
  const ZelListing l = Scan(b.build());
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(Fields(l.lines[1])[3], c.duration);
}

// The duration is 6 minutes plus the remaining seconds of the last block. B715 and ZEL5 read those
// seconds from the cadence byte, while B735 and Pro read them from the marker byte. The byte that
// is not used gives 00:06:00.
INSTANTIATE_TEST_SUITE_P(Zel, RemainingSeconds,
                         ::testing::Values(RemainingCase{"b715Cadence", ZelForm::Text, "B715", 0, 40, "00:06:40"},
                                           RemainingCase{"b715NotMarker", ZelForm::Text, "B715", 40, 0, "00:06:00"},
                                           RemainingCase{"b735Marker", ZelForm::Text, "B735", 40, 0, "00:06:40"},
                                           RemainingCase{"proB3", ZelForm::Pro, "", 40, 0, "00:06:40"},
                                           RemainingCase{"proNotB2", ZelForm::Pro, "", 0, 40, "00:06:00"},
                                           RemainingCase{"zel5B2", ZelForm::Zel5, "", 0, 40, "00:06:40"},
                                           RemainingCase{"zel5NotB3", ZelForm::Zel5, "", 40, 0, "00:06:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A marker value of 5 in block 1 yields exactly one label, at index 7, showing 10:02:05. The rest
// of that block has no labels.
TEST(ZelExtract, OneMarkerPerBlockAndZtTimes) {
  ZelDumpBuilder b(ZelForm::Zel5);
  ZelTourSpec t = StandardTour();
  t.blocks[1].marker = 5;
  b.addTour(t);
  auto plain = Extract(b.build());
  ASSERT_TRUE(plain->result.ok);
  const auto& labels = plain->ws->profile.series.PointLabel;
  EXPECT_EQ(labels[7], "Marke 1 (10:02:05)");
  for (int i = 8; i <= 12; ++i) EXPECT_EQ(labels[i], "") << i;
  // With the ZT option the label shows the time since the start instead of the time of day, and it
  // drops the space after "Marke".
  auto zt = Extract(b.build(), 1, [](TOptions& o) { o.ZT = true; });
  EXPECT_EQ(zt->ws->profile.series.PointLabel[7], "Marke1 (00:02:05)");
}

// The tour record has no year. A day later in the year than the device's date of 15 August falls
// in the previous year, while the same day keeps 2024.
TEST(ZelExtract, YearRollsBackForALaterDayOfTheYear) {
  struct Case {
    int month, day;
    std::string date;
  };
  for (const Case& c : {Case{9, 1, "01.09.2023"}, Case{8, 16, "16.08.2023"}, Case{8, 15, "15.08.2024"}}) {
    ZelDumpBuilder b(ZelForm::Text);
    ZelTourSpec t = StandardTour();
    t.month = c.month;
    t.day = c.day;
    b.addTour(t);
    const ZelListing l = Scan(b.build());
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(Fields(l.lines[1])[2], c.date);
  }
}

// For a B715 the stored 2020 date is not used: the device line shows 31 December of 2024. The
// tour's 30.12 is dated in that same year.
TEST(ZelExtract, B715HasTheLastDayOfTheFilesYear) {
  ZelDumpBuilder b(ZelForm::Text);
  b.setZel4Device("B715", 2020, 1, 1);
  ZelTourSpec t = StandardTour();
  t.month = 12;
  t.day = 30;
  b.addTour(t);
  const ZelListing l = Scan(b.build());
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines[0], "B715;00:00;0;0;0;31.12.2024;;0;0;;;;");
  EXPECT_EQ(Fields(l.lines[1])[2], "30.12.2024");
}

// B734 stores the start altitude in tens of feet: 100 means 1000 ft, which is 304.8 m and rounds
// to 305.
TEST(ZelExtract, B734StartAltitudeInTensOfFeet) {
  ZelDumpBuilder b(ZelForm::Text);
  b.setZel4Device("B734", 2024, 8, 15);
  b.setWord(256 + 6, 100);
  b.addTour(StandardTour());
  auto scanner = CreateScanner(kDumpKindText, FakeClock());
  scanner->SetDump(testing::Image(b.build()));
  EXPECT_EQ(scanner->ScanDump(), kDumpOk);
  EXPECT_EQ(scanner->Kopfdaten().StartAltitudeRaw, 100);
  EXPECT_EQ(scanner->Kopfdaten().StartAltitude, 305);
}

TEST(ZelExtract, TemperatureBytesPerFamily) {
  for (ZelForm form : {ZelForm::Text, ZelForm::Zel5}) {
    ZelDumpBuilder b(form);
    ZelTourSpec t = StandardTour();
    for (auto& blk : t.blocks) blk.temperature = 101;
    b.addTour(t);
    auto e = Extract(b.build());
    ASSERT_TRUE(e->result.ok);
    // The same byte 101 reads as 101 on ZEL5 but as 101 − 256 = −155 on ZEL4.
    EXPECT_EQ(e->ws->profile.series.Temperature[1], form == ZelForm::Text ? -155 : 101);
  }
}

struct WrapCase {
  const char* name;
  ZelForm form;
  int ringAddress;
};

class RingWrap : public ::testing::TestWithParam<WrapCase> {};

// The tour starts two blocks before the end of the ring, so it wraps, and its end position ends up
// below its header position. Duration, distance and the extracted distance must still match the
// unwrapped standard tour.
TEST_P(RingWrap, TourOverTheRingEndKeepsItsLength) {
  ZelDumpBuilder b(GetParam().form, GetParam().ringAddress);
  const ZelPlacement where = b.addTour(StandardTour(b.ringBlocks() - 2));
  EXPECT_LT(where.endPosition, where.headerPosition);
  const ZelListing l = Scan(b.build());
  ASSERT_EQ(l.lines.size(), 2u);
  const auto f = Fields(l.lines[1]);
  EXPECT_EQ(f[3], "00:07:00");
  EXPECT_EQ(f[4], "2,20");
  EXPECT_EQ(f[6], std::to_string(where.headerPosition));
  EXPECT_EQ(f[7], std::to_string(where.endPosition));
  auto e = Extract(b.build());
  ASSERT_TRUE(e->result.ok);
  EXPECT_DOUBLE_EQ(e->ws->profile.header.TotalDistance, 2.2);
}

// The ZEL5 ring starts at byte 2048 or, when moved, at 4096. The ring address 0 for ZEL4 and Pro
// is passed unchanged to the builder.
INSTANTIATE_TEST_SUITE_P(Zel, RingWrap,
                         ::testing::Values(WrapCase{"zel4", ZelForm::Text, 0}, WrapCase{"pro", ZelForm::Pro, 0},
                                           WrapCase{"zel5", ZelForm::Zel5, 2048},
                                           WrapCase{"zel5Moved", ZelForm::Zel5, 4096}),
                         [](const auto& info) { return std::string(info.param.name); });

// When the tour's pointers are stored in the high address range, the listed end position (field 7)
// must still equal the real one, and the tour must still extract.
TEST(ZelExtract, Zel4PointersPast32KbWrap) {
  ZelDumpBuilder b(ZelForm::Text);
  ZelTourSpec t = StandardTour(10);
  t.highAddresses = true;
  const ZelPlacement where = b.addTour(t);
  const ZelListing l = Scan(b.build());
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(Fields(l.lines[1])[7], std::to_string(where.endPosition));
  EXPECT_TRUE(Extract(b.build())->result.ok);
}

// Each case spoils the end pointer of a tour at block 3 by endShift bytes, or replaces the back
// pointer. Such a tour is skipped rather than reported as an error, so the listing finds no tour.
struct PointerCase {
  const char* name;
  ZelForm form;
  int endShift;  // added to the right end pointer
  std::optional<unsigned> back;
};

class BadPointers : public ::testing::TestWithParam<PointerCase> {};

TEST_P(BadPointers, SkipTheTourSilently) {
  ZelDumpBuilder b(GetParam().form);
  ZelTourSpec t = StandardTour(3);
  t.endPointer = static_cast<unsigned>(b.blockAddress(3 + 5) + GetParam().endShift);
  t.backPointer = GetParam().back;
  b.addTour(t);
  EXPECT_EQ(Scan(b.build()).result, kDumpNoTour);
}

INSTANTIATE_TEST_SUITE_P(Zel, BadPointers,
                         ::testing::Values(PointerCase{"zel4Odd", ZelForm::Text, 1, std::nullopt},
                                           PointerCase{"zel4Misaligned", ZelForm::Text, 2, std::nullopt},
                                           PointerCase{"zel4BeforeRing", ZelForm::Text, -300, std::nullopt},
                                           PointerCase{"zel4PastMemory", ZelForm::Text, 40000, std::nullopt},
                                           PointerCase{"proMisaligned", ZelForm::Pro, 8, std::nullopt},
                                           PointerCase{"proPastRing", ZelForm::Pro, 70000, std::nullopt},
                                           PointerCase{"proBackWrong", ZelForm::Pro, 0, 0x1000},
                                           PointerCase{"zel5BeforeRing", ZelForm::Zel5, -1000, std::nullopt},
                                           PointerCase{"zel5LastByte", ZelForm::Zel5, 65535 - 2048 - 8 * 16 - 2,
                                                       std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three Pro tours are placed at blocks 0, 10 and 20, and only the third has the follow marker. The
// listing keeps two of them, and the second listed start lies 20 blocks of 16 bytes past 326.
TEST(ZelExtract, OnlyTheFirstTourWithoutFollowMarkerIsTaken) {
  ZelDumpBuilder b(ZelForm::Pro);
  b.addTour(StandardTour(0));
  b.addTour(StandardTour(10));
  ZelTourSpec third = StandardTour(20);
  third.followMarker = true;
  b.addTour(third);
  const ZelListing l = Scan(b.build());
  ASSERT_EQ(l.lines.size(), 3u);
  EXPECT_EQ(Fields(l.lines[1])[6], "326");
  EXPECT_EQ(Fields(l.lines[2])[6], std::to_string(326 + 20 * 16));
}

// A standard tour built with a second argument of 2 instead of 4 is too short to be listed, so the
// dump reports that it holds no tour.
TEST(ZelExtract, TourTooShortIsNotListed) {
  ZelDumpBuilder b(ZelForm::Zel5);
  b.addTour(StandardTour(0, 2));
  EXPECT_EQ(Scan(b.build()).result, kDumpNoTour);
}

// The tour starts at 23:58. Sample 6 (120 s later) reads 00:00:00, and the repeated last point
// reads 00:05:00. The total time still shows 00:07:00, but the average speed divides by 419 s.
TEST(ZelExtract, OverMidnightTheDurationIsOneSecondShort) {
  ZelDumpBuilder b(ZelForm::Text);
  ZelTourSpec t = StandardTour();
  t.hour = 23;
  t.minute = 58;
  b.addTour(t);
  auto e = Extract(b.build());
  ASSERT_TRUE(e->result.ok);
  const TProfile& p = e->ws->profile;
  EXPECT_EQ(p.series.TimeText[22], "00:05:00");
  EXPECT_EQ(p.series.TimeText[6], "00:00:00");
  EXPECT_EQ(p.header.TotalTime, "00:07:00");
  EXPECT_NEAR(p.header.AvgSpeed, 220 * 36.0 / 419, 1e-9);
}

// With word 128 set to 0 (the older layout) and 0xFFFF at 896, the device code reads as 4F42 of
// class 4. The counters at 900 give 3723 s as 01:02:03 and 12345 as 12,35, rounded to hundredths.
TEST(ZelExtract, Zel5FFFFCodeBlockReadsAs4F42) {
  ZelDumpBuilder b(ZelForm::Zel5);
  b.setWord(128, 0);  // older layout
  b.setWord(896, 0xFFFF);
  b.setLong(900, 3723);
  b.setLong(904, 12345);
  b.setLong(908, static_cast<std::uint32_t>(-5));
  b.addTour(StandardTour());
  const ZelListing l = Scan(b.build());
  EXPECT_EQ(l.result, kDumpOk);
  EXPECT_EQ(l.deviceClass, 4);
  EXPECT_EQ(l.lines[0].substr(0, 28), "4F42;01:02:03;12,35;0;0;15.8");
}

// The Pro extra blocks hold the personal data. Wheel bytes 0x34 and 0x08 read low byte first give
// 0x0834, which is 2100. Bytes 3 and 2 of extra block 2 give the countdown "01" and "30". The flag
// 0xDD makes the extraction read the energy 0x12, 0x34 as 1234.
TEST(ZelExtract, ProExtraBlocksAndEnergy) {
  ZelDumpBuilder b(ZelForm::Pro);
  b.setProExtraBlocks(7);
  b.extraBlock(0)[6] = 0x34;  // wheel 1: 2100 mm
  b.extraBlock(0)[7] = 0x08;
  b.extraBlock(0)[11] = 0x10;  // f
  b.extraBlock(1)[2] = 41;
  b.extraBlock(2)[3] = 0x01;
  b.extraBlock(2)[2] = 0x30;
  ZelTourSpec t = StandardTour(0, 6);
  t.blocks[2].flag = 0xDD;
  b.addTour(t);
  // b7 b6 of the flagged block hold the energy as four BCD digits.
  b.setByte(b.blockAddress(3) + 6, 0x34);
  b.setByte(b.blockAddress(3) + 7, 0x12);
  auto scanner = CreateScanner(kDumpKindPro, FakeClock());
  scanner->SetDump(testing::Image(b.build()));
  EXPECT_EQ(scanner->ScanDump(), kDumpOk);
  EXPECT_EQ(scanner->Kopfdaten().Wheel1, 2100);
  EXPECT_EQ(scanner->Kopfdaten().Sex, 0);
  EXPECT_EQ(scanner->Kopfdaten().Age, 41);
  EXPECT_EQ(scanner->Kopfdaten().Countdown1[0], "01");
  EXPECT_EQ(scanner->Kopfdaten().Countdown1[1], "30");
  auto e = Extract(b.build());
  ASSERT_TRUE(e->result.ok);
  EXPECT_EQ(e->ws->profile.header.Energy, 1234);
}

// Each replacement tour line spoils the start position (327 or −16), the end position (65542 or
// 390) or the whole format. Every import must fail with the corruption message and leave the name
// and LastIndex of the existing profile untouched.
TEST(ZelExtract, FailedExtractionLeavesTheCurrentProfile) {
  ZelDumpBuilder b(ZelForm::Pro);
  b.addTour(StandardTour());
  const std::string dump = b.build();
  Workspace ws;
  ws.profile.header.TourName = "vorher";
  ws.profile.LastIndex = 7;
  FakeClock clock;
  RecordingDecodeHost host;
  ZelListing listing = ListDump(testing::Image(dump), clock);
  ASSERT_EQ(listing.lines.size(), 2u);
  for (const std::string& line : {std::string("A3;10:00;01.06.2024;00:07:00;2,20;100;327;406;20"),
                                  std::string("A3;10:00;01.06.2024;00:07:00;2,20;100;326;65542;20"),
                                  std::string("A3;10:00;01.06.2024;00:07:00;2,20;100;-16;406;20"),
                                  std::string("A3;10:00;01.06.2024;00:07:00;2,20;100;326;390;20"),
                                  std::string("kaputt")}) {
    listing.lines[1] = line;
    const ZelImportResult r = ImportZelTour(ws, testing::Image(dump), listing, 1, clock, host);
    EXPECT_FALSE(r.ok) << line;
    EXPECT_EQ(r.message, "Tour1 ist korrupt. \r\nTourdaten konnten nicht extrahiert werden!");
    EXPECT_EQ(ws.profile.header.TourName, "vorher");
    EXPECT_EQ(ws.profile.LastIndex, 7);
  }
  EXPECT_FALSE(ImportZelTour(ws, testing::Image(dump), listing, 2, clock, host).ok);
  EXPECT_FALSE(ImportZelTour(ws, testing::Image(dump), listing, 0, clock, host).ok);
}

// The extractor kinds 2, 3 and 4 are ZEL4, Pro and ZEL5, and each maps the leading tour code to
// its own class numbers. Kind 0 gives no extractor.
TEST(ZelExtract, TourClasses) {
  auto zel4 = CreateExtractor(2, FakeClock());
  auto pro = CreateExtractor(3, FakeClock());
  auto zel5 = CreateExtractor(4, FakeClock());
  EXPECT_EQ(zel4->TourClass("A1"), 0);
  EXPECT_EQ(zel4->TourClass("EE"), 1);
  EXPECT_EQ(zel4->TourClass("17"), 3);
  EXPECT_EQ(zel4->TourClass("A3"), 2);
  EXPECT_EQ(pro->TourClass("30"), 0);
  EXPECT_EQ(pro->TourClass("20"), 1);
  EXPECT_EQ(pro->TourClass("40"), 3);
  EXPECT_EQ(pro->TourClass("0F"), 2);
  EXPECT_EQ(zel5->TourClass("50"), 0);
  EXPECT_EQ(zel5->TourClass("1F"), 1);
  EXPECT_EQ(zel5->TourClass("20"), 4);
  EXPECT_EQ(zel5->TourClass("3A"), 3);
  EXPECT_EQ(zel5->TourClass("4F"), 2);
  EXPECT_EQ(CreateExtractor(0, FakeClock()), nullptr);
}

}  // namespace
}  // namespace alt

namespace alt {
namespace {

// The last ring block trends its temperature towards the block after the ring's first one.
TEST(ZelExtract, LastRingBlockTrendsTowardsTheSecondRingBlock) {
  ZelDumpBuilder b(ZelForm::Pro);
  ZelTourSpec t = testing::StandardTour(b.ringBlocks() - 3, 6);
  t.blocks[1].temperature = 20;  // the ring's last block
  t.blocks[2].temperature = 14;  // the ring's first block
  t.blocks[3].temperature = 8;   // the block after it
  b.addTour(t);
  auto e = testing::Extract(b.build());
  ASSERT_TRUE(e->result.ok);
  // Index 7 still holds the last ring block's 20. Index 8 has moved to 18, towards the 8 of the
  // block after the ring's first, not towards the first block's 14.
  EXPECT_DOUBLE_EQ(e->ws->profile.series.Temperature[7], 20);
  EXPECT_DOUBLE_EQ(e->ws->profile.series.Temperature[8], 18);
}

}  // namespace
}  // namespace alt
