/*
 * Checks the text helpers behind the ZEL raw-data panels. RideTimeSum adds two h:m:s texts.
 * TotalsOf builds the totals panel from a device class number and a semicolon line. ParametersOf
 * fills the parameter grid for a class.
 */
#include <gtest/gtest.h>

#include "devices/zel_raw_panels.h"

namespace alt {
namespace {

TEST(RideTimeSum, AddsSecondsAcrossMinutesAndHours) {
  // 56 + 10 seconds carries a minute, and 34 + 30 + 1 minutes carries an hour, giving 14:05:06.
  EXPECT_EQ(RideTimeSum("12:34:56", "01:30:10"), "14:05:06");
  // Hours grow past two digits instead of wrapping, and an empty text counts as zero.
  EXPECT_EQ(RideTimeSum("99:59:59", "00:00:01"), "100:00:00");
  EXPECT_EQ(RideTimeSum("", "0:0:5"), "00:00:05");
}

TEST(TotalsPanel, ColumnsAndRowsByDeviceClass) {
  TKopfdatenZel kopf;
  // Each sum pairs the two time, distance and climb fields: 1200 + 300 km and 3000 + 500 m.
  const TotalsPanel xt414 = TotalsOf(1, kopf, "B723;12:34:56;1200;3000;0;1.6.2024;01:30:10;300;500;;;;");
  EXPECT_EQ(xt414.device, "XT414M");
  EXPECT_FALSE(xt414.descentRow);
  EXPECT_TRUE(xt414.bikeColumns);
  EXPECT_FALSE(xt414.rdsColumn);
  EXPECT_EQ(xt414.sum[0], "14:05:06 h");
  EXPECT_EQ(xt414.sum[1], "1500 km");
  EXPECT_EQ(xt414.sum[2], "3500 m");
  EXPECT_EQ(xt414.bike2[1], "300 km");

  // 11:00:00 is 10:00:00 + 01:00:00; the 05:00:00 is left out.
  const TotalsPanel zel5 =
      TotalsOf(4, kopf, "4F42;10:00:00;100,25;1000;900;1.6.2024;01:00:00;50,50;200;100;05:00:00;999,99;7000;7000");
  EXPECT_EQ(zel5.device, "Zel5");
  EXPECT_TRUE(zel5.rdsColumn);
  // The RDS values are shown in their column but not summed.
  EXPECT_EQ(zel5.sum[0], "11:00:00 h");
  EXPECT_EQ(zel5.sum[1], "150,75 km");
  EXPECT_EQ(zel5.sum[2], "1200 m");
  EXPECT_EQ(zel5.sum[3], "1000 m");
  EXPECT_EQ(zel5.rds[1], "999,99 km");

  const TotalsPanel zel4 = TotalsOf(2, kopf, "B715;40:00:00;2500;12000;11000;1.6.2024;;0;0;;;;");
  EXPECT_FALSE(zel4.bikeColumns);
  EXPECT_EQ(zel4.sum[3], "11000 m");
  // An unknown class 0 gives no device name.
  EXPECT_TRUE(TotalsOf(0, kopf, "XXXX;1;2;3").device.empty());
}

TEST(ParameterGrid, FeetAltitudeVersionAndRowsOfTheDevice) {
  TKopfdatenZel kopf;
  kopf.DeviceCode = "B734";
  kopf.StartAltitudeRaw = 150;
  kopf.StartAltitude = 457;
  kopf.Wheel1 = 2100;
  kopf.Day = 3;
  kopf.Month = 7;
  kopf.Year = 2024;
  // The altitude row shows StartAltitude 457, not StartAltitudeRaw 150. The date is zero-padded
  // from Day, Month and Year.
  const ParameterGrid zel4 = ParametersOf(2, true, kopf);
  EXPECT_EQ(zel4[1].second, "03.07.2024");
  EXPECT_EQ(zel4[3], std::make_pair(std::string("Ausgangshöhe:"), std::string("457 m")));
  EXPECT_EQ(zel4[4].second, "2100 mm");
  EXPECT_TRUE(zel4[11].first.empty());

  kopf.DeviceCode = "4F42";
  kopf.FirmwareMajor = 1;
  kopf.FirmwareMinor = 5;
  kopf.Sex = 1;
  const ParameterGrid zel5 = ParametersOf(4, false, kopf);
  // The firmware appears after the code as two-digit major.minor.
  EXPECT_EQ(zel5[0].second, "4F42 (01.05)");
  EXPECT_EQ(zel5[2].first, "----------------------------");
  EXPECT_TRUE(zel5[2].second.empty());
  EXPECT_EQ(zel5[5].second, "m");
  // Rows the ZEL5 does not use stay empty, whatever another device showed there.
  for (int row = 10; row < kParameterRows; ++row) EXPECT_TRUE(zel5[row].first.empty()) << row;
  EXPECT_EQ(ParametersOf(3, false, kopf)[17].first, "CountDown2:");
}

}  // namespace
}  // namespace alt
