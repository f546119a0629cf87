// Pixels of small rendered charts with the summaries, the comparison overlay and the 3D profile,
// probed at positions the layout and the item lists give; and the chart without these elements
// exactly as it was drawn before they existed.
#include <gtest/gtest.h>

#include "chart/chart_sections.h"
#include "chart/chart_summaries.h"
#include "chart/comparison_chart.h"
#include "chart/road_ribbon.h"
#include "profile_chart_fixtures.h"

namespace alt {
namespace {

using testing::ChartOptions;
using testing::PaletteColour;
using testing::PixelAt;

// Whether any pixel of the text's box has the colour.
bool TextInked(const QImage& image, const TextItem& item, const QColor& colour) {
  // The text's box is clipped to the image so pixel() stays in range. The loops include bottom()
  // and right(), which QRect places on the last row and column.
  const QRect box = TextBounds(item).intersected(image.rect());
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (QColor(image.pixel(x, y)) == colour) return true;
    }
  }
  return false;
}

// Scans the whole image; the tests use it to show that a colour appears nowhere.
bool AnyPixel(const QImage& image, const QColor& colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (QColor(image.pixel(x, y)) == colour) return true;
    }
  }
  return false;
}

QImage RenderWith(const TProfile& p, const TOptions& o, const ChartViewState& v, ChartSummaries* summaries,
                  const ComparisonTour* comparison = nullptr) {
  // Summaries, when given, install their hooks into the request with the same options before
  // rendering. A null comparison leaves the overlay out.
  ChartRequest request(p, o, v);
  if (summaries) summaries->install(request.hooks, o);
  request.comparison = comparison;
  return RenderChart(request).image;
}

TEST(ChartSummariesOff, TheChartIsDrawnPixelForPixelAsWithoutThem) {
  auto hill = testing::HillProfile();
  // A point label and a symbol are set so both pictures also contain those elements.
  hill->series.PointLabel[2] = "Gipfel";
  hill->series.Symbol[3] = 4;
  struct Case {
    const char* name;
    void (*adjust)(TOptions&, ChartViewState&);
  };
  const Case cases[] = {
      {"plain", [](TOptions&, ChartViewState&) {}},
      {"legend and curves", [](TOptions& o, ChartViewState&) {
         o.OPST = 1;
         o.Belag = 1;
         o.KV = {1, 1, 1};
         o.WE = {1, 1, 1, 1};
       }},
      {"zoomed", [](TOptions&, ChartViewState& v) { v.zoom = testing::DistanceView(1.5, 3.5).zoom; }},
      {"time axis", [](TOptions&, ChartViewState& v) { v.zoom = testing::TimeView(0, 600).zoom; }},
  };
  for (const Case& c : cases) {
    // Each case starts from the same option values and then applies its own adjustment.
    TOptions o = ChartOptions();
    o.DPAR = {0, 1, 0};
    o.Titel = {0, 1};
    o.GH = {0, 0};
    o.KMH = {0, 0, 1};
    ChartViewState v = testing::WholeTour(*hill);
    c.adjust(o, v);
    // Summaries built from empty inputs are installed, and the picture must equal the one rendered
    // with no summaries at all.
    ChartSummaries summaries({});
    const QImage with = RenderWith(*hill, o, v, &summaries);
    ASSERT_FALSE(with.isNull()) << c.name;
    // QImage equality compares every pixel, so a single changed pixel fails the case.
    EXPECT_TRUE(with == RenderWith(*hill, o, v, nullptr)) << c.name;
  }
}

// Fixture for the summary probes: the hill tour named Runde, with options.Titel set to {1, 0}.
// Render builds a new ChartSummaries from the current inputs each time, so a test may change
// inputs or options before each render.
class SummaryProbes : public ::testing::Test {
 protected:
  SummaryProbes() {
    hill->header.TourName = "Runde";
    options.Titel = {1, 0};
  }
  QImage Render(const ChartViewState& v) {
    ChartSummaries summaries(inputs);
    return RenderWith(*hill, options, v, &summaries);
  }

