// altimara-cli render with a comparison tour, the 3D profile and section mode.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "cli_run_support.h"
#include "model/profile_file.h"
#include "settings_test_support.h"

namespace alt {
namespace {

using testing::CliRun;

// Six points a kilometre apart, 0 to 1000 m and down again, drawn 600 × 300.
std::string HillTourFile() {
  auto p = std::make_unique<TProfile>();
  const int altitudes[] = {0, 500, 1000, 1000, 500, 0};
  for (int i = 0; i < 6; ++i) {
    p->series.Distance[i] = i;
    p->series.Altitude[i] = altitudes[i];
    p->series.DaySeconds[i] = 36000 + 600 * i;
    p->series.Temperature[i] = 18;
  }
  p->LastIndex = 5;
  p->header.MaxAltitude = 1000;
  p->header.StartTime = "10:00:00";
  p->header.TotalTime = "00:50:00";
  p->header.TourName = "H\xFCgel";  // the record holds Windows-1252
  ProfileChart chart;
  chart.Phoehe = 300;
  chart.Pbreite = 600;
  chart.XSkala = 1;
  chart.YSkala = 200;
  chart.SF = 0.1;
  return BuildProfileFile(*p, chart, 12);
}

class CliRenderForms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::EnsureGuiApplication(); }

  CliRun run(std::vector<std::string> args) {
    args.insert(args.begin(), {"render", hill(), path("out.png")});
    std::filesystem::remove(path("out.png"));
    return testing::RunCliCaptured(args, store_);
  }
  QImage picture() const { return QImage(QString::fromStdString(path("out.png"))); }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
  std::string hill() {
    testing::writeText(path("hill.alp"), HillTourFile());
    return path("hill.alp");
  }

  testing::TempDir dir_;
  testing::MemoryStore store_;
};

const QColor kSilver(0xC0, 0xC0, 0xC0), kGrey(0x80, 0x80, 0x80);

TEST_F(CliRenderForms, OverlayWithOffsetMovesTheComparisonLeft) {
  // the overlay's bottom margin is 50: baseline 230, 1000 m at y = 130, 100 px per km
  CliRun r = run({"--overlay", hill()});
  ASSERT_EQ(r.rc, 0) << r.err;
  QImage image = picture();
  EXPECT_EQ(QColor(image.pixel(250, 130)), QColor(Qt::blue));
  EXPECT_EQ(QColor(image.pixel(300, 60)), kSilver);
  r = run({"--overlay", hill(), "--offset", "1"});
  ASSERT_EQ(r.rc, 0) << r.err;
  image = picture();
  EXPECT_EQ(QColor(image.pixel(150, 130)), QColor(Qt::blue));
  EXPECT_EQ(QColor(image.pixel(150, 180)), QColor(Qt::black));  // the current tour at 500 m
  r = run({"--overlay", hill(), "--offset", "5"});  // the comparison's whole length: nothing of it
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(QColor(picture().pixel(250, 130)), QColor(Qt::black));
}

// How many pixels of one colour a column of the chart area holds (the area lies between the
// tour-info box and the legend, whatever their heights).
int ColumnCount(const QImage& image, int x, const QColor& colour) {
  int n = 0;
  for (int y = 90; y < 215; ++y) n += QColor(image.pixel(x, y)) == colour;
  return n;
}

TEST_F(CliRenderForms, ThreeDRibbonAndSections) {
  // Without the surface legend the ribbon shows climbs silver and descents grey.
  store_.writeText("", "Belag", "0");
  ASSERT_EQ(run({}).rc, 0);
  const QImage flat = picture();
  CliRun r = run({"--3d"});
  ASSERT_EQ(r.rc, 0) << r.err;
  const QImage ribbon = picture();
  // km 4.5 lies on the descent, km 1 on the climb (100 px per km from x = 50)
  EXPECT_GT(ColumnCount(ribbon, 500, kGrey), 5);
  EXPECT_EQ(ColumnCount(ribbon, 500, kSilver), 0);
  EXPECT_GT(ColumnCount(ribbon, 150, kSilver), 0);  // a thin band: the depth runs along the climb
  EXPECT_EQ(ColumnCount(ribbon, 150, kGrey), 0);
  EXPECT_LT(ColumnCount(flat, 500, kGrey), 3);
  r = run({"--sections"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(picture(), flat);
}

TEST_F(CliRenderForms, BadCombinationsAndValuesAreRefused) {
  struct Case {
    std::vector<std::string> args;
    int rc;
    const char* message;
  };
  const Case cases[] = {
      {{"--offset", "2"}, 2, "--offset gilt nur mit --overlay"},
      {{"--overlay", "x.alp", "--offset", "zwei"}, 2, "--offset erwartet eine Zahl"},
      {{"--overlay"}, 2, "--overlay erwartet eine Profildatei"},
      {{"--overlay", "x.alp", "--3d"}, 2, "nicht zugleich mit --3d"},
  };
  for (const Case& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.rc, c.rc) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  const CliRun missing = run({"--overlay", path("nicht-da.alp")});
  EXPECT_EQ(missing.rc, 1);
  EXPECT_FALSE(std::filesystem::exists(path("out.png")));
}

}  // namespace
}  // namespace alt
