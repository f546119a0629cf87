/*
 * Checks TourNavigator, which turns a browser command and the current slot into a NavStep: the
 * target slot, whether to read it, and which end was hit. The first constructor argument is the
 * header's count and the second the records the file holds. Moves stay within the file's records
 * even when the header counts more, and with no records nothing moves or reads.
 */
#include <gtest/gtest.h>

#include "diary/tour_navigation.h"

namespace alt {
namespace {

TEST(TourNavigation, StepsStayWithinTheRecords) {
  // With five records the slots run from 2 to 6, so position p is slot p + 1.
  const TourNavigator nav(5, 5);  // slots 2..6
  struct Case {
    const char* what;
    NavStep step;
    int slot;
    bool read;
    NavEnd end;
  };
  // GoTo clamps positions into 1..5, and a non-number keeps the slot unread. Random's draw is
  // handed the record count, so n - 1 picks the last slot.
  const Case cases[] = {
      {"next", nav.Next(3), 4, true, NavEnd::None},
      {"next at the end", nav.Next(6), 6, false, NavEnd::Last},
      {"previous", nav.Previous(4), 3, true, NavEnd::None},
      {"previous at the start", nav.Previous(2), 2, false, NavEnd::First},
      {"first", nav.First(5), 2, true, NavEnd::None},
      {"last", nav.Last(3), 6, true, NavEnd::None},
      {"middle", nav.Middle(6), 3, true, NavEnd::None},
      {"go to 3", nav.GoTo(2, "3"), 4, true, NavEnd::None},
      {"go to 0", nav.GoTo(4, "0"), 2, true, NavEnd::None},
      {"go to 99", nav.GoTo(4, "99"), 6, true, NavEnd::None},
      {"go to text", nav.GoTo(4, "drei"), 4, false, NavEnd::None},
      {"random", nav.Random(2, [](int n) { return n - 1; }), 6, true, NavEnd::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.step.slot, c.slot) << c.what;
    EXPECT_EQ(c.step.read, c.read) << c.what;
    EXPECT_EQ(c.step.end, c.end) << c.what;
  }
  // Slot 4 is the third of five records.
  EXPECT_EQ(nav.PositionText(4), "3/5");
  EXPECT_EQ(nav.GoToPrompt(), "Position eingeben (1...5)");
}

TEST(TourNavigation, AnEmptyDatabaseDoesNotMove) {
  // A zero or negative count on either side makes an empty database.
  for (const TourNavigator nav : {TourNavigator(0, 0), TourNavigator(3, 0), TourNavigator(0, 3), TourNavigator(-1, 2)}) {
    bool drew = false;
    for (const NavStep s : {nav.First(2), nav.Last(2), nav.Next(2), nav.Previous(2), nav.Middle(2), nav.GoTo(2, "1"),
                            nav.Random(2, [&](int) { drew = true; return 0; })}) {
      EXPECT_FALSE(s.read);
      EXPECT_EQ(s.slot, 2);
    }
    // Random never calls its draw when there is nothing to draw from.
    EXPECT_FALSE(drew);
    EXPECT_EQ(nav.PositionText(2), "0/0");
  }
}

TEST(TourNavigation, AHeaderCountingMoreThanTheFileHoldsIsBoundedByTheFile) {
  const TourNavigator nav(5, 3);  // slots 2..4 exist
  EXPECT_EQ(nav.Last(2).slot, 4);
  EXPECT_EQ(nav.GoTo(2, "5").slot, 4);
  // The draw is handed 3, the file's count, so n - 1 picks slot 4.
  EXPECT_EQ(nav.Random(2, [](int n) { return n - 1; }).slot, 4);
  EXPECT_EQ(nav.Next(4).end, NavEnd::Last);
  EXPECT_FALSE(TourNavigator(2, 2).Middle(3).read);  // only with more than two records
}

}  // namespace
}  // namespace alt
