/*
 * DateFileName turns a dd.mm.yyyy date into ddmmyy plus an extension. When the date is not a real
 * day, it warns through the prompter and uses the given today instead. UniqueFileName adds _1, _2
 * and so on until the name is free in the folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "device_test_support.h"
#include "devices/tour_naming.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

using testing::ScratchFolder;

TEST(DateFileName, DayMonthAndTwoDigitYear) {
  ScriptedPrompter prompter;
  // The day, the month and the last two digits of the year are joined with the extension.
  EXPECT_EQ(DateFileName("31.12.2006", ".alp", {2026, 5, 4}, prompter), "311206.alp");
  EXPECT_EQ(DateFileName("01.02.2010", ".dat", {2026, 5, 4}, prompter), "010210.dat");
  EXPECT_TRUE(prompter.messages.empty());
}

TEST(DateFileName, AnUnreadableDateWarnsAndUsesToday) {
  ScriptedPrompter prompter;
  // 31.02 is not a real day, so the name is built from the given today, day first.
  EXPECT_EQ(DateFileName("31.02.2006", ".alp", {2026, 5, 4}, prompter), "040526.alp");
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].kind, MsgKind::Warning);
  EXPECT_EQ(prompter.lastText(),
            "Datumskonflikt: 31.02.2006\r\rDer Tourname wird anhand des aktuellen Tagesdatum generiert!\r"
            "Bitte korrigieren Sie das Tourdatum im Tourendatenfenster.");
}

TEST(UniqueFileName, CountsOnPastEveryTakenName) {
  const auto folder = ScratchFolder("unique");
  EXPECT_EQ(UniqueFileName("311206.alp", true, folder), folder / "311206.alp");
  std::ofstream(folder / "311206.alp") << "x";
  // Each taken name pushes the counter one further.
  EXPECT_EQ(UniqueFileName("311206.alp", true, folder), folder / "311206_1.alp");
  std::ofstream(folder / "311206_1.alp") << "x";
  EXPECT_EQ(UniqueFileName("311206.alp", true, folder), folder / "311206_2.alp");
  // Without the flag the path is taken as it is.
  EXPECT_EQ(UniqueFileName(folder / "311206.alp", false, "/elsewhere"), folder / "311206_2.alp");
  std::filesystem::remove_all(folder);
}

TEST(UniqueFileName, NeverOffersAnExistingNameAfterTheThousandth) {
  const auto folder = ScratchFolder("unique999");
  std::ofstream(folder / "t.alp") << "x";
  for (int n = 1; n <= 999; ++n) std::ofstream(folder / ("t_" + std::to_string(n) + ".alp")) << "x";
  // With 999 suffixes taken, counting goes on to t_1000; it is not capped at three digits.
  EXPECT_EQ(UniqueFileName("t.alp", true, folder), folder / "t_1000.alp");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace alt
