// The 3D ribbon drawn from recorded pixel stamps against the same ribbon drawn piece by piece with
// QPainter: the pictures must be the same pixel for pixel, on tours whose pieces change colour,
// slope and direction all the time.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <random>

#include "chart/pixel_stamp.h"
#include "chart/road_ribbon.h"
#include "profile_chart_fixtures.h"

namespace alt {
namespace {

using testing::ChartOptions;

// `count` points over 10 km: a wavy climb with random jumps, every few points a new surface code.
std::unique_ptr<TProfile> JaggedTour(int count, int jump, unsigned seed) {
  // Each call builds a new profile from the seeded generator, so the same seed gives the same
  // tour.
  auto p = std::make_unique<TProfile>();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> step(-jump, jump), surface(0, 6);
  int altitude = 400;
  for (int i = 0; i < count; ++i) {
    // The random walk is clamped to 0..1500 before the sine term is added. For example, with jump
    // 400, altitude 1400 and a step of +300, the walk stops at 1500.
    altitude = std::clamp(altitude + step(random), 0, 1500);
    // The distance is 10.0 * i / (count - 1), so the last point lands at exactly 10 km. It needs
    // count ≥ 2, since a single point would divide 0 by 0. The sine adds up to ±300, so stored
    // altitudes range from -300 to 1800.
    testing::SetPoint(*p, i, {10.0 * i / (count - 1), altitude + static_cast<int>(300 * std::sin(i * 0.01))});
    // Every point draws its own code in 0..6, so neighbouring pieces often differ in colour.
    p->series.Surface[i] = static_cast<std::uint16_t>(surface(random));
  }
  // It is called once with the last index, count - 1, after all points are set.
  testing::Finish(*p, count - 1);
  return p;
}

// points and jump feed JaggedTour; surfaceLegend sets Belag; stripe sets the third KMH entry;
// zoomStart and zoomEnd, in km, feed DistanceView.
struct Case {
  const char* name;
  int points, jump;
  bool surfaceLegend, stripe;
  int background;  // palette index: 6 silver and 5 grey draw the back edge
  double zoomStart, zoomEnd;
};

QImage Ribbon(const testing::PassFixture& f, bool piecewise) {
  QImage image(f.options.Pbreite, f.options.Phoehe, QImage::Format_RGB32);
  image.fill(f.colors.background);
  QPainter painter(&image);
  // Antialiasing stays off because DirectTarget refuses an antialiased painter, and then the
  // stamped path could not run.
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (piecewise) {
    DrawRibbonPiecewise(painter, f.pass());
  } else {
    // A non-null target proves DrawRibbon takes the stamp path; otherwise both images would come
    // from the same drawing.
    EXPECT_EQ(DirectTarget(painter), &image);  // the stamps, not the fallback, are under test
    DrawRibbon(painter, f.pass());
  }
  return image;
}

class RibbonStampsMatchPiecewise : public ::testing::TestWithParam<Case> {};

TEST_P(RibbonStampsMatchPiecewise, SamePicture) {
  const Case& c = GetParam();
  // The seed depends on the point count, so each case has its own tour that repeats on every run.
  const auto tour = JaggedTour(c.points, c.jump, 17u + static_cast<unsigned>(c.points));
  TOptions options = ChartOptions();
  options.Belag = c.surfaceLegend ? 1 : 0;
  options.KMH = {0, 0, c.stripe ? 1 : 0};
  options.Colors[kSlotBackground] = c.background;
  ChartViewState view = testing::DistanceView(c.zoomStart, c.zoomEnd);
  view.kind = ChartKind::ThreeD;
  const testing::PassFixture f(*tour, options, view);
  // More than 100 pieces make sure the comparison covers many colour, slope and direction changes.
  ASSERT_GT(RibbonPieces(f.pass()).size(), 100u);

  const QImage stamped = Ribbon(f, false), piecewise = Ribbon(f, true);
  QImage blank(stamped.size(), stamped.format());
  blank.fill(f.colors.background);
  // This stops a pass where neither renderer draws anything and the two empty images match.
  ASSERT_NE(piecewise, blank);
  EXPECT_EQ(stamped, piecewise);
}

// The last argument names each test after Case::name.
INSTANTIATE_TEST_SUITE_P(
    Tours, RibbonStampsMatchPiecewise,
    ::testing::Values(Case{"ManyColoursStripeBackEdge", 3000, 12, true, true, 6, 0, 10},
                      Case{"SteepJumpsGreyBackground", 800, 400, true, true, 5, 0, 10},
                      Case{"SilverAndGreyOnlyNoStripe", 5000, 5, false, false, 14, 0, 10},
                      Case{"FewPointsWidePieces", 120, 60, false, true, 6, 0, 10},
                      Case{"ZoomedPastTheWindowEnd", 3000, 40, true, true, 13, 2.5, 6}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(DirectTarget, OnlyAPlainUnsharedImage) {
  QImage image(40, 30, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    // An untransformed, unclipped, non-antialiased painter at full opacity on an RGB32 image gets
    // the image back.
    EXPECT_EQ(DirectTarget(painter), &image);
    painter.translate(1, 0);
    EXPECT_EQ(DirectTarget(painter), nullptr);
    painter.resetTransform();
    painter.setClipRect(0, 0, 10, 10);
    EXPECT_EQ(DirectTarget(painter), nullptr);
    // Each setting is undone before the next is changed, so each nullptr comes from exactly one
    // cause.
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, true);
    EXPECT_EQ(DirectTarget(painter), nullptr);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setOpacity(0.5);
    EXPECT_EQ(DirectTarget(painter), nullptr);
  }
  // The second painter opens only after the first one's scope has ended.
  QImage rgb16(40, 30, QImage::Format_RGB16);
  QPainter painter(&rgb16);
  // An RGB16 image is refused even with no painter settings changed.
  EXPECT_EQ(DirectTarget(painter), nullptr);
}

TEST(PixelStamp, CopiesTheRecordedPixelsMovedToTheAnchor) {
  const PixelStamp stamp = PixelStamp::Record(QRect(-3, -3, 10, 10), [](QPainter& p) {
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(0, 0, 4, 0);
  });
  // The bounds shrink to the touched pixels: the line from x 0 to 4 covers 5 pixels in row 0,
  // whatever the recording rectangle was.
  EXPECT_EQ(stamp.bounds(), QRect(0, 0, 5, 1));
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::black);
  // Recorded pixel (0,0) lands on the anchor (7,3), so the line ends at x 11 = 7 + 4. The recorded
  // white is replaced by the given red.
  stamp.paint(image, QPoint(7, 3), qRgb(255, 0, 0));
  QImage expected(20, 10, QImage::Format_RGB32);
  expected.fill(Qt::black);
  QPainter painter(&expected);
  painter.setPen(QPen(Qt::red, 1));
  painter.drawLine(7, 3, 11, 3);
  painter.end();
  EXPECT_EQ(image, expected);
}

}  // namespace
}  // namespace alt
