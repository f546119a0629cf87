#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "zel_test_support.h"

namespace alt {
namespace {

using testing::Fields;
using testing::Scan;
using testing::StandardTour;

// Memory addresses of the header blocks of the ZEL4 family and the Pro.
constexpr int kBlock16 = 256, kBlock17 = 272, kBlock18 = 288, kBlock19 = 304;

struct HeaderCase {
  const char* name;
  ZelForm form;
  std::function<void(ZelDumpBuilder&)> setUp;
  std::string line0;
};

class DeviceHeaderLine : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DeviceHeaderLine, IsLineZeroOfTheTourList) {
  const HeaderCase& c = GetParam();
  ZelDumpBuilder b(c.form);
  c.setUp(b);
  b.addTour(StandardTour());
  const ZelListing l = Scan(b.build());
  EXPECT_EQ(l.result, kDumpOk);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines[0], c.line0);
  EXPECT_EQ(Fields(l.lines[0]).size(), c.form == ZelForm::Zel5 ? 14u : 13u);
}

// XT414M: two bicycles with km, climb and a ride time of three bytes each, its own date words;
// field 4 (descent) is always 0. Scan() runs on 1 March 2025, the date taken for unreadable digits.
void xt414m(ZelDumpBuilder& b) {
  b.setZel4Device("B723", 2024, 8, 15);
  b.setWord(kBlock17 + 8, 1234);    // bike 1 climb
  b.setWord(kBlock17 + 10, 567);    // bike 2 climb
  b.setWord(kBlock18 + 4, 4321);    // bike 1 km
  b.setWord(kBlock18 + 6, 99);      // bike 2 km
  b.setWord(kBlock18 + 8, 0x2345);  // bike 1 minutes, seconds
  b.setWord(kBlock18 + 10, 0x0507);
  b.setWord(kBlock18 + 12, 0x0100);  // bike 1 hours in the high byte
  b.setWord(kBlock18 + 14, 0x1200);
}

// ZEL4: hours are the four digits of block 18 word 3 low byte first, minutes word 4's low byte.
void zel4RideTime(ZelDumpBuilder& b, unsigned w3, unsigned w4) {
  b.setWord(kBlock18 + 6, w3);
  b.setWord(kBlock18 + 8, w4);
}

// Pro totals: km from a byte of hundredths and two words, climbs and descents from two words each,
// ride times and calories in BCD.
void proTotals(ZelDumpBuilder& b) {
  b.setByte(kBlock16 + 6, 25);      // bike 1 hundredths
  b.setWord(kBlock17 + 10, 1);      // bike 1 tens of thousands of km
  b.setWord(kBlock17 + 14, 234);    // bike 1 km
  b.setByte(kBlock16 + 8, 5);       // bike 2 hundredths
  b.setWord(kBlock18 + 0, 0x0130);  // bike 2 km 304; bike 1 minutes 01, seconds 30
  b.setWord(kBlock16 + 10, 345);    // bike 1 climb
  b.setWord(kBlock17 + 2, 2);
  b.setWord(kBlock19 + 0, 5);  // bike 1 descent
  b.setWord(kBlock19 + 8, 1);
  b.setWord(kBlock16 + 12, 999);  // bike 2 climb
  b.setWord(kBlock17 + 4, 0);
  b.setWord(kBlock19 + 2, 0);  // bike 2 descent
  b.setWord(kBlock19 + 10, 3);
  b.setByte(kBlock18 + 4, 0x23);  // bike 1 hours 123
  b.setByte(kBlock18 + 5, 0x01);
  b.setByte(kBlock18 + 6, 0x07);  // bike 2 07:59:58
  b.setByte(kBlock18 + 7, 0x00);
  b.setByte(kBlock18 + 3, 0x59);
  b.setByte(kBlock18 + 2, 0x58);
}

