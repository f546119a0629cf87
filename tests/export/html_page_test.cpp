/*
 * Checks the HTML tour export: file names built from a tour file name, thumbnail sizing, the lines
 * HtmlPageLines builds from an HtmlPage record, and the colour translation. samplePage gives one
 * filled record that most page tests copy and alter before rendering. joined turns the rendered
 * lines into one string so that fragments spanning several lines can be searched. The page tests
 * compare exact substrings, so the spacing, attribute order and decimal commas in the expected
 * strings are all part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/html_colour.h"
#include "export/html_export.h"
#include "export/html_page.h"
#include "export/markup_text.h"
#include "export/thumbnail.h"
#include "export_fixtures.h"

namespace alt::testing {
namespace {

// Every line, the last one included, gets a trailing newline, so an expected fragment that ends in
// a newline also matches at the very end of the page.
std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

HtmlPage samplePage() {
  HtmlPage p;
  p.tourName = "Rund um den See";
  p.totalDistance = 9.87;
  p.difficulty = 3;
  p.category = 2;
  p.climb = 450;
  p.ridingTime = "01:20:00";
  // The tests read these fields back as the full picture name and size, the thumbnail name and
  // size, and a size that the thumbnail's alt text shows as 54,321 kb. 199x136 is what
  // ThumbnailSize gives for 800x550 with a limit of 250.
  p.chart = {"Tour1.jpg", 800, 550, "tTour1.jpg", 199, 136, 54321};
  return p;
}

TEST(HtmlNames, BlanksRemovedAndPictureType) {
  // Blanks are removed from the stem, and .alp becomes .htm or the picture type. Thumbnail and map
  // files take the t, m and tm prefixes, and the second argument switches pictures from jpg to
  // png.
  const HtmlNames jpeg = HtmlExportNames("Tour 1.alp", false);
  EXPECT_EQ(jpeg.page, "Tour1.htm");
  EXPECT_EQ(jpeg.picture, "Tour1.jpg");
  EXPECT_EQ(jpeg.thumb, "tTour1.jpg");
  EXPECT_EQ(jpeg.map, "mTour1.jpg");
  EXPECT_EQ(jpeg.mapThumb, "tmTour1.jpg");
  EXPECT_EQ(HtmlExportNames("A b c.alp", true).picture, "Abc.png");
}

TEST(ThumbnailSize, ShrinksBySqrtTwoUntilItFits) {
  struct Case {
    QSize picture;
    int largest;
    QSize expected;
  };
  // Each expected side matches dividing by the square root of two and dropping the fraction at
  // every step, as in 800, 565, 399, 282, 199. 250x200 still shrinks once, so a side equal to the
  // limit does not fit, while 240x200 is left alone. 251x10 needs only one step and becomes 177x7.
  for (const Case& c : {Case{{800, 550}, 250, {199, 136}}, Case{{240, 200}, 250, {240, 200}},
                        Case{{250, 200}, 250, {176, 141}}, Case{{200, 250}, 250, {141, 176}},
                        Case{{251, 10}, 250, {177, 7}}}) {
    EXPECT_EQ(ThumbnailSize(c.picture, c.largest), c.expected) << c.picture.width() << "x" << c.picture.height();
    // NeedsThumbnail must agree with ThumbnailSize: it is true exactly when the computed size
    // differs from the picture.
    EXPECT_EQ(NeedsThumbnail(c.picture, c.largest), c.expected != c.picture);
  }
}

TEST(HtmlPage, DeclaresUtf8AndTitleWithCommaDistance) {
  const std::string page = joined(HtmlPageLines(samplePage()));
  EXPECT_NE(page.find("charset=UTF-8"), std::string::npos);
  EXPECT_EQ(page.find("ISO-8859-1"), std::string::npos);
  // The distance is printed with a decimal comma and two places, so 9.87 becomes 9,87.
  EXPECT_NE(page.find("      <TITLE>Rund um den See 9,87 km</TITLE>\n"), std::string::npos);
  EXPECT_NE(page.find("Schwierigkeit: 3<br>Kategorie: 2</font>\n"), std::string::npos);
  EXPECT_NE(page.find("<b>Dauer</b></font></td>\n        <td BGCOLOR=\"#c0c0c0\" width=\"80%\"><font size=\"2\" "
                      "face=\"Arial\">01:20:00 h </font></td>"),
            std::string::npos)
      << page;
}

TEST(HtmlPage, WaypointRowsAlternateAndShortLabelsAreSkipped) {
  HtmlPage page = samplePage();
  // The one-character label x and the label ;y are dropped. The last semicolon label is kept
  // without its semicolon, as the label check below shows, which leaves three waypoints.
  auto tour = MakeTour({{0.0, 100, "10:00:00", 0, 0, -40, 0, "Start"},
                        {1.0, 110, "10:01:00", 0, 0, -40, 0, "x"},
                        {2.0, 120, "10:02:00", 0, 0, -40, 0, ";y"},
                        {3.0, 130, "10:03:00", 0, 0, -40, 0, ";H\xFCtte"},
                        {4.5, 140, "10:04:00", 0, 0, -40, 0, "Ziel"}});
  page.waypoints = HtmlWaypoints(tour->series, tour->LastIndex);
  ASSERT_EQ(page.waypoints.size(), 3u);
  EXPECT_EQ(page.waypoints[1].label, "H\xFCtte");
  const std::vector<std::string> lines = HtmlPageLines(page);
  // Finds the first line that holds the label as font content. It returns the end iterator when
  // there is none, and the loop below rules that out before anything is dereferenced.
  const auto row = [&](const std::string& label) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const std::string& l) { return l.find(">" + label + "</font>") != std::string::npos; });
  };
  // The page holds the label UTF-8 encoded, although the record carries it as a single-byte
  // string.
  for (const char* label : {"Start", "Hütte", "Ziel"}) ASSERT_NE(row(label), lines.end()) << label;
  EXPECT_EQ(*row("Start"), "        <td><font size=\"2\" face=\"Arial\">Start</font></td>");
  // Rows alternate their background: the first and third rows are plain and the second is grey.
  EXPECT_EQ(row("Hütte")->rfind("        <td BGCOLOR=\"#c0c0c0\">", 0), 0u) << *row("Hütte");
  EXPECT_EQ(row("Ziel")->rfind("        <td><font", 0), 0u);
  // The cell after the label holds the waypoint distance, so 4.5 is written as 4,50 km.
  EXPECT_EQ(*(row("Ziel") + 1), "        <td><font size=\"2\" face=\"Arial\">4,50 km</font></td>");

  page.waypoints.clear();
  const std::string without = joined(HtmlPageLines(page));
  // With no waypoints the whole waypoint table is left out, rather than rendered empty.
  EXPECT_EQ(without.find("<table border=\"0\" width=\"520\">"), std::string::npos);
}

TEST(HtmlPage, RecordTextsAreEscapedAndFileNamesEncoded) {
  HtmlPage page = samplePage();
  page.tourName = "Berg & Tal <script>";
  page.author = "Anna \"A\"";
  page.waypoints = {{"a<b & c", 1.0, 100}};
  page.chart.name = "Tour#1 %x.jpg";
  page.chart.thumbName = "tTour#1 %x.jpg";
  const std::string html = joined(HtmlPageLines(page));
  // Record texts are HTML-escaped, so the raw tag from the tour name never reaches the page.
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("Berg &amp; Tal &lt;script&gt;"), std::string::npos);
  EXPECT_NE(html.find(">a&lt;b &amp; c</font>"), std::string::npos);
  EXPECT_NE(html.find("content=\"Anna &quot;A&quot;\""), std::string::npos);
  // File names in links and image sources are percent-encoded: # becomes %23, a blank becomes %20
  // and % itself becomes %25.
  EXPECT_NE(html.find("<a href=\"Tour%231%20%25x.jpg\"><img src=\"tTour%231%20%25x.jpg\""), std::string::npos) << html;
}

TEST(HtmlPage, Windows1252TextsBecomeUtf8) {
  HtmlPage page = samplePage();
  page.tourName = "Tour \x80 \x84Gipfel\x93";  // € „ “ in Windows-1252
  EXPECT_NE(joined(HtmlPageLines(page)).find("Tour € „Gipfel“"), std::string::npos);
}

TEST(HtmlPage, HeaderBeforeDifficultyFooterBeforeBannerEachMarkedOnce) {
  HtmlPage page = samplePage();
  page.header = std::vector<std::string>{"<h1>Kopf</h1>"};
  page.footer = std::vector<std::string>{"<p>Fuß</p>"};
  const std::string html = joined(HtmlPageLines(page));
  const auto head = html.find("<h1>Kopf</h1>"), difficulty = html.find("Schwierigkeit:");
  const auto picture = html.find("Profil </font>"), foot = html.find("<p>Fuß</p>"), banner = html.find("Banner.jpg");
  // The header block goes before the difficulty line, and the footer goes after the profile
  // picture but before the banner.
  EXPECT_LT(head, difficulty);
  EXPECT_LT(picture, foot);
  EXPECT_LT(foot, banner);
  std::size_t marks = 0;
  for (auto at = html.find("<!-- inserted Code Begin -->"); at != std::string::npos;
       at = html.find("<!-- inserted Code Begin -->", at + 1))
    ++marks;
  // Each inserted block carries one begin marker, so a header and a footer give two.
  EXPECT_EQ(marks, 2u);
  // When there is no header or footer, no marker is written at all.
  EXPECT_EQ(joined(HtmlPageLines(samplePage())).find("inserted Code"), std::string::npos);
}

TEST(HtmlPage, PicturesWithAndWithoutThumbnails) {
  HtmlPage page = samplePage();
  const std::vector<std::string> thumbs = HtmlPageLines(page);
  const std::string html = joined(thumbs);
  // With thumbnails on, the small picture links to the full one, and the alt text shows the size
  // 54321 as 54,321 kb.
  EXPECT_NE(html.find("<p><font size=\"2\" face=\"Arial\">Profil </font><a href=\"Tour1.jpg\"><img src=\"tTour1.jpg\" "
                      "border=\"0\"\n hspace=\"10\" width=\"199\" height=\"136\"\n alt=\"Mausklick öffnet Vollbild "
                      "(54,321 kb)\" align=\"top\"></a></p>\n"),
            std::string::npos)
      << html;
  // Turning thumbnails off embeds the full picture at its own size, and no Previews text appears.
  page.thumbnails = false;
  const std::string plain = joined(HtmlPageLines(page));
  EXPECT_NE(plain.find("<p><img src=\"Tour1.jpg\" border=\"0\" width=\"800\" height=\" 550\"></p>"), std::string::npos);
  EXPECT_EQ(plain.find("Previews"), std::string::npos);
}

TEST(HtmlColour, NamesNumbersAndFallback) {
  // Colour names match in any case. A $-value is read as 00BBGGRR and reordered, so $000080FF
  // becomes #ff8000. #-values are lower-cased, and unknown names return the fallback.
  EXPECT_EQ(HtmlColour("clwhite"), "#ffffff");
  EXPECT_EQ(HtmlColour("clSilver"), "#c0c0c0");
  EXPECT_EQ(HtmlColour("$000080FF"), "#ff8000");
  EXPECT_EQ(HtmlColour("#A0B0C0"), "#a0b0c0");
  EXPECT_EQ(HtmlColour("gibtsnicht", "#123456"), "#123456");
}

}  // namespace
}  // namespace alt::testing
