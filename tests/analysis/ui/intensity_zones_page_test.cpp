/*
 * Checks the intensity-zones page against a one-hour tour whose stored zone seconds make up 10,
 * 20, 30, 40 and 0 percent. Each test calls FillIntensityZones before it reads the labels,
 * progress bars and bar image, which it finds by object name. The settings callback passed in at
 * construction counts its calls and writes new heart-rate bounds into the shared options, so a
 * click on the change button can be traced to the page reading those bounds back.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <memory>

#include "analysis/ui/intensity_zones_page.h"
#include "analysis/ui/zone_colours.h"

namespace alt {
namespace {

class IntensityZonesPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // TotalTime 1:00:00 is 3600 s, so each 360 s below is 10 % on the page, and the zero in the
    // last counter tests an empty gauge.
    profile->header.TotalTime = "1:00:00";
    profile->header.Interval = 60;
    profile->ZoneSeconds[kBelowZone1] = 360;   // zone 1: 10 %
    profile->ZoneSeconds[kInZone1] = 720;      // zone 2: 20 %
    profile->ZoneSeconds[kInZone2] = 1080;     // zone 3: 30 %
    profile->ZoneSeconds[kInZone3] = 1440;     // zone 4: 40 %
    profile->ZoneSeconds[kAboveZone3] = 0;
  }

  // Records a failure for a missing label but still returns an empty string, so a loop goes on and
  // reports every zone.
  QString text(const char* name) {
    auto* label = page.findChild<QLabel*>(name);
    EXPECT_NE(label, nullptr) << name;
    return label ? label->text() : QString();
  }
  QProgressBar* gauge(int zone) { return page.findChild<QProgressBar*>("zoneGauge" + QString::number(zone)); }

  std::unique_ptr<TProfile> profile = std::make_unique<TProfile>();
  TOptions options;
  int settingsOpened = 0;
  // The page keeps the profile and options it is given, so both are declared before it and are
  // built first and destroyed after it; the callback stands in for the settings dialog.
  TIntensityZonesPage page{*profile, options, [this] {
                             ++settingsOpened;
                             options.personal.HFZones = {100, 120, 121, 140, 141, 160};
                           }};
};

TEST_F(IntensityZonesPageTest, ShowsDurationRowsAndGauges) {
  page.FillIntensityZones();
  EXPECT_EQ(page.windowTitle(), "Intensitätszonen");
  EXPECT_EQ(text("duration"), "01:00:00");
  // With untouched options the labels come out as the bounds 133, 155, 156, 175, 176, 186, and
  // each gauge shows its counter as a share of 3600 s.
  const char* labels[] = {"< 133", "133-155", "156-175", "176-186", "> 186"};
  const char* names[] = {"Kompensation", "Grundlagenausdauer", "Anaerobes Training", "Entwicklung", "Spitzenbereich"};
  const char* times[] = {"00:06:00", "00:12:00", "00:18:00", "00:24:00", "00:00:00"};
  const int percents[] = {10, 20, 30, 40, 0};
  for (int z = 1; z <= 5; ++z) {
    const QString n = QString::number(z);
    EXPECT_EQ(text(("zoneLabel" + n).toLatin1()), labels[z - 1]);
    EXPECT_EQ(text(("zoneName" + n).toLatin1()), names[z - 1]);
    EXPECT_EQ(text(("zoneTime" + n).toLatin1()), times[z - 1]);
    ASSERT_NE(gauge(z), nullptr);
    EXPECT_EQ(gauge(z)->value(), percents[z - 1]);
  }
}

TEST_F(IntensityZonesPageTest, BarShowsTheZonesSideBySide) {
  page.FillIntensityZones();
  const QImage& bar = page.BarImage();
  // Each zone ends at its cumulative percent × 418 / 100, cut to whole pixels: 10 % gives 41.8, so
  // pixel 40 is the last green and 41 the first blue; 30 % gives 125.4 and 60 % gives 250.8.
  ASSERT_EQ(bar.size(), QSize(418, 20));
  // Row 1 lies above the sum written in the middle.
  EXPECT_EQ(bar.pixelColor(0, 1), zone_colours::green());
  EXPECT_EQ(bar.pixelColor(40, 1), zone_colours::green());
  EXPECT_EQ(bar.pixelColor(41, 1), zone_colours::blue());
  EXPECT_EQ(bar.pixelColor(124, 1), zone_colours::blue());
  EXPECT_EQ(bar.pixelColor(125, 1), zone_colours::aqua());
  EXPECT_EQ(bar.pixelColor(250, 1), zone_colours::yellow());
  EXPECT_EQ(bar.pixelColor(417, 1), zone_colours::yellow());
}

TEST_F(IntensityZonesPageTest, RestOfTheBarKeepsTheWindowColourAndOverflowIsCut) {
  profile->ZoneSeconds[kInZone3] = 0;  // 60 % in all
  page.FillIntensityZones();
  // Zones 1 to 3 now end at 60 %, pixel 250, so pixel 300 is left in the palette's window colour.
  EXPECT_EQ(page.BarImage().pixelColor(300, 1), page.palette().color(QPalette::Window));

  profile->ZoneSeconds[kAboveZone3] = 3600;  // another 100 %: the bar ends at 418 px
  page.FillIntensityZones();
  // The red segment would run to 160 % and is clipped at the last pixel, 417, while the zone-5
  // gauge shows exactly 3600 / 3600 = 100.
  EXPECT_EQ(page.BarImage().pixelColor(417, 1), zone_colours::red());
  EXPECT_EQ(gauge(5)->value(), 100);
  EXPECT_EQ(gauge(5)->format(), "100%");
}

TEST_F(IntensityZonesPageTest, TourWithoutDurationShowsZeroPercent) {
  profile->header.TotalTime = "00:00:00";
  page.FillIntensityZones();
  for (int z = 1; z <= 5; ++z) EXPECT_EQ(gauge(z)->value(), 0) << z;
  EXPECT_EQ(page.BarImage().pixelColor(5, 1), page.palette().color(QPalette::Window));
}

TEST_F(IntensityZonesPageTest, ChangingTheZonesRecomputesOnlyWhenSet) {
  // With LastIndex 1 the series has two points, each counted as one 60 s interval.
  profile->LastIndex = 1;
  profile->series.Pulse[0] = 130;
  profile->series.Pulse[1] = 130;
  page.FillIntensityZones();

  auto* button = page.findChild<QToolButton*>("changeZones");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), "HF-Zonen ändern");
  // Before PN is set, the click only relabels the zones from the new bounds and keeps the stored
  // seconds.
  button->click();
  EXPECT_EQ(settingsOpened, 1);
  EXPECT_EQ(text("zoneLabel3"), "121-140");  // new limits shown, stored seconds kept
  EXPECT_EQ(text("zoneTime3"), "00:18:00");

  // With PN at 1 the click also recounts from the pulse series: 130 lies in the new 121-140 zone,
  // 2 × 60 s = 00:02:00, and the old 360 s of zone 1 are gone.
  options.PN = 1;
  button->click();
  EXPECT_EQ(text("zoneTime3"), "00:02:00");  // two points of 60 s at 130
  EXPECT_EQ(text("zoneTime1"), "00:00:00");
}

}  // namespace
}  // namespace alt