INSTANTIATE_TEST_SUITE_P(
    Zel, DeviceHeaderLine,
    ::testing::Values(
        HeaderCase{"xt414m", ZelForm::Text, xt414m, "B723;01:23:45;4321;1234;0;15.8.2024;12:05:07;99;567;;;;"},
        HeaderCase{"xt414mDateNotDecimal", ZelForm::Text,
                   [](ZelDumpBuilder& b) {
                     b.setZel4Device("B723", 2024, 8, 15);
                     b.setWord(kBlock16 + 14, 0x20A4);
                   },
                   "B723;00:00:00;0;0;0;1.3.2025;00:00:00;0;0;;;;"},
        HeaderCase{"zel4Totals", ZelForm::Text,
                   [](ZelDumpBuilder& b) {
                     b.setWord(kBlock17 + 8, 12345);  // odometer
                     b.setWord(kBlock18 + 0, 6789);   // climb
                     b.setWord(kBlock18 + 2, 6543);   // descent
                     zel4RideTime(b, 0x2301, 0x0045);
                   },
                   "B735;123:45;12345;6789;6543;15.8.2024;;0;0;;;;"},
        HeaderCase{"proTotals", ZelForm::Pro, proTotals,
                   "C831;123:01:30;10234,25;20345;10005;15.8.2024;07:59:58;304,05;999;30000;;;"},
        HeaderCase{"proLargestWords", ZelForm::Pro,
                   [](ZelDumpBuilder& b) {
                     b.setWord(kBlock17 + 10, 65535);
                     b.setWord(kBlock17 + 14, 65535);
                     b.setByte(kBlock16 + 6, 99);
                     b.setWord(kBlock17 + 2, 65535);
                     b.setWord(kBlock16 + 10, 65535);
                   },
                   "C831;00:00:00;655415535,99;655415535;0;15.8.2024;00:00:00;0,00;0;0;;;"},
        HeaderCase{"proDateNotDecimal", ZelForm::Pro, [](ZelDumpBuilder& b) { b.setByte(kBlock16 + 3, 0x1A); },
                   "C831;00:00:00;0,00;0;0;1.3.2025;00:00:00;0,00;0;0;;;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZelDeviceHeader, Xt414mFieldsOfTheFirstBlock) {
  ZelDumpBuilder b(ZelForm::Text);
  xt414m(b);
  b.setWord(kBlock16 + 2, 2100);   // wheel 1
  b.setWord(kBlock16 + 4, 2050);   // wheel 2
  b.setWord(kBlock16 + 6, 65526);  // start altitude -10 m
  b.setWord(kBlock16 + 8, 95);     // total weight
  b.addTour(StandardTour());
  auto scanner = CreateScanner(kDumpKindText, FakeClock());
  scanner->SetDump(testing::Image(b.build()));
  ASSERT_EQ(scanner->ScanDump(), kDumpOk);
  const TKopfdatenZel& k = scanner->Kopfdaten();
  EXPECT_EQ(k.Wheel1, 2100);
  EXPECT_EQ(k.Wheel2, 2050);
  EXPECT_EQ(k.StartAltitude, -10);
  EXPECT_EQ(k.TotalWeight, 95);
  EXPECT_EQ(k.RideTime2, "12:05:07");
  EXPECT_EQ(DeviceClassOfCode(k.DeviceCode), 1);
}

struct RideTimeCase {
  const char* name;
  std::string code;
  unsigned w3, w4;
  std::string rideTime;
};

class Zel4RideTime : public ::testing::TestWithParam<RideTimeCase> {};

TEST_P(Zel4RideTime, HoursFromFourDigitsLowByteFirst) {
  const RideTimeCase& c = GetParam();
  ZelDumpBuilder b(ZelForm::Text);
  b.setZel4Device(c.code, 2024, 8, 15);
  zel4RideTime(b, c.w3, c.w4);
  b.addTour(StandardTour());
  const ZelListing l = Scan(b.build());
  ASSERT_GE(l.lines.size(), 1u);
  EXPECT_EQ(Fields(l.lines[0])[1], c.rideTime);
}

INSTANTIATE_TEST_SUITE_P(Zel, Zel4RideTime,
                         ::testing::Values(RideTimeCase{"lowByteZero", "B735", 0x0500, 0x0030, "05:30"},
                                           RideTimeCase{"threeDigits", "B735", 0x2301, 0x0045, "123:45"},
                                           RideTimeCase{"fourDigits", "B734", 0x3412, 0x0007, "1234:07"},
                                           RideTimeCase{"hundreds", "B735", 0x0009, 0x0059, "900:59"},
                                           RideTimeCase{"nothingYet", "B735", 0x0000, 0x0000, "00:00"},
                                           RideTimeCase{"minutesLowByteOnly", "B735", 0x0200, 0x9915, "02:15"},
                                           RideTimeCase{"digitsNotDecimal", "B735", 0x051A, 0x0010, "1A05:10"},
                                           RideTimeCase{"b715HasNone", "B715", 0x2301, 0x0045, "00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The current layout of the ZEL5: twelve 32-bit counters from memory byte 130, calories at 202.
TEST(ZelDeviceHeader, Zel5CurrentLayoutCounters) {
  ZelDumpBuilder b(ZelForm::Zel5);
  const std::uint32_t counters[12] = {3723, 12340, 360000, 10, 59, 250500, 1111, 2222, 333, 444, 55,
                                      static_cast<std::uint32_t>(-5)};
  for (int k = 0; k < 12; ++k) b.setLong(130 + 4 * k, counters[k]);
  b.setLong(202, 4321);
  b.setWord(8, 3);  // firmware 3.17
  b.setWord(10, 17);
  for (int k = 0; k < 5; ++k) b.setByte(16 + 9 + k, 70 + k);  // weight, sex, fitness, limits
  b.addTour(StandardTour());
  auto scanner = CreateScanner(kDumpKindZel5, FakeClock());
  scanner->SetDump(testing::Image(b.build()));
  ASSERT_EQ(scanner->ScanDump(), kDumpOk);
  ASSERT_GE(scanner->TourList().size(), 1u);
  EXPECT_EQ(scanner->TourList()[0],
            "4F42;01:02:03;12,34;1111;2222;15.8.2024;100:00:00;0,01;333;444;00:00:59;250,50;55;0");
  const TKopfdatenZel& k = scanner->Kopfdaten();
  EXPECT_EQ(k.Calories, 4321);
  EXPECT_EQ(k.FirmwareMajor, 3);
  EXPECT_EQ(k.FirmwareMinor, 17);
  EXPECT_EQ(k.BodyWeight, 70);
  EXPECT_EQ(k.Sex, 71);
  EXPECT_EQ(k.Fitness, 72);
  EXPECT_EQ(k.HrLower1, 73);
  EXPECT_EQ(k.HrUpper1, 74);
  EXPECT_EQ(k.DescentRds, 0);  // negative as a signed counter
}

struct AgeCase {
  const char* name;
  int day, month, century, yearOfCentury;
  int age;
};

class Zel5Age : public ::testing::TestWithParam<AgeCase> {};

// The age is taken at the device's date, which is the dump's date (15 August 2024), not the day
// the program runs: the clock says 2031.
TEST_P(Zel5Age, InWholeYearsAtTheDumpsDate) {
  const AgeCase& c = GetParam();
  ZelDumpBuilder b(ZelForm::Zel5);
  b.setByte(16 + 5, c.day);
  b.setByte(16 + 6, c.month);
  b.setByte(16 + 7, c.yearOfCentury);
  b.setByte(16 + 8, c.century);
  b.addTour(StandardTour());
  FakeClock clock;
  clock.current.date = {2031, 1, 1};
  const ZelListing l = ListDump(testing::Image(b.build()), clock);
  auto scanner = CreateScanner(kDumpKindZel5, clock);
  scanner->SetDump(testing::Image(b.build()));
  ASSERT_EQ(scanner->ScanDump(), kDumpOk);
  EXPECT_EQ(scanner->Kopfdaten().Age, c.age);
  ASSERT_GE(l.lines.size(), 1u);
  EXPECT_EQ(Fields(l.lines[0])[5], "15.8.2024");
}

INSTANTIATE_TEST_SUITE_P(Zel, Zel5Age,
                         ::testing::Values(AgeCase{"birthdayToday", 15, 8, 19, 80, 44},
                                           AgeCase{"birthdayTomorrow", 16, 8, 19, 80, 43},
                                           AgeCase{"laterMonth", 1, 9, 19, 80, 43},
                                           AgeCase{"earlierMonth", 31, 7, 19, 80, 44},
                                           AgeCase{"leapDay", 29, 2, 20, 0, 24},
                                           AgeCase{"noSuchDay", 30, 2, 19, 80, 0},
                                           AgeCase{"month13", 1, 13, 19, 80, 0},
                                           AgeCase{"bornLater", 1, 1, 20, 30, 0},
                                           AgeCase{"nothingStored", 0, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Read from disk, the dump's date is the file's modification date; the clock only stands in when
// the file system cannot tell.
TEST(ZelDeviceHeader, Zel5DateAndAgeFollowTheFilesDate) {
  ZelDumpBuilder b(ZelForm::Zel5);
  b.setByte(16 + 5, 20);  // born 20 June 1990
  b.setByte(16 + 6, 6);
  b.setByte(16 + 7, 90);
  b.setByte(16 + 8, 19);
  b.addTour(StandardTour());
  const auto dir = std::filesystem::temp_directory_path() /
                   ("altimara-zel5-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "Connect.dat";
  std::ofstream(file, std::ios::binary) << b.build();
  // Noon UTC of 19 June 2024 is 19 June in every time zone within twelve hours of it.
  using namespace std::chrono;
  const sys_days day = year{2024} / June / 19;
  std::filesystem::last_write_time(file, file_clock::from_sys(sys_seconds(day) + hours(12)));
  FakeClock clock;
  clock.current.date = {2031, 1, 1};
  const auto image = ReadDumpFile(file, clock);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->modified, (Date{2024, 6, 19}));
  auto scanner = CreateScanner(kDumpKindZel5, clock);
  scanner->SetDump(*image);
  ASSERT_EQ(scanner->ScanDump(), kDumpOk);
  EXPECT_EQ(scanner->Kopfdaten().Age, 33);
  EXPECT_EQ(Fields(scanner->TourList()[0])[5], "19.6.2024");
}

TEST(ZelDeviceHeader, ProRideTimesAndCalories) {
  ZelDumpBuilder b(ZelForm::Pro);
  proTotals(b);
  b.setByte(kBlock18 + 14, 0x12);  // 12 × 10000 + 3456
  b.setByte(kBlock18 + 13, 0x34);
  b.setByte(kBlock18 + 12, 0x56);
  b.addTour(StandardTour());
  auto scanner = CreateScanner(kDumpKindPro, FakeClock());
  scanner->SetDump(testing::Image(b.build()));
  ASSERT_EQ(scanner->ScanDump(), kDumpOk);
  const TKopfdatenZel& k = scanner->Kopfdaten();
  EXPECT_EQ(k.RideTime1, "123:01:30");
  EXPECT_EQ(k.RideTime2, "07:59:58");
  EXPECT_EQ(k.Km1, "10234,25");
  EXPECT_EQ(k.Km2, "304,05");
  EXPECT_EQ(k.Climb1, 20345);
  EXPECT_EQ(k.Descent1, 10005);
  EXPECT_EQ(k.Climb2, 999);
  EXPECT_EQ(k.Descent2, 30000);
  EXPECT_EQ(k.Calories, 123456);
  EXPECT_EQ(k.Year, 2024);
  EXPECT_EQ(k.Month, 8);
  EXPECT_EQ(k.Day, 15);
}

}  // namespace
}  // namespace alt
