/*
 * Tests how the port choice is built. BuildPortList turns detected system devices and USB adapter
 * descriptions into USBn and COMn entries, ChooseStoredPort fits the stored port into that list,
 * and ManualPort adds a typed port number.
 */
#include "settingsui/port_list.h"

#include <gtest/gtest.h>

namespace alt::settingsui {
namespace {

using List = std::vector<std::string>;

TEST(PortList, KnownAdaptersComeFirstInAscendingOrder) {
  // Only recognised adapter descriptions give an entry, each with its own USB number, listed
  // before the COM ports in ascending order.
  EXPECT_EQ(BuildPortList({"ttyS0", "ttyS1"}, {"Other", "USB <-> Serial", "Keyboard"}), (List{"USB2", "COM1", "COM2"}));
  EXPECT_EQ(BuildPortList({}, {"FT232R USB UART", "KESTROVANE", "USB <-> Serial"}), (List{"USB1", "USB2", "USB3"}));
  EXPECT_EQ(BuildPortList({"ttyS0"}, {}), (List{"COM1"}));
}

TEST(PortList, SystemDevicesTakeTheStoredPortForm) {
  // A device name ending in n, with or without a /dev/ path, becomes COM(n+1). A name without a
  // number, or with one too large to read, gives no entry.
  EXPECT_EQ(SerialPortEntry("ttyS0"), "COM1");
  EXPECT_EQ(SerialPortEntry("/dev/ttyUSB3"), "COM4");
  EXPECT_EQ(SerialPortEntry("ttyACM10"), "COM11");
  EXPECT_EQ(SerialPortEntry("rfcomm"), std::nullopt);
  EXPECT_EQ(SerialPortEntry("ttyS99999999999"), std::nullopt);
  // ttyS0 and ttyUSB0 both answer to COM1; the list names it once.
  EXPECT_EQ(BuildPortList({"ttyS0", "ttyUSB0", "ttyUSB1"}, {}), (List{"COM1", "COM2"}));
}

TEST(PortList, StoredPortShownOrReplaced) {
  struct Case {
    List list;
    std::string stored;
    List expectedList;
    std::string shown;
  };
  const Case cases[] = {
      {{"COM1", "COM2"}, "COM2", {"COM1", "COM2"}, "COM2"},
      {{"COM1", "COM2"}, "COM9", {"COM1", "COM2"}, "COM1"},
      {{"COM2"}, "USB1", {"COM2", "USB1"}, "USB1"},
      {{}, "", {}, ""},
      {{"USB1"}, "", {"USB1"}, ""},
  };
  // A listed port is shown as it is. An unlisted COM port falls back to the first entry, an
  // unlisted USB port is appended and shown, and an empty stored port shows nothing.
  for (const Case& c : cases) {
    const PortChoice choice = ChooseStoredPort(c.list, c.stored);
    EXPECT_EQ(choice.list, c.expectedList) << c.stored;
    EXPECT_EQ(choice.text, c.shown) << c.stored;
  }
}

TEST(PortList, ManualAnswers) {
  const PortChoice start{{"COM1", "COM2"}, "COM2"};
  const auto seven = ManualPort(std::string("7"), start);
  ASSERT_TRUE(seven);
  EXPECT_EQ(seven->list, (List{"COM1", "COM2", "COM7"}));
  EXPECT_EQ(seven->text, "COM7");

  // Letters make no number: the answer counts as 1, which is listed already.
  EXPECT_EQ(ManualPort(std::string("COM7"), start), std::nullopt);
  EXPECT_EQ(ManualPort(std::string("2"), start), std::nullopt);
  EXPECT_EQ(ManualPort(std::string(""), start), std::nullopt);
  EXPECT_EQ(ManualPort(std::nullopt, start), std::nullopt);

  const PortChoice none{{"USB1"}, "USB1"};
  // With no COM1 in the list, any answer that is no positive number that fits, including 0, -3 and
  // an overflowing one, becomes COM1.
  for (const char* answer : {"COM7", "0", "-3", "99999999999999"}) {
    const auto one = ManualPort(std::string(answer), none);
    ASSERT_TRUE(one) << answer;
    EXPECT_EQ(one->text, "COM1") << answer;
  }
}

}  // namespace
}  // namespace alt::settingsui
