// Pages of the profile chart.
#include <gtest/gtest.h>

#include "view_test_support.h"

namespace alt {
namespace {

using testing::TourShape;

class ViewPages : public testing::ViewFixture {};

// Each press of pages-up adds a page only while every page stays at least 2 km wide. 7 km allows 3
// pages, because 7/4 = 1.75 is refused. 4 km allows two pages of exactly 2 km, and 3.9 km allows
// no second page. A tour that does not start at 0 km is refused with a message instead.
TEST_F(ViewPages, PageCountGrowsWhilePagesStayAtLeastTwoKilometres) {
  struct Case {
    const char* name;
    TourShape tour;
    int presses;
    int pages;
    bool zeroPointMessage;
  };
  const Case cases[] = {
      {"7 km: at most 3 pages, the 4th refused silently", {.lastKm = 7}, 4, 3, false},
      {"4 km: two pages of exactly 2 km", {.lastKm = 4}, 3, 2, false},
      {"3.9 km: no page narrower than 2 km", {.lastKm = 3.9}, 1, 1, false},
      {"a tour whose first point lies at 5 km", {.firstKm = 5, .lastKm = 20}, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompter.messages.clear();
    load(c.tour);
    for (int i = 0; i < c.presses; ++i) commands.pagesUp();
    EXPECT_EQ(view.pageCount, c.pages);
    EXPECT_EQ(view.currentPage, 1);
    EXPECT_EQ(commands.pageIndicator(), "1/" + std::to_string(c.pages));
    if (c.zeroPointMessage) {
      ASSERT_EQ(prompter.messages.size(), 1u);
      EXPECT_EQ(prompter.lastText(), "Bei Nullpunkt verschobenen Profilen nicht möglich!");
    } else {
      EXPECT_TRUE(prompter.messages.empty());
    }
  }
}

// Two presses give 3 pages of 7/3 km each, and moves past either end are refused. The eight paging
// sounds are the two pages-up presses, next, last, previous, first, pages-down and clear.
TEST_F(ViewPages, EachPageShowsItsShareOfTheTour) {
  load({.lastKm = 7});
  // When paging starts, a step of 2.6 becomes the whole km 3.
  ws->options.XSkala = 2.6;
  commands.pagesUp();
  const ViewEffects e = commands.pagesUp();
  EXPECT_TRUE(e.rebuildChart);
  EXPECT_TRUE(e.pageIndicatorChanged);
  EXPECT_EQ(e.valueBar, ValueBarShows::Window);
  EXPECT_TRUE(commands.enabled().pageMoves);
  EXPECT_DOUBLE_EQ(ws->options.XSkala, 3);  // whole km
  EXPECT_TRUE(view.zoom.paged);
  EXPECT_DOUBLE_EQ(view.zoom.startKm, 0);
  EXPECT_DOUBLE_EQ(view.zoom.endKm, 7.0 / 3);

  commands.pageNext();
  EXPECT_EQ(commands.pageIndicator(), "2/3");
  EXPECT_DOUBLE_EQ(view.zoom.startKm, 7.0 / 3);
  EXPECT_DOUBLE_EQ(view.zoom.endKm, 14.0 / 3);
  commands.pageLast();
  EXPECT_EQ(commands.pageIndicator(), "3/3");
  EXPECT_DOUBLE_EQ(view.zoom.endKm, 7);
  EXPECT_TRUE(commands.pageNext().refused);
  commands.pagePrevious();
  EXPECT_EQ(commands.pageIndicator(), "2/3");
  commands.pageFirst();
  EXPECT_EQ(commands.pageIndicator(), "1/3");
  EXPECT_TRUE(commands.pagePrevious().refused);

  // Pages-down goes to 2 pages of 3.5 km and back to page 1. Clearing restores the whole 7 km tour
  // and the totals.
  commands.pagesDown();
  EXPECT_EQ(commands.pageIndicator(), "1/2");
  EXPECT_DOUBLE_EQ(view.zoom.endKm, 3.5);
  const ViewEffects cleared = commands.pagesClear();
  EXPECT_EQ(commands.pageIndicator(), "1/1");
  EXPECT_EQ(cleared.valueBar, ValueBarShows::Totals);
  EXPECT_FALSE(view.zoom.paged);
  EXPECT_DOUBLE_EQ(view.zoom.endKm, 7);
  EXPECT_FALSE(commands.enabled().pageMoves);
  // Every page move played the paging sound; the refused ones did not.
  EXPECT_EQ(soundsOf(SoundEvent::Paging), 8);
}

TEST_F(ViewPages, SmallXAxisStepBecomesOneKilometre) {
  load({.lastKm = 30});
  // A step of 0.4 becomes 1 km once paging starts.
  ws->options.XSkala = 0.4;
  commands.pagesUp();
  EXPECT_DOUBLE_EQ(ws->options.XSkala, 1);
}

// 5 s over 2 pages is 2.5 s per page, which ends the first page at 3 s. Three pages would be under
// 2 s each, so the next press is refused.
TEST_F(ViewPages, OnATimeAxisPagesAreSeconds) {
  load({.lastKm = 0, .seconds = 5}, true);
  ASSERT_TRUE(view.zoom.timeAxis);
  commands.pagesUp();
  EXPECT_EQ(view.pageCount, 2);
  EXPECT_EQ(view.zoom.startSeconds, 0);
  EXPECT_EQ(view.zoom.endSeconds, 3);  // 2.5 s rounded
  EXPECT_TRUE(commands.pagesUp().refused);  // 5 s ÷ 3 < 2
}

// Nothing has been loaded, so every paging command is refused and no sound plays.
TEST_F(ViewPages, NothingWithoutAProfile) {
  EXPECT_TRUE(commands.pagesUp().refused);
  EXPECT_TRUE(commands.pagesDown().refused);
  EXPECT_TRUE(commands.pagesClear().refused);
  EXPECT_EQ(commands.pageIndicator(), "1/1");
  EXPECT_TRUE(prompter.sounds.empty());
}

}  // namespace
}  // namespace alt
