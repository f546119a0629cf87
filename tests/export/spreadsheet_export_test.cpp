// The .xlsx workbook read back by unzipping it: the sheet holds the point table.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "export/spreadsheet_export.h"
#include "export_fixtures.h"

namespace alt::testing {
namespace {

// Returns one member of the zip archive as bytes. Failing to open the archive, find the member or
// read it gives an empty string, and the callers treat that as a failure.
std::string member(const std::filesystem::path& zip, const char* name) {
  QuaZip archive(QString::fromStdString(zip.string()));
  if (!archive.open(QuaZip::mdUnzip) || !archive.setCurrentFile(name)) return {};
  QuaZipFile file(&archive);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

TEST(Spreadsheet, WorkbookHoldsHeadsAndPointValues) {
  TempFolder dir;
  auto tour = MakeTour({{0.0, 400, "10:00:00", 0, 0, 20.5}, {1.25, 425, "10:02:30", 131, 88, 19.0, 30.5}});
  tour->series.Power[1] = 187.5;
  const auto file = dir.path() / "tour.xlsx";
  // The range {0, 1} names the first and last point indexes, both included.
  const SpreadsheetResult r = WriteSpreadsheet(*tour, {0, 1}, file);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.rows, 2);
  // No .part file may be left beside the finished workbook.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "tour.xlsx.part"));
  const std::string sheet = member(file, "xl/worksheets/sheet1.xml");
  ASSERT_FALSE(sheet.empty());
  // Whole values are stored without a fraction, so 19.0 appears as 19.
  for (const char* value : {"<v>1.25</v>", "<v>425</v>", "<v>30.5</v>", "<v>131</v>", "<v>19</v>", "<v>88</v>",
                            "<v>187.5</v>"})
    EXPECT_NE(sheet.find(value), std::string::npos) << value;
  for (const char* text : {"Fahrzeit:", "Höhe:", "Watt", "00:02:30", "10:02:30", "2,0"})
    EXPECT_NE(sheet.find(std::string("<t>") + text + "</t>"), std::string::npos) << text;
  EXPECT_NE(member(file, "xl/workbook.xml").find("<sheet name=\"Tour\""), std::string::npos);
  EXPECT_NE(member(file, "[Content_Types].xml").find("/xl/worksheets/sheet1.xml"), std::string::npos);
  // The two points end on row 3, so exactly one row precedes them. Cells reach column J, and row 4
  // stays empty.
  EXPECT_NE(sheet.find("r=\"J3\""), std::string::npos);
  EXPECT_EQ(sheet.find("r=\"A4\""), std::string::npos);
}

TEST(Spreadsheet, StoppingKeepsTheRowsSoFar) {
  TempFolder dir;
  auto tour = MakeTour({{0.0, 1}, {1.0, 2}, {2.0, 3}, {3.0, 4}});
  // The callback returns false once the row reaches 2, which stops the export with two rows
  // written; the result is still ok, with stopped set.
  const SpreadsheetResult r = WriteSpreadsheet(*tour, {0, 3}, dir.path() / "t.xlsx", [](int row, int) { return row < 2; });
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.rows, 2);
  const std::string sheet = member(dir.path() / "t.xlsx", "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("r=\"A3\""), std::string::npos);
  EXPECT_EQ(sheet.find("r=\"A4\""), std::string::npos);
}

TEST(Spreadsheet, UnwritableFolderIsAnError) {
  auto tour = MakeTour({{0.0, 1}, {1.0, 2}});
  // A path under a folder that does not exist fails, with a non-empty error message.
  const SpreadsheetResult r = WriteSpreadsheet(*tour, {0, 1}, "/nonexistent-folder/x/t.xlsx");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

TEST(SpreadsheetRange, DistanceAndTimeAxis) {
  // Ten points a kilometre and a minute apart, starting at 23:55 so the clock passes midnight.
  auto tour = MakeTour({{0, 0, "23:55:00"}, {1, 0, "23:56:00"}, {2, 0, "23:57:00"}, {3, 0, "23:58:00"},
                        {4, 0, "23:59:00"}, {5, 0, "00:00:00"}, {6, 0, "00:01:00"}, {7, 0, "00:02:00"},
                        {8, 0, "00:03:00"}, {9, 0, "00:04:00"}});
  struct Case {
    const char* what;
    ZoomWindow zoom;
    int first, last;
  };
  ZoomWindow km;
  km.startKm = 2.5;
  km.endKm = 6.2;
  ZoomWindow whole;
  whole.endKm = 9;
  ZoomWindow time;
  time.timeAxis = true;
  time.startSeconds = 240;
  time.endSeconds = 420;
  ZoomWindow timeWhole;
  timeWhole.timeAxis = true;
  timeWhole.endSeconds = 540;
  ZoomWindow pastEnd;
  pastEnd.startKm = 20;
  pastEnd.endKm = 30;
  // The first index is the first point at or past the window start, and the last is the first
  // point at or past its end, so 2.5..6.2 km gives 3..7. Time windows count riding seconds from
  // the first point: 240..420 s gives 4..7 even though the clock wraps at point 5. A window beyond
  // the tour clamps both ends to index 9.
  for (const Case& c : {Case{"km window", km, 3, 7}, Case{"whole tour", whole, 0, 9},
                        Case{"time window across midnight", time, 4, 7}, Case{"whole time", timeWhole, 0, 9},
                        Case{"window beyond the tour stops at LastIndex", pastEnd, 9, 9}}) {
    const PointRange r = SpreadsheetRange(*tour, c.zoom);
    EXPECT_EQ(r.first, c.first) << c.what;
    EXPECT_EQ(r.last, c.last) << c.what;
  }
}

}  // namespace
}  // namespace alt::testing
