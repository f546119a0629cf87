/*
 * Checks that ZelTourReader stages the same profile for a tour whether the reader is new or has
 * already staged other tours, including one whose read failed. twoTours builds a dump whose first
 * tour fills many channels and whose second fills few. ListDump produces the listing that each
 * reader uses. Read stages a tour, Staged lets the test inspect it in place, and TakeStaged hands
 * it over as the reference. ExpectSameProfile then compares every channel and the header figures.
 */
#include <gtest/gtest.h>

#include "import/zel_tour_reader.h"
#include "zel_test_support.h"

namespace alt {
namespace {

using testing::Image;
using testing::StandardTour;

// Every channel of two profiles, slot by slot over all 25001 slots, and the header figures.
void ExpectSameProfile(const TProfile& a, const TProfile& b) {
  // EXPECT rather than ASSERT, so a wrong length still reports every channel that differs.
  EXPECT_EQ(a.LastIndex, b.LastIndex);
  // Whole channels are compared with == inside EXPECT_TRUE, so a failure names the channel without
  // printing thousands of slots.
  EXPECT_TRUE(a.import.PointLabel == b.import.PointLabel);
  EXPECT_TRUE(a.import.Distance == b.import.Distance);
  EXPECT_TRUE(a.import.Altitude == b.import.Altitude);
  EXPECT_TRUE(a.import.TimeText == b.import.TimeText);
  EXPECT_TRUE(a.import.Pulse == b.import.Pulse);
  EXPECT_TRUE(a.import.Speed == b.import.Speed);
  EXPECT_TRUE(a.import.Temperature == b.import.Temperature);
  EXPECT_TRUE(a.import.Cadence == b.import.Cadence);
  EXPECT_TRUE(a.series.Distance == b.series.Distance);
  EXPECT_TRUE(a.series.Altitude == b.series.Altitude);
  EXPECT_TRUE(a.series.TimeText == b.series.TimeText);
  EXPECT_TRUE(a.series.DaySeconds == b.series.DaySeconds);
  EXPECT_TRUE(a.series.Pulse == b.series.Pulse);
  EXPECT_TRUE(a.series.Temperature == b.series.Temperature);
  EXPECT_TRUE(a.series.Speed == b.series.Speed);
  EXPECT_TRUE(a.series.PointLabel == b.series.PointLabel);
  EXPECT_TRUE(a.series.Cadence == b.series.Cadence);
  EXPECT_TRUE(a.ZoneSeconds == b.ZoneSeconds);
  const THRMGenType &x = a.header, &y = b.header;
  EXPECT_EQ(x.TourName, y.TourName);
  EXPECT_EQ(x.TotalTime, y.TotalTime);
  EXPECT_EQ(x.RidingTime, y.RidingTime);
  EXPECT_EQ(x.MaxPulse, y.MaxPulse);
  EXPECT_EQ(x.AvgPulse, y.AvgPulse);
  EXPECT_EQ(x.MinAltitude, y.MinAltitude);
  EXPECT_EQ(x.MaxAltitude, y.MaxAltitude);
  EXPECT_EQ(x.Climb, y.Climb);
  EXPECT_EQ(x.Descent, y.Descent);
  EXPECT_EQ(x.MaxSpeed, y.MaxSpeed);
  EXPECT_EQ(x.NetAvgSpeed, y.NetAvgSpeed);
  EXPECT_EQ(x.MinTemperature, y.MinTemperature);
  EXPECT_EQ(x.MaxTemperature, y.MaxTemperature);
  EXPECT_EQ(x.Energy, y.Energy);
  EXPECT_EQ(x.Category, y.Category);
}

// A long tour with a marker, cadence, heart rate and an extra-data block, then a short one that
// has none of them: whatever the long one left in the staging profile must be gone.
std::string twoTours(ZelForm form) {
  ZelDumpBuilder b(form);
  // Thirty blocks with heart-rate nibble 3. The test later requires more than 100 points, which is
  // enough to reach the marker in block 20.
  ZelTourSpec longTour = StandardTour(0, 30, 3);
  for (auto& blk : longTour.blocks) {
    blk.cadence = 95;
    blk.temperature = 12;
  }
  // The test later requires point label 121 of the long tour to be non-empty.
  longTour.blocks[20].marker = 7;
  longTour.blocks[10].flag = 0xDD;
  longTour.followMarker = true;
  b.addTour(longTour);
  // Four blocks starting at header block 40, with no heart-rate nibble, no cadence or temperature,
  // and no marker beyond the standard last block.
  ZelTourSpec shortTour = StandardTour(40, 4, 0);
  shortTour.startPulse = 0;
  // A start time different from the long tour's, so stale time texts would show up as a mismatch.
  shortTour.hour = 23;
  shortTour.minute = 58;
  b.addTour(shortTour);
  return b.build();
}

class ReusedStaging : public ::testing::TestWithParam<ZelForm> {};

TEST_P(ReusedStaging, GivesWhatAFreshProfileGives) {
  const DumpImage image = Image(twoTours(GetParam()));
  FakeClock clock;
  const ZelListing listing = ListDump(image, clock);
  // One device line plus one line per tour.
  ASSERT_EQ(listing.lines.size(), 3u);
  const DecodeSettings settings;
  RecordingDecodeHost host;

  // The references are taken in the order short then long, so even the "fresh" long profile was
  // staged after another tour. The reused loop checks both orders against them.
  ZelTourReader fresh(image, listing, clock);
  ASSERT_TRUE(fresh.Read(2, settings, host)) << fresh.Message();
  const std::unique_ptr<TProfile> shortAlone = fresh.TakeStaged();
  ASSERT_TRUE(fresh.Read(1, settings, host));
  const std::unique_ptr<TProfile> longAlone = fresh.TakeStaged();
  ASSERT_GT(longAlone->LastIndex, 100);
  ASSERT_FALSE(longAlone->import.PointLabel[121].empty());

  ZelTourReader reused(image, listing, clock);
  // The order 1, 2, 1, 2 makes each tour follow the other, so anything left in the staging profile
  // from the previous read would show up.
  for (int tour : {1, 2, 1, 2}) {
    ASSERT_TRUE(reused.Read(tour, settings, host)) << reused.Message();
    ExpectSameProfile(reused.Staged(), tour == 1 ? *longAlone : *shortAlone);
  }
}

INSTANTIATE_TEST_SUITE_P(Zel, ReusedStaging, ::testing::Values(ZelForm::Text, ZelForm::Pro, ZelForm::Zel5),
                         [](const auto& info) {
                           // Test names must be valid identifiers, so each form gets a fixed word.
                           if (info.param == ZelForm::Text) return std::string("text");
                           return std::string(info.param == ZelForm::Pro ? "pro" : "zel5");
                         });

// A tour that fails after its walk began leaves the staging profile to be cleared like any other.
TEST(ZelTourReader, FailedTourDoesNotLeakIntoTheNext) {
  const DumpImage image = Image(twoTours(ZelForm::Pro));
  FakeClock clock;
  ZelListing listing = ListDump(image, clock);
  ASSERT_EQ(listing.lines.size(), 3u);
  const DecodeSettings settings;
  RecordingDecodeHost host;
  ZelTourReader fresh(image, listing, clock);
  ASSERT_TRUE(fresh.Read(2, settings, host));
  const std::unique_ptr<TProfile> shortAlone = fresh.TakeStaged();

  // A second reader reads the long tour, then a read that fails, then the short tour.
  ZelTourReader reader(image, listing, clock);
  const std::string shortLine = listing.lines[2];
  ASSERT_TRUE(reader.Read(1, settings, host));
  // The test relies on the reader seeing this change to the listing made after it was constructed;
  // the corrupt line makes tour 2 fail after tour 1 has been staged.
  listing.lines[2] = "kaputt";
  EXPECT_FALSE(reader.Read(2, settings, host));
  // The message names the tour number and joins its two sentences with CR LF.
  EXPECT_EQ(reader.Message(), "Tour2 ist korrupt. \r\nTourdaten konnten nicht extrahiert werden!");
  // With the line restored, the short tour must match the fresh profile, so neither the long tour
  // nor the failed attempt left anything behind.
  listing.lines[2] = shortLine;
  ASSERT_TRUE(reader.Read(2, settings, host));
  ExpectSameProfile(reader.Staged(), *shortAlone);
}

}  // namespace
}  // namespace alt
