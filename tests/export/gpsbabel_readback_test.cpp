// Our GPX read by another program: gpsbabel, when installed, finds every track point.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include "export/gpx_writer.h"
#include "export_fixtures.h"
#include "platform/atomic_file.h"

namespace alt::testing {
namespace {

// The search restarts one character after each hit, so overlapping matches are counted too.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Writes a four-point tour, whose first label holds the XML special characters & < >, then lets
// gpsbabel read it and write its own GPX. The test is skipped when gpsbabel is missing.
TEST(GpxReadBack, GpsbabelFindsEveryTrackPoint) {
  const QString program = QStandardPaths::findExecutable("gpsbabel");
  if (program.isEmpty()) GTEST_SKIP() << "gpsbabel is not installed";
  TempFolder dir;
  auto tour = MakeTour({{0.0, 400, "10:00:00", 120, 80, 20.0, 0, "Start & <Ziel>"},
                        {0.5, 410, "10:01:00", 125},
                        {1.2, 395, "10:02:00"},
                        {2.0, 420, "10:03:30", 140, 85, 19.5}});
  const auto in = dir.path() / "ours.gpx", out = dir.path() / "theirs.gpx";
  ASSERT_TRUE(writeFileAtomic(in, BuildGpx(*tour, {0})));
  QProcess babel;
  babel.start(program, {"-i", "gpx", "-f", QString::fromStdString(in.string()), "-o", "gpx",
                        "-F", QString::fromStdString(out.string())});
  // Waits up to 60000 ms; the failure message carries gpsbabel's stderr.
  ASSERT_TRUE(babel.waitForFinished(60000));
  ASSERT_EQ(babel.exitCode(), 0) << babel.readAllStandardError().toStdString();
  std::string theirs;
  ASSERT_TRUE(readWholeFile(out, theirs));
  EXPECT_EQ(count(theirs, "<trkpt "), 4u) << theirs;
  // The last point's clock 10:03:30 combined with the default tour date 01.05.2024 must appear as
  // an ISO UTC timestamp.
  EXPECT_NE(theirs.find("<time>2024-05-01T10:03:30Z</time>"), std::string::npos) << theirs;
}

}  // namespace
}  // namespace alt::testing
