/*
 * TakeZelTour takes one listed ZEL tour into the workspace. ListTwoTours lists the shared two-tour
 * ZEL5 dump under a fake clock and turns the listing into rows. TakeZelTour then decodes the
 * chosen row's tour into the workspace profile, or returns a message and leaves the profile as it
 * was. LiesInside is checked on paths inside and outside a root.
 */
#include <gtest/gtest.h>

#include "device_test_support.h"
#include "devices/take_over.h"
#include "import/zel_import.h"

namespace alt {
namespace {

using namespace alt::testing;

struct Listed {
  DumpImage dump;
  ZelListing listing;
  std::vector<RawRow> rows;
};

Listed ListTwoTours(const Clock& clock) {
  // The listing and rows start empty and are filled from the dump below.
  Listed l{DumpImage{TwoTourZel5Dump(), "Connect.dat", {2024, 8, 15}}, {}, {}};
  l.listing = ListDump(l.dump, clock);
  auto scanner = CreateScanner(kDumpKindZel5, clock);
  // The rows use the device class found by the listing, and the scanner is made for the ZEL5 dump
  // kind.
  l.rows = ZelRows(l.listing.lines, l.listing.deviceClass, scanner.get());
  return l;
}

TEST(TakeZelTour, TheChosenRowBecomesTheProfileNamedByItsRowNumber) {
  FakeClock clock;
  const Listed l = ListTwoTours(clock);
  ASSERT_EQ(l.listing.deviceClass, 4);
  ASSERT_EQ(l.rows.size(), 2u);
  Workspace ws;
  ImportStaging staging;
  RecordingDecodeHost host;
  // The class passed here is the listing's class, 4.
  const TakeOverResult r = TakeZelTour(ws, staging, l.dump, 4, l.rows[1], clock, host);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(ws.options.Loaded);
  EXPECT_EQ(ws.options.SourceCode, 12);
  // The name comes from the row number, so the second row becomes "Tour 2". The start time is the
  // row's time with ":00" added.
  EXPECT_EQ(ws.profile.header.TourName, "Tour 2");
  EXPECT_EQ(ws.profile.header.StartTime, l.rows[1].time + ":00");
  EXPECT_GT(ws.profile.LastIndex, 10);
}

TEST(TakeZelTour, ATourThatCannotBeExtractedLeavesTheCurrentProfile) {
  FakeClock clock;
  const Listed l = ListTwoTours(clock);
  Workspace ws;
  ImportStaging staging;
  RecordingDecodeHost host;
  ASSERT_TRUE(TakeZelTour(ws, staging, l.dump, 4, l.rows[0], clock, host).ok);
  const int points = ws.profile.LastIndex;
  const std::string name = ws.profile.header.TourName;
  RawRow broken = l.rows[1];
  // Shifting the position by 7 makes it point somewhere other than a header block.
  broken.headerPosition += 7;  // not a header block
  const TakeOverResult r = TakeZelTour(ws, staging, l.dump, 4, broken, clock, host);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Tour 2 ist korrupt. \r\nTourdaten konnten nicht extrahiert werden!");
  // The failed take-over keeps the point count and name from the first successful one.
  EXPECT_EQ(ws.profile.LastIndex, points);
  EXPECT_EQ(ws.profile.header.TourName, name);
  EXPECT_TRUE(ws.options.Loaded);
  // A device class without a decoder is refused the same way.
  EXPECT_FALSE(TakeZelTour(ws, staging, l.dump, 0, l.rows[0], clock, host).ok);
  EXPECT_EQ(ws.profile.header.TourName, name);
}

TEST(LiesInside, OnlyPathsBelowTheRootCount) {
  struct Case {
    const char* file;
    bool inside;
  } cases[] = {
      {"/tmp/root/VelmoXTImport-1/a.txt", true}, {"/tmp/root/a.txt", true},
      {"/tmp/root", false},                       {"/tmp/root/../elsewhere/a.txt", false},
      {"/tmp/rootless/a.txt", false},             {"/home/a.txt", false},
      {"relative.txt", false},
  };
  // The root itself, a ".." escape, a name that only shares the prefix, and a relative path all
  // count as outside.
  for (const Case& c : cases) EXPECT_EQ(LiesInside(c.file, "/tmp/root"), c.inside) << c.file;
}

}  // namespace
}  // namespace alt
