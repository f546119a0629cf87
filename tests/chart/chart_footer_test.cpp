// The credit and date lines under the chart and the status texts of a drawing.
#include "chart/chart_footer.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "chart_test_support.h"
#include "model/profile_fixture.h"

namespace alt {
namespace {

using testing::DistanceView;
using testing::FrameFixture;
using testing::OnlyText;
using testing::PlainOptions;
using testing::TextStrings;

// Only the average temperature varies between the tests; the date stays fixed so the expected
// strings can spell it out.
THRMGenType Header(float averageTemperature) {
  THRMGenType h;
  h.TourDate = "12.07.2023";
  h.AvgTemperature = averageTemperature;
  return h;
}

TEST(Footer, CreditLineRightAlignedAtThePlotsRightEdge) {
  const FrameFixture f(PlainOptions(), DistanceView(0, 20));
  const DisplayList list = FooterItems(f.frame(), Header(18.5f));
  // The date line only appears once DAT is set, as in the next test, so here the credit is the
  // footer's only text.
  EXPECT_EQ(TextStrings(list), QStringList({"Profil created by Altimara"}));
  const auto credit = OnlyText(list, "Profil created by Altimara");
  // The anchor is the plot's right edge at y 386, 14 px above y 400. Right alignment makes the
  // text bounds end one pixel left of that edge.
  EXPECT_EQ(credit->at, QPoint(f.layout.plotRight(), 400 - 14));
  EXPECT_EQ(credit->align, TextAlign::Right);
  EXPECT_LE(QFontMetrics(credit->font).height(), 15);
  EXPECT_GE(QFontMetrics(credit->font).height(), 13);
  EXPECT_EQ(TextBounds(*credit).right(), f.layout.plotRight() - 1);
}

TEST(Footer, DateLineWithTheAverageTemperature) {
  TOptions o = PlainOptions();
  o.DAT = 1;
  const FrameFixture f(o, DistanceView(0, 20));
  // 18.46 is shown with one decimal and a decimal comma, 18,5, followed by a degree sign and
  // placed after the date.
  const auto line = OnlyText(FooterItems(f.frame(), Header(18.46f)),
                             QString::fromUtf8("Tourdatum: 12.07.2023  /  \u00F8-Temp.: 18,5\u00B0"));
  ASSERT_TRUE(line);
  // The date line shares the credit's row but starts at x 50, left-aligned.
  EXPECT_EQ(line->at, QPoint(50, 400 - 14));
  EXPECT_EQ(line->align, TextAlign::Left);
}

TEST(Footer, NoTemperatureRecordedShowsTheDateAlone) {
  TOptions o = PlainOptions();
  o.DAT = 1;
  const FrameFixture f(o, DistanceView(0, 20));
  // -39 and -40 leave the temperature out, while -38.9 is still printed. So readings of -39 and
  // below count as none recorded.
  for (float t : {-39.0f, -40.0f}) {
    EXPECT_TRUE(OnlyText(FooterItems(f.frame(), Header(t)), "Tourdatum: 12.07.2023")) << t;
  }
  EXPECT_TRUE(OnlyText(FooterItems(f.frame(), Header(-38.9f)),
                       QString::fromUtf8("Tourdatum: 12.07.2023  /  \u00F8-Temp.: -38,9\u00B0")));
}

TEST(Footer, StatusTextsCountPointsAndInterval) {
  auto p = testing::MakeAltitudes({100, 200, 300});
  p->header.Interval = 5;
  // Three altitudes give three points. The interval text keeps its leading space and shows the
  // header's Interval in seconds.
  const ChartStatusTexts texts = StatusTextsFor(*p);
  EXPECT_EQ(texts.points, "Punkte: 3");
  EXPECT_EQ(texts.interval, " HRM-Intervall: 5 sek");
}

}  // namespace
}  // namespace alt
