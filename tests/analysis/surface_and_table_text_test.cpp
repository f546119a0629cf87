/*
 * Checks the surface distance page, the tab-separated table text used for copying, and the split
 * list's text, file path and saving. Surface kilometres come from the distance steps between
 * points, and shares come from the header's total distance. The split table built by
 * BuildSplitTable feeds both SplitListText and SaveSplitList.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/surface_shares.h"
#include "analysis/table_text.h"
#include "model/profile_fixture.h"

namespace alt {
namespace {

using testing::MakeProfile;

// A surface set at a point holds for the following steps until another point sets one. So the
// steps from point 2 (2 km) to point 4 (5 km) are 3 km of gravel, which is 30 % of the 10 km
// total.
TEST(SurfacePage, KilometresAndSharesPerSurface) {
  // road to 2 km, gravel to 5 km, forest track to the end at 10 km
  auto p = MakeProfile({{0}, {1}, {2}, {3}, {5}, {10}});
  p->series.Surface[2] = 3;
  p->series.Surface[4] = 2;
  p->header.TotalDistance = 10;
  TOptions o;
  const SurfacePage page = BuildSurfacePage(*p, o);
  const std::array<SurfaceRow, 5> rows{{{"Straße:", "2,00 km", "20,0 %"},
                                        {"Forstweg:", "5,00 km", "50,0 %"},
                                        {"Schotter:", "3,00 km", "30,0 %"},
                                        {"Trail:", "0,00 km", "0,0 %"},
                                        {"Total:", "10,00 km", "100 %"}}};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(page.rows[r].caption, rows[r].caption);
    EXPECT_EQ(page.rows[r].km, rows[r].km) << rows[r].caption;
    EXPECT_EQ(page.rows[r].share, rows[r].share) << rows[r].caption;
  }
  EXPECT_EQ(page.percents, (std::array<int, 4>{20, 50, 30, 0}));
  EXPECT_FALSE(page.fullPie);

  // Personal surface names replace the built-in captions, and the colon is still appended.
  o.personal.SurfaceNames = {"Asphalt", "Wald", "Kies", "Pfad"};
  EXPECT_EQ(BuildSurfacePage(*p, o).rows[1].caption, "Wald:");
}

// With a single point there is no distance, so each share is 0,0 % and the pie is drawn full
// instead of split.
TEST(SurfacePage, NoDistanceGivesAFullPieAndNoShares) {
  auto p = MakeProfile({{0}});
  const SurfacePage page = BuildSurfacePage(*p, TOptions{});
  EXPECT_TRUE(page.fullPie);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(page.rows[r].share, "0,0 %");
  EXPECT_EQ(page.rows[4].km, "0,00 km");
  EXPECT_EQ(page.percents, (std::array<int, 4>{0, 0, 0, 0}));
}

// Lines end in CRLF, the title is followed by an empty line, and a row with one cell gets no
// trailing tab. An empty table leaves just the title and the empty line.
TEST(TableText, TitleEmptyLineAndTabSeparatedRows) {
  EXPECT_EQ(CopyTableText("WEGEVERTEILUNG:", {{"Straße:", "2,00 km", "20,0 %"}, {"Total:"}}),
            "WEGEVERTEILUNG:\r\n\r\nStraße:\t2,00 km\t20,0 %\r\nTotal:\r\n");
  EXPECT_EQ(CopyTableText("T", {}), "T\r\n\r\n");
}

// The one split lies at 5 km after 15 minutes, which gives 20 km/h. The 100 m gained in a quarter
// hour is 400 m/h, and 100 m over 5000 m is 2,0 %. getline splits on LF only, so each line keeps
// its CR, and the header's non-ASCII characters are compared as single escaped bytes.
TEST(SplitList, HeaderAndRowsInWindows1252) {
  auto p = MakeProfile({{0, 100, "10:00:00"}, {5, 200, "10:15:00"}});
  p->series.PointLabel[1] = "Gipfel";
  p->header.StartTime = "10:00:00";
  const SplitTable t = BuildSplitTable(*p);
  const std::string text = SplitListText(t);
  std::istringstream lines(text);
  std::string header, row;
  std::getline(lines, header);
  std::getline(lines, row);
  EXPECT_EQ(header,
            "Nr.\t       Zeit\tRundenzeit\t      HF\tEHP\tkm/h\t       km/h\tkm\t       km\tH\xF6he\tm/h\t      %\t\xB0"
            "C\r");
  EXPECT_EQ(row, "1\t00:15:00\t00:15:00\t0\t+-\t20,00\t20,00\t5,00\t5,00\t200\t400,0\t2,0\t0,0\r");
}

TEST(SplitList, WrittenIntoTheExportFolderNamedLikeTheProfile) {
  namespace fs = std::filesystem;
  // The process id keeps the folder apart from other runs. The folder is removed before and after
  // the test so no older file is read.
  const fs::path root = fs::temp_directory_path() / ("altimara-splits-" + std::to_string(::getpid()));
  fs::remove_all(root);
  TOptions o;
  o.folders.personal = root;
  o.FileName = "Runde 7.alp";
  // The list goes into the Exporte subfolder, with the profile's extension replaced by .txt.
  EXPECT_EQ(SplitListPath(o), root / "Exporte" / "Runde 7.txt");

  auto p = MakeProfile({{0}, {1, 0, "", 0, 0}});
  p->series.PointLabel[1] = "Ziel";
  fs::path written;
  std::string error;
  ASSERT_TRUE(SaveSplitList(BuildSplitTable(*p), o, written, error)) << error;
  EXPECT_EQ(written, root / "Exporte" / "Runde 7.txt");
  std::ifstream in(written, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str().substr(0, 4), "Nr.\t");

  // no profile, or a name that is no plain file name: nothing is written
  for (const char* name : {"", ".."}) {
    // An empty name or .. yields an empty path, and saving then fails with an error message
    // instead of writing a file.
    o.FileName = name;
    EXPECT_TRUE(SplitListPath(o).empty()) << name;
    EXPECT_FALSE(SaveSplitList(BuildSplitTable(*p), o, written, error)) << name;
    EXPECT_FALSE(error.empty());
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace alt