  std::unique_ptr<TProfile> hill = testing::HillProfile();
  TOptions options = ChartOptions();
  ChartSummaryInputs inputs;
};

// The probes sit on both sides of the band's edges: at the top row x 119 is white and x 125
// silver, row 91 is still filled and row 92 is not. With Tinfo 1 the same top pixel stays white.
TEST_F(SummaryProbes, InfoBandInTheLegendFillUnlessTransparent) {
  options.Tinfo = 0;
  const QImage filled = Render(testing::WholeTour(*hill));
  EXPECT_EQ(PixelAt(filled, 125, 2), PaletteColour(6));    // legend fill: silver
  EXPECT_EQ(PixelAt(filled, 478, 91), PaletteColour(6));   // last row of the 92 px band
  EXPECT_EQ(PixelAt(filled, 478, 92), QColor(Qt::white));
  EXPECT_EQ(PixelAt(filled, 119, 2), QColor(Qt::white));
  options.Tinfo = 1;
  EXPECT_EQ(PixelAt(Render(testing::WholeTour(*hill)), 125, 2), QColor(Qt::white));
}

TEST_F(SummaryProbes, InfoBoxTextsInTheTourInfoColour) {
  const ChartViewState v = testing::WholeTour(*hill);
  const QImage image = Render(v);
  // PassFixture rebuilds the layout and pass for the same profile, options and view, so the item
  // positions found here are the ones the render used.
  testing::PassFixture f(*hill, options, v);
  const TourInfoBox box = TourInfoBoxFor(f.pass(), inputs.part);
  // The texts are looked up by content; 5,00 km is the length of the hill tour, written with a
  // decimal comma.
  const auto distance = testing::OnlyText(box.list, "5,00 km");
  ASSERT_TRUE(distance);
  EXPECT_TRUE(TextInked(image, *distance, Qt::black));
  EXPECT_TRUE(TextInked(image, *testing::OnlyText(box.list, "Runde"), Qt::black));
}

TEST_F(SummaryProbes, SectionGradientLabelSitsInTheSection) {
  ChartViewState v = testing::WholeTour(*hill);
  // Section mode with a section grid of 1; SectionItems is built with the same grid, so its label
  // positions match the picture.
  v.sectionMode = true;
  inputs.sectionGrid = 1;
  const QImage image = Render(v);
  testing::PassFixture f(*hill, options, v);
  const DisplayList items = SectionItems(f.pass(), 1, false);
  const auto label = testing::TextsOf(items, "50,0");
  ASSERT_EQ(label.size(), 2u);  // sections 0–1 and 1–2 climb 500 m per km
  EXPECT_EQ(label[0].at, QPoint(52, 400 - 20 - 33));
  EXPECT_TRUE(TextInked(image, label[0], Qt::black));
  // the boundary line at km 1 runs from the baseline to the profile in the altitude-line colour
  EXPECT_EQ(PixelAt(image, 150, 340), PaletteColour(5));
  // on a dark fill the labels turn white
  options.Colors[kSlotProfileFill] = 3;  // navy
  // Only the fill colour changes, so the label keeps the position found in the first pass.
  const QImage dark = Render(v);
  EXPECT_TRUE(TextInked(dark, label[0], Qt::white));
}

TEST_F(SummaryProbes, ClimbRowValueBeneathTheChart) {
  // With GH set to {1, 0}, the layout's bottom margin M is 40. The value's position below follows
  // from it: y = 400 − 40 + 5 = 365.
  options.GH = {1, 0};
  const ChartViewState v = testing::WholeTour(*hill);
  const QImage image = Render(v);
  testing::PassFixture f(*hill, options, v);
  ASSERT_EQ(f.layout.M, 40);
  // the first point at or past 600 / 9 + 25 px is the one at x = 150, 500 m up
  const DisplayList value = ValueRowSampleItems(f.pass(), {150, 500, 0});
  ASSERT_EQ(value.texts().size(), 1u);
  EXPECT_EQ(value.texts()[0].at, QPoint(150, 400 - 40 + 5));
  EXPECT_TRUE(TextInked(image, value.texts()[0], PaletteColour(7)));  // "HöheMax": red
  // The row header is checked in the same colour as the values.
  const DisplayList header = ValueRowHeaderItems(f.pass());
  EXPECT_TRUE(TextInked(image, header.texts()[0], PaletteColour(7)));
}

