// The HTML export's files in a folder: names, pictures, thumbnails and the page that links them.
#include <gtest/gtest.h>

#include <QImage>
#include <fstream>

#include "export/html_export.h"
#include "export_fixtures.h"
#include "platform/atomic_file.h"

namespace alt::testing {
namespace {

namespace fs = std::filesystem;

// readWholeFile's result is ignored, so a missing file reads as an empty string.
std::string read(const fs::path& file) {
  std::string bytes;
  readWholeFile(file, bytes);
  return bytes;
}

// Each run owns its own temporary folder. The second point's label mixes an ampersand with a
// non-ASCII byte to check escaping and text conversion on the page.
struct HtmlRun {
  TempFolder dir;
  std::unique_ptr<TProfile> tour = MakeTour({{0.0, 400, "10:00:00", 0, 0, -40, 0, "Start"},
                                             {1.5, 450, "10:05:00", 0, 0, -40, 0, "Gipfel & H\xFCtte"}});
  TOptions options;
  HtmlExportRequest request() {
    HtmlExportRequest r;
    r.profile = tour.get();
    r.options = &options;
    // An 800 x 550 solid chart, so the expected picture and thumbnail sizes follow from known
    // dimensions.
    r.chart = QImage(800, 550, QImage::Format_RGB32);
    r.chart.fill(Qt::blue);
    r.folder = dir.path();
    r.profileFileName = "Tour 1.alp";
    r.generator = "Altimara 0.1";
    return r;
  }
};

// The profile file name "Tour 1.alp" loses its space and extension, giving Tour1.htm and
// Tour1.jpg; the thumbnail gets a "t" prefix. The page must state the chart's byte count in
// thousands with a comma, e.g. 45678 bytes as "(45,678 kb)".
TEST(HtmlExport, WritesPageChartThumbnailAndBanner) {
  HtmlRun run;
  const HtmlExportResult r = WriteHtmlExport(run.request());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.page, run.dir.path() / "Tour1.htm");
  QImage thumb(QString::fromStdString((run.dir.path() / "tTour1.jpg").string()));
  EXPECT_EQ(thumb.size(), QSize(199, 136));
  QImage banner(QString::fromStdString((run.dir.path() / "Banner.jpg").string()));
  EXPECT_EQ(banner.size(), QSize(140, 18));
  const auto chartBytes = fs::file_size(run.dir.path() / "Tour1.jpg");
  const std::string page = read(r.page);
  char kb[32];
  std::snprintf(kb, sizeof kb, "(%llu,%03llu kb)", static_cast<unsigned long long>(chartBytes / 1000),
                static_cast<unsigned long long>(chartBytes % 1000));
  EXPECT_NE(page.find(kb), std::string::npos) << kb;
  EXPECT_NE(page.find(">Gipfel &amp; Hütte</font>"), std::string::npos);
  EXPECT_EQ(page.find("inserted Code"), std::string::npos);  // no header or footer file there
}

// HTMLPic = 1 selects PNG output. With thumbnails off, no t-prefixed picture is written. A
// header.htm in the target folder is inserted after the "inserted Code Begin" marker with CRLF
// line ends, and the picture is linked at its full 800 x 550 size.
TEST(HtmlExport, PngWithoutThumbnailsAndInsertedHeader) {
  HtmlRun run;
  run.options.HTMLPic = 1;
  run.options.HTMLThumb = false;
  std::ofstream(run.dir.path() / "header.htm") << "<p>Mein Kopf</p>\r\n";
  const HtmlExportResult r = WriteHtmlExport(run.request());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(fs::exists(run.dir.path() / "Tour1.png"));
  EXPECT_FALSE(fs::exists(run.dir.path() / "tTour1.png"));
  const std::string page = read(r.page);
  EXPECT_NE(page.find("<!-- inserted Code Begin -->\r\n\r\n<p>Mein Kopf</p>\r\n"), std::string::npos);
  EXPECT_NE(page.find("<img src=\"Tour1.png\" border=\"0\" width=\"800\" height=\" 550\">"), std::string::npos);
}

// The map picture is copied byte for byte to mTour1.jpg although its source is PNG. Its JPEG
// thumbnail tmTour1.jpg keeps the 300 x 200 aspect ratio (212 x 141), and the map section comes
// before the profile section on the page.
TEST(HtmlExport, MapPictureIsCopiedWithItsJpegThumbnail) {
  HtmlRun run;
  const fs::path map = run.dir.path() / "map source.png";
  QImage(300, 200, QImage::Format_RGB32).save(QString::fromStdString(map.string()), "PNG");
  HtmlExportRequest r = run.request();
  r.mapPicture = map;
  const HtmlExportResult result = WriteHtmlExport(r);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(read(run.dir.path() / "mTour1.jpg"), read(map));
  QImage thumb;
  ASSERT_TRUE(thumb.load(QString::fromStdString((run.dir.path() / "tmTour1.jpg").string()), "JPEG"));
  EXPECT_EQ(thumb.size(), QSize(212, 141));
  const std::string page = read(result.page);
  EXPECT_LT(page.find("Karte</font>"), page.find("Profil </font>"));
  EXPECT_NE(page.find("<font size=\"2\" face=\"Arial\">Profil </font><a href"), std::string::npos);
}

}  // namespace
}  // namespace alt::testing
