// The text exports are what the program's XT text reader reads: the whole road from a tour file
// in an archive to a staged tour.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "import/xt_text_reader.h"
#include "shell/settings_test_support.h"
#include "xt_test_support.h"
#include "xt_tours.h"
#include "xtimport/xt_conversion.h"
#include "xtimport/xt_text_export.h"

namespace alt {
namespace {

// Holds the reader's result together with the profile it fills and the host it reports to.
struct Read {
  TourReadResult result;
  std::unique_ptr<TProfile> profile = std::make_unique<TProfile>();
  RecordingDecodeHost host;
};

std::unique_ptr<Read> readXT(const std::string& text) {
  auto r = std::make_unique<Read>();
  // Default DecodeSettings are used, so no test here depends on a setting.
  r->result = ReadXTTextExport(text, *r->profile, DecodeSettings{}, r->host);
  return r;
}

TEST(XTExportReading, ArchiveTourBecomesAStagedTour) {
  testing::TempDir dir;
  const auto archive = dir.path() / "Connect.daz";
  ASSERT_TRUE(testing::WriteZip(archive, {{"XT2007_ 70605_001.dat", BuildXTTourFile(testing::OrdinaryTour())},
                                          {"XT2007_ 70604_001.dat", testing::OddTourBytes()}}));
  // The tour is taken from a real ZIP archive and converted in memory, so the reader sees exactly
  // the text the exports would write.
  const XTTextExport ordinary = ConvertXTArchiveEntry(archive, "XT2007_ 70605_001.dat");
  ASSERT_EQ(ordinary.result, kXTDone);
  const auto r = readXT(ordinary.text);
  ASSERT_EQ(r->result.status, TourReadStatus::Ok);
  const TProfile& p = *r->profile;
  // LastIndex 3 means four points; the last one carries the tour's whole 0.22 distance and its end
  // time of 10:01:10.
  EXPECT_EQ(p.LastIndex, 3);
  EXPECT_NEAR(p.series.Distance[3], 0.22, 1e-9);
  EXPECT_EQ(p.series.Altitude[0], 193);
  EXPECT_EQ(p.series.TimeText[3], "10:01:10");
  EXPECT_EQ(p.header.TourDate, "05.06.2007");
  EXPECT_EQ(p.header.StartTime, "10:00:00");
  EXPECT_EQ(r->result.sourceCode, 16);

  const auto odd = readXT(ConvertXTArchiveEntry(archive, "XT2007_ 70604_001.dat").text);
  ASSERT_EQ(odd->result.status, TourReadStatus::Ok);
  EXPECT_EQ(odd->profile->LastIndex, 3);
  EXPECT_EQ(odd->profile->series.Altitude[3], 296);
}

TEST(XTExportReading, UndecodableHeaderIsNoTourForTheReader) {
  // A two-byte file gives only the two opening lines, and the reader reports these as no data
  // rather than as an empty tour.
  EXPECT_EQ(readXT(ConvertXTTour("XT").text)->result.status, TourReadStatus::NoData);
}

}  // namespace
}  // namespace alt