// The comparison tour: 0, 800, 0 m over 2 km.
std::unique_ptr<TDKP2Type> ComparisonSeries() {
  // Three points at 0, 1 and 2 km; every field set here is read by the overlay probes.
  auto s = std::make_unique<TDKP2Type>();
  const double km[] = {0, 1, 2};
  const int altitude[] = {0, 800, 0};
  for (int i = 0; i < 3; ++i) {
    s->Distance[i] = km[i];
    s->Altitude[i] = altitude[i];
    // Pulse 100 at every point is what LegendAndLightCurves probes on the pulse scale.
    s->Pulse[i] = 100;
    // −40 lies in the range TemperatureRecorded reports as not recorded.
    s->Temperature[i] = -40;
  }
  return s;
}

class OverlayProbes : public ::testing::Test {
 protected:
  // The comparison tour points at series, a member of this fixture, so the series lives as long as
  // the tour. pointCount 3 and distance 2 match ComparisonSeries.
  OverlayProbes() {
    view.kind = ChartKind::Overlay;
    tour.series = series.get();
    tour.pointCount = 3;
    tour.name = "Vergleich";
    tour.distance = 2;
  }
  QImage Render() { return RenderWith(*hill, options, view, nullptr, &tour); }

  std::unique_ptr<TProfile> hill = testing::HillProfile();
  std::unique_ptr<TDKP2Type> series = ComparisonSeries();
  TOptions options = ChartOptions();
  ChartViewState view = testing::WholeTour(*hill);
  ComparisonTour tour;
};

TEST_F(OverlayProbes, SilverGroundBlackTourBlueComparison) {
  // The comparison's summit at 1 km lands at x 150 and, 80 px above baseline 330, at y 250.
  const QImage image = Render();
  // the overlay's bottom margin is 50: baseline 330; 800 m at 0.1 px/m is 80 px above it
  EXPECT_EQ(PixelAt(image, 300, 150), PaletteColour(6));
  EXPECT_EQ(PixelAt(image, 150, 250), QColor(Qt::blue));
  EXPECT_EQ(PixelAt(image, 250, 230), QColor(Qt::black));  // current tour's summit, no fill below
  EXPECT_EQ(PixelAt(image, 300, 280), PaletteColour(6));
}

TEST_F(OverlayProbes, OffsetMovesTheComparisonLeftAndAtItsEndNothingIsDrawn) {
  // A start of 1 moves the comparison's summit to x 50; a start of −1 moves it right to x 250.
  tour.start = 1;
  QImage image = Render();
  EXPECT_EQ(PixelAt(image, 50, 250), QColor(Qt::blue));
  EXPECT_NE(PixelAt(image, 150, 250), QColor(Qt::blue));
  tour.start = -1;
  EXPECT_EQ(PixelAt(Render(), 250, 250), QColor(Qt::blue));
  // A start equal to the comparison's 2 km leaves nothing of it in the window: no blue pixel, and
  // an empty range from ComparisonRangeFor.
  tour.start = 2;
  image = Render();
  EXPECT_FALSE(AnyPixel(image, Qt::blue));
  testing::PassFixture f(*hill, options, view);
  EXPECT_TRUE(ComparisonRangeFor(tour, f.layout).empty());
}

