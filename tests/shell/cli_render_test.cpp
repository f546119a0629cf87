/*
 * Drives the tool's render command through RunCliCaptured against a small hill tour written fresh
 * into a temporary folder. It then checks either the PNG that was written or the exit code and
 * message of a refusal. The fixture creates one QGuiApplication for the whole suite before any
 * test draws, and every run shares the fixture's in-memory settings store. Runs that succeed
 * return 0, malformed command lines return 2, and inputs that cannot be loaded or outputs that
 * cannot be written return 1.
 */
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "model/profile_file.h"
#include "settings_test_support.h"
#include "shell/cli.h"
#include "cli_run_support.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

using testing::CliRun;
using testing::RunCliCaptured;

// Six points a kilometre apart, 0 to 1000 m and down again, drawn 600 × 300.
std::string HillFile() {
  auto p = std::make_unique<TProfile>();
  const int altitudes[] = {0, 500, 1000, 1000, 500, 0};
  for (int i = 0; i < 6; ++i) {
    p->series.Distance[i] = i;
    p->series.Altitude[i] = altitudes[i];
    p->series.DaySeconds[i] = 36000 + 600 * i;
    // For i = 3, 10 * 3 / 10 gives 3, so the text is "10:30:00". That matches DaySeconds 36000 +
    // 1800, and i = 5 gives "10:50:00", the end of the 00:50:00 total.
    p->series.TimeText[i] = "10:" + std::to_string(10 * i / 10) + "0:00";
    p->series.Temperature[i] = 18;
  }
  // The index of the last point, so all six points count; the tool reports "Punkte: 6".
  p->LastIndex = 5;
  p->header.MaxAltitude = 1000;
  p->header.StartTime = "10:00:00";
  p->header.TotalTime = "00:50:00";
  ProfileChart chart;
  // These two give the 600 × 300 picture that the first test expects when no --width or --height
  // is passed.
  chart.Phoehe = 300;
  chart.Pbreite = 600;
  chart.XSkala = 1;
  chart.YSkala = 200;
  chart.SF = 0.1;
  return BuildProfileFile(*p, chart, 12);
}

class CliRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Drawing needs fonts, and fonts a graphical application, as in the tool's main.
    if (!QCoreApplication::instance()) {
      // QGuiApplication keeps referring to argc and argv while it lives, so they must outlive this
      // call. The object is never deleted, and the instance() check stops a second one from being
      // made.
      static int argc = 1;
      static char name[] = "shell_tests";
      static char* argv[] = {name, nullptr};
      static QGuiApplication* app = new QGuiApplication(argc, argv);
      (void)app;
    }
  }

  // Passing store_ makes the tool read its settings from this store rather than the one it would
  // otherwise open itself.
  CliRun run(const std::vector<std::string>& args) { return RunCliCaptured(args, store_); }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
  // Rewrites the file on every call, so each test starts from the same tour.
  std::string hill() {
    testing::writeText(path("hill.alp"), HillFile());
    return path("hill.alp");
  }

  testing::TempDir dir_;
  testing::MemoryStore store_;
};

TEST_F(CliRender, WritesTheChartAsPngInTheFilesSize) {
  const CliRun r = run({"render", hill(), path("hill.png")});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "Punkte: 6 HRM-Intervall: 0 sek\n");
  QImage image(QString::fromStdString(path("hill.png")));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(600, 300));
  // default settings: legend with surfaces (M = 80), baseline at 200, dotted altitude lines every
  // 20 px from 180 up; the hill peaks at y = 100
  EXPECT_EQ(QColor(image.pixel(300, 190)), QColor(Qt::yellow));  // the default fill "clYellow"
  // Above the peak at y = 100 only the white background remains.
  EXPECT_EQ(QColor(image.pixel(300, 50)), QColor(Qt::white));
}

TEST_F(CliRender, SizeAndTimeAxisFromTheCommandLine) {
  const CliRun r = run({"render", hill(), path("wide.png"), "--width", "900", "--height", "450", "--time-axis"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(QImage(QString::fromStdString(path("wide.png"))).size(), QSize(900, 450));
}

TEST_F(CliRender, RefusesMalformedCommandLines) {
  const std::string file = hill();
  // Cases are: no output path, width and height outside their ranges, a size option without a
  // value, an unknown option, and a second output path. Each must exit with 2 and name render in
  // its message.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"render", file}, {"render", file, path("a.png"), "--width", "10"},
        {"render", file, path("a.png"), "--height", "3000"}, {"render", file, path("a.png"), "--width"},
        {"render", file, path("a.png"), "--colour", "red"}, {"render", file, path("a.png"), path("b.png")}}) {
    const CliRun r = run(args);
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find("render"), std::string::npos);
  }
  // None of the refused runs got as far as writing a picture.
  EXPECT_FALSE(fs::exists(path("a.png")));
}

TEST_F(CliRender, AFileThatCannotBeLoadedDrawsNothing) {
  testing::writeText(path("bad.alp"), "not a profile");
  const CliRun missing = run({"render", path("none.alp"), path("none.png")});
  EXPECT_EQ(missing.rc, 1);
  const CliRun bad = run({"render", path("bad.alp"), path("bad.png")});
  EXPECT_EQ(bad.rc, 1);
  EXPECT_NE(bad.err.find("2101"), std::string::npos) << bad.err;
  // Loading fails before drawing, so no picture is created.
  EXPECT_FALSE(fs::exists(path("bad.png")));
}

TEST_F(CliRender, APictureThatCannotBeWrittenIsReported) {
  // The folders do not exist, so writing fails after drawing, and the error names the file.
  const CliRun r = run({"render", hill(), path("no/such/folder/x.png")});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("x.png"), std::string::npos);
}

}  // namespace
}  // namespace alt
