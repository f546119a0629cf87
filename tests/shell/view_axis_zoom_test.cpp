// The time or distance axis, section mode, zoom and unzoom.
#include <gtest/gtest.h>

#include "model/tour_length.h"
#include "view_test_support.h"

namespace alt {
namespace {

using testing::TourShape;

class ViewAxis : public testing::ViewFixture {};

// Each case loads a 45 km tour of the given duration and presses the axis switch once. 86399 s is
// the last duration accepted. From 86400 s on, the switch is refused with one message and the
// distance window still ends at 45 km. Every case, accepted or refused, still asks for a chart
// rebuild, removal of the cursor marker and the totals in the value bar.
TEST_F(ViewAxis, TimeAxisRefusedForToursOfADayOrMore) {
  struct Case {
    const char* name;
    int seconds;
    bool timeAxis;
  };
  const Case cases[] = {
      {"23:59:59", 86399, true},
      {"24:30 h: past midnight the axis would fold back", 24 * 3600 + 1800, false},
      {"exactly 24 h", 86400, false},
      {"25 h", 25 * 3600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages are cleared for each case, so the single-message check sees only this case's
    // refusal.
    prompter.messages.clear();
    load({.lastKm = 45, .seconds = c.seconds});
    const ViewEffects e = commands.toggleAxis();
    EXPECT_EQ(view.zoom.timeAxis, c.timeAxis);
    EXPECT_TRUE(e.rebuildChart);
    EXPECT_TRUE(e.removeCursorMarker);
    EXPECT_EQ(e.valueBar, ValueBarShows::Totals);
    if (c.timeAxis) {
      EXPECT_TRUE(prompter.messages.empty());
      EXPECT_EQ(view.zoom.startSeconds, 0);
      EXPECT_EQ(view.zoom.endSeconds, c.seconds);
    } else {
      ASSERT_EQ(prompter.messages.size(), 1u);
      EXPECT_EQ(prompter.lastText(),
                "\rMehrtagestouren (>24h) können nicht\rim Zeitmodus dargestellt werden!");
      EXPECT_DOUBLE_EQ(view.zoom.endKm, 45);
    }
  }
}

// Paging and section mode are set up first, so the test shows that switching to the time axis
// drops both. The view returns to one page, section mode goes off, and section mode and the tv
// command are disabled, so a later section toggle is refused.
TEST_F(ViewAxis, SwitchingResetsPagesAndSection) {
  load({.lastKm = 45, .seconds = 7200});
  commands.pagesUp();
  commands.toggleSection();
  ASSERT_TRUE(view.sectionMode);
  commands.toggleAxis();
  EXPECT_TRUE(view.zoom.timeAxis);
  EXPECT_EQ(commands.pageIndicator(), "1/1");
  EXPECT_FALSE(view.sectionMode);
  EXPECT_FALSE(commands.enabled().sectionMode);
  EXPECT_FALSE(commands.enabled().tv);
  EXPECT_TRUE(commands.toggleSection().refused);
}

TEST_F(ViewAxis, BackToDistanceRestoresTheRememberedStep) {
  struct Case {
    double remembered;
    double expected;
  };
  // A remembered step below 2 is chosen afresh for the 45 km tour.
  for (const Case c : {Case{10, 10}, Case{2, 2}, Case{1.5, 5}}) {
    SCOPED_TRACE(c.remembered);
    // The third argument is the step the load remembers. The 99 written while on the time axis
    // shows that the step on return comes from that remembered value, not from the current option.
    load({.lastKm = 45, .seconds = 7200}, false, c.remembered);
    commands.toggleAxis();
    ASSERT_TRUE(view.zoom.timeAxis);
    ws->options.XSkala = 99;
    commands.toggleAxis();
    EXPECT_FALSE(view.zoom.timeAxis);
    EXPECT_DOUBLE_EQ(ws->options.XSkala, c.expected);
    EXPECT_DOUBLE_EQ(view.zoom.startKm, 0);
    EXPECT_DOUBLE_EQ(view.zoom.endKm, TourLength(ws->profile));
    EXPECT_TRUE(commands.enabled().sectionMode);
    EXPECT_TRUE(commands.enabled().tv);
  }
}

TEST_F(ViewAxis, SwitchNotAllowedChangesNothing) {
  // Loading on the time axis with no distance (last km 0) makes LoadedAs disable the axis switch.
  // The toggle is therefore refused, no rebuild is asked for and the axis stays on time.
  load({.lastKm = 0, .seconds = 600}, true);
  ASSERT_FALSE(commands.enabled().axisSwitch);
  const ViewEffects e = commands.toggleAxis();
  EXPECT_TRUE(e.refused);
  EXPECT_FALSE(e.rebuildChart);
  EXPECT_TRUE(view.zoom.timeAxis);
}

// Leaving section mode turns the zoom start 3.6 into 4 and raises the step 0.3 to 1. It also asks
// for the profile tab to be shown.
TEST_F(ViewAxis, SectionOffRoundsZoomStartAndStep) {
  load({.lastKm = 45});
  ASSERT_FALSE(commands.toggleSection().refused);
  view.zoom.startKm = 3.6;
  ws->options.XSkala = 0.3;
  const ViewEffects e = commands.toggleSection();
  EXPECT_TRUE(e.showProfileTab);
  EXPECT_FALSE(view.sectionMode);
  EXPECT_DOUBLE_EQ(view.zoom.startKm, 4);
  EXPECT_DOUBLE_EQ(ws->options.XSkala, 1);
}

class ViewZoom : public testing::ViewFixture {
 protected:
  // Builds a drag from the press to the release position along the x axis. With a top of 100, the
  // 550 px chart, the 20 px bottom margin and a further 20 leave 410 px. The default highest drawn
  // altitude of 410 m fills that height at a stretch of 1.
  ZoomRequest rect(double from, double to, int top = 100) {
    ZoomRequest r;
    r.pressPosition = from;
    r.releasePosition = to;
    r.pressY = top;
    r.releaseY = 400;
    r.chartHeight = 550;
    r.bottomMargin = 20;
    r.highestDrawnAltitude = 410;
    return r;
  }
};

TEST_F(ViewZoom, RectangleChoosesWindowAndStep) {
  struct Case {
    const char* name;
    double from, to;
    bool section;
    bool zooms;
    double start, end, step;
  };
  // On a 20 km tour loaded with step 10, outside section mode the start is rounded down to whole
  // km (3.4 becomes 3) and the step becomes 1. The end is kept but clipped to 20. A window
  // narrower than 0.5 km (3.0 to 3.4) is refused and leaves 0 to 20 with step 10.
  const Case cases[] = {
      {"3.4 to 7.8 km", 3.4, 7.8, false, true, 3, 7.8, 1},
      {"drawn right to left", 7.8, 3.4, false, true, 3, 7.8, 1},
      {"section mode keeps start and step", 3.4, 7.8, true, true, 3.4, 7.8, 10},
      {"end clipped to the tour length", 15, 25, false, true, 15, 20, 1},
      {"negative start becomes 0", -2, 12.6, false, true, 0, 12.6, 1},
      {"wide window: step for 18 km", 1.2, 19, false, true, 1, 19, 1},
      {"narrower than 0.5 km", 3.0, 3.4, false, false, 0, 20, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load({.lastKm = 20});
    if (c.section) commands.toggleSection();
    const ViewEffects e = commands.applyZoom(rect(c.from, c.to));
    EXPECT_EQ(e.rebuildChart, c.zooms);
    EXPECT_EQ(e.refused, !c.zooms);
    EXPECT_DOUBLE_EQ(view.zoom.startKm, c.start);
    EXPECT_DOUBLE_EQ(view.zoom.endKm, c.end);
    EXPECT_DOUBLE_EQ(ws->options.XSkala, c.step);
    if (c.zooms) {
      EXPECT_EQ(e.valueBar, ValueBarShows::Window);
    }
  }
}

TEST_F(ViewZoom, StretchBringsTheHighestAltitudeToTheRectangleTop) {
  struct Case {
    const char* name;
    int top;
    int highest;
    int lowest;
    double sf;
  };
  // H − M − top − 20 = 550 − 20 − 100 − 20 = 410.
  const Case cases[] = {
      {"410 px over 410 m", 100, 410, 0, 1.0},
      {"410 px over 820 m", 100, 820, 0, 0.5},
      {"lowest altitude of the chart counts", 100, 510, 100, 1.0},
      {"more than 2 is held at 2", 100, 100, 0, 2.0},
      {"highest equals lowest: stretch kept", 100, 300, 300, 0.25},
      {"highest below lowest: stretch kept", 100, 200, 300, 0.25},
      {"top below the baseline: stretch kept", 520, 410, 0, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load({.lastKm = 20});
    // DPAR[2] serves as the lowest altitude of the chart. The load resets it to 0.
    ws->options.DPAR[2] = c.lowest;
    ZoomRequest r = rect(3.4, 7.8, c.top);
    r.highestDrawnAltitude = c.highest;
    r.releaseY = c.top + 50;
    const ViewEffects e = commands.applyZoom(r);
    EXPECT_TRUE(e.stretchBoxChanged);
    EXPECT_DOUBLE_EQ(ws->options.SF, c.sf);
  }
}

// Dragging over the whole 20 km tour is not a zoom. The stretch comes from the header maximum,
// 410/820 = 0.5, and the 10 m given in the request is ignored.
TEST_F(ViewZoom, WholeTourUsesTheHeaderMaximum) {
  load({.lastKm = 20, .highest = 820});
  ZoomRequest r = rect(0, 20);
  r.highestDrawnAltitude = 10;  // not used: the view is not partial
  const ViewEffects e = commands.applyZoom(r);
  EXPECT_EQ(e.valueBar, ValueBarShows::Totals);
  EXPECT_FALSE(view.zoom.zoomed);
  EXPECT_DOUBLE_EQ(ws->options.SF, 0.5);
}

// With two pages of 10 km, a drag keeps the page window 0 to 10 but still sets the stretch to
// 410/410 = 1.
TEST_F(ViewZoom, PagedViewKeepsItsWindow) {
  load({.lastKm = 20});
  commands.pagesUp();
  commands.applyZoom(rect(3.4, 7.8));
  EXPECT_DOUBLE_EQ(view.zoom.startKm, 0);
  EXPECT_DOUBLE_EQ(view.zoom.endKm, 10);
  EXPECT_DOUBLE_EQ(ws->options.SF, 1.0);
}

// Unzoom brings back what LoadedAs remembered: step 10, stretch 0.25 with box value 25, the whole
// 0 to 20 km window and a single page.
TEST_F(ViewZoom, UnzoomRestoresWhatTheLoadRemembered) {
  load({.lastKm = 20});
  commands.applyZoom(rect(3.4, 7.8));
  ASSERT_TRUE(view.zoom.zoomed);
  const ViewEffects e = commands.unzoom();
  EXPECT_FALSE(view.zoom.zoomed);
  EXPECT_DOUBLE_EQ(view.zoom.startKm, 0);
  EXPECT_DOUBLE_EQ(view.zoom.endKm, 20);
  EXPECT_DOUBLE_EQ(ws->options.XSkala, 10);
  EXPECT_DOUBLE_EQ(ws->options.SF, 0.25);
  EXPECT_EQ(commands.stretchBoxValue(), 25);
  EXPECT_TRUE(e.removeCursorMarker);
  EXPECT_EQ(e.valueBar, ValueBarShows::Totals);
  EXPECT_EQ(commands.pageIndicator(), "1/1");
}

// On the time axis the drag positions are seconds. 100.4 rounds to 100, 900 is clipped to the 600
// s duration, and a drag 0.2 s wide is refused.
TEST_F(ViewZoom, TimeAxisRoundsToSecondsAndClipsToTheDuration) {
  load({.lastKm = 0, .seconds = 600}, true);
  commands.applyZoom(rect(100.4, 900));
  EXPECT_EQ(view.zoom.startSeconds, 100);
  EXPECT_EQ(view.zoom.endSeconds, 600);
  EXPECT_TRUE(commands.applyZoom(rect(200.2, 200.4)).refused);
}

}  // namespace
}  // namespace alt