TEST_F(OverlayProbes, LegendAndLightCurves) {
  // With KV set to {1, 0, 0} the comparison's pulse curve is drawn, and the probe finds its row
  // with PulseToY on the same layout.
  options.KV = {1, 0, 0};
  const QImage image = Render();
  testing::PassFixture f(*hill, options, view);
  const DisplayList legend = ComparisonLegendItems(f.pass(), tour);
  const auto title = testing::OnlyText(legend, "Tourenvergleich");
  ASSERT_TRUE(title);
  EXPECT_TRUE(TextInked(image, *title, Qt::black));
  // The legend entry joins the tour name, two spaces and its distance with a decimal comma.
  EXPECT_TRUE(testing::OnlyText(legend, "Vergleich  (2,00 km)"));
  // pulse 100 of the comparison tour: yellow on the pulse scale
  EXPECT_EQ(PixelAt(image, 100, PulseToY(f.layout, 100)), QColor(Qt::yellow));
}

TEST_F(OverlayProbes, AComparisonLongerThanTheTourOrWithoutSeriesDrawsSafely) {
  // A comparison reaching 500 km, far past the tour, and then one with no series must both still
  // produce an image.
  series->Distance[2] = 500;
  tour.distance = 500;
  EXPECT_FALSE(Render().isNull());
  tour.series = nullptr;
  EXPECT_FALSE(Render().isNull());
}

class ThreeDProbes : public ::testing::Test {
 protected:
  // The 3D view uses fill colour FRP 12 with every KMH flag off; the stripe test turns the third
  // one on.
  ThreeDProbes() {
    view.kind = ChartKind::ThreeD;
    options.FRP = 12;  // aqua
    options.KMH = {0, 0, 0};
  }
  QImage Render() { return RenderWith(*hill, options, view, nullptr); }

  std::unique_ptr<TProfile> hill = testing::HillProfile();
  TOptions options = ChartOptions();
  ChartViewState view = testing::WholeTour(*hill);
};

TEST_F(ThreeDProbes, RibbonSilverUpAndLevelGreyDownFrontFaceInTheFill) {
  const QImage image = Render();
  EXPECT_EQ(PixelAt(image, 200, 283), PaletteColour(6));  // climbing 1 → 2
  EXPECT_EQ(PixelAt(image, 300, 250), PaletteColour(6));  // level 2 → 3
  EXPECT_EQ(PixelAt(image, 500, 320), PaletteColour(5));  // descending 4 → 5
  EXPECT_EQ(PixelAt(image, 300, 330), PaletteColour(12)); // front face
  EXPECT_EQ(PixelAt(image, 300, 260), QColor(Qt::black)); // front edge
}

TEST_F(ThreeDProbes, EndCapAtTheRightEdgeUpToTheLastPoint) {
  // A two-point tour climbing 1000 m over 1 km, so the chart ends at the summit.
  hill = testing::MakeChartProfile({{0, 0}, {1, 1000}});
  view = testing::WholeTour(*hill);
  view.kind = ChartKind::ThreeD;
  const QImage image = Render();
  // R = 550, last y = 260: the cap runs back from (550, 360)–(550, 260) to x = 580, 20 px up
  EXPECT_EQ(PixelAt(image, 565, 300), PaletteColour(5));
  EXPECT_EQ(PixelAt(image, 550, 300), QColor(Qt::black));
  EXPECT_EQ(PixelAt(image, 585, 300), QColor(Qt::white));
}

TEST_F(ThreeDProbes, CentreStripeAndSurfaceColours) {
  options.KMH = {0, 0, 1};
  EXPECT_EQ(PixelAt(Render(), 300, 250), QColor(Qt::white));  // level road: stripe 10 px up
  options.KMH = {0, 0, 0};
  options.Belag = 1;
  // With Belag on, surface code 3 on the first point colours the climbing segment probed at (200,
  // 283) in surface C.
  hill->series.Surface[0] = 3;
  EXPECT_EQ(PixelAt(Render(), 200, 283), PaletteColour(testing::kSurfaceC));
}

TEST(RibbonColour, DescendingIsGrey) {
  // A lower second value gives 0x80 grey; an equal or higher one gives 0xC0 silver.
  EXPECT_EQ(RibbonColour(100, 90), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(RibbonColour(100, 100), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(RibbonColour(100, 110), QColor(0xC0, 0xC0, 0xC0));
}

}  // namespace
}  // namespace alt
