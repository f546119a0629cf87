/*
 * These tests cover the device setting helpers. PortChoiceOf splits the COM text into a USB flag
 * or a COM number, and FamilyOfHMode and FamilyOfCDev map stored numbers to a device family.
 * CDevOf maps a family back, and InitialRawFile builds the dump path from the personal folder.
 */
#include <gtest/gtest.h>

#include "devices/device_settings.h"

namespace alt {
namespace {

TEST(PortChoice, ReadsTheNumberAfterThePrefixOrFallsBackToOne) {
  struct Case {
    const char* com;
    bool usb;
    int number;
  } cases[] = {
      {"COM12", false, 12}, {"COM3", false, 3}, {"COMx", false, 1}, {"COM", false, 1},
      {"COM0", false, 1},   {"COM-4", false, 1}, {"USB2", true, 1}, {"USB", true, 1},
  };
  for (const Case& c : cases) {
    const PortChoice p = PortChoiceOf(c.com);
    EXPECT_EQ(p.usb, c.usb) << c.com;
    // The number is checked only for COM entries. Text, missing, zero or negative numbers all fall
    // back to 1.
    if (!c.usb) EXPECT_EQ(p.number, c.number) << c.com;
  }
}

TEST(DeviceFamily, HModeDecidesOrAsksAndCDevPresetsTheQuestion) {
  EXPECT_EQ(FamilyOfHMode(0), DeviceFamily::Zel5);
  EXPECT_EQ(FamilyOfHMode(1), DeviceFamily::Zel4);
  EXPECT_EQ(FamilyOfHMode(2), DeviceFamily::XT);
  // No family for HMode 3 leaves the choice to the question.
  EXPECT_EQ(FamilyOfHMode(3), std::nullopt);
  // A missing CDev has its default 2: the question preselects XT8.x.
  EXPECT_EQ(FamilyOfCDev(TOptions{}.CDev), DeviceFamily::XT);
  // An unknown CDev such as 7 preselects XT, like the default.
  EXPECT_EQ(FamilyOfCDev(7), DeviceFamily::XT);
  // CDevOf and FamilyOfCDev must round-trip each family.
  for (DeviceFamily f : {DeviceFamily::Zel4, DeviceFamily::Zel5, DeviceFamily::XT})
    EXPECT_EQ(FamilyOfCDev(CDevOf(f)), f);
}

TEST(ConnectFolder, RawFileFollowsTheSetting) {
  TOptions o;
  o.folders.personal = "/home/rider/Altimara";
  EXPECT_EQ(InitialRawFile(o), "/home/rider/Altimara/Connect/Connect.dat");
  o.RawFile = 1;
  // RawFile 1 switches the extension from .dat to .daz.
  EXPECT_EQ(InitialRawFile(o), "/home/rider/Altimara/Connect/Connect.daz");
}

}  // namespace
}  // namespace alt
