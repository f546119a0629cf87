/*
 * Builds the export page as a list of lines, one string per line and without line endings.
 * HtmlPageLines appends, in fixed order, the head, the optional inserted header, difficulty and
 * category, the tour name, the waypoint table, the preview hint, the map and chart pictures, the
 * summary table, the optional inserted footer and the banner link. Each helper appends to the same
 * vector, so the order of calls is the order on the page. The colours c1, c2 and c3 serve as
 * header background, header text colour and the shading of alternate rows.
 */
#include "export/html_page.h"

#include "export/markup_text.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr char kFont2[] = "<font size=\"2\" face=\"Arial\">";

using Lines = std::vector<std::string>;

// An absent file adds nothing; a present one, even an empty one, is framed by blank lines and the
// two marker comments so its lines can be found in the page.
void inserted(Lines& out, const std::optional<Lines>& file) {
  if (!file) return;
  out.insert(out.end(), {"", "<!-- inserted Code Begin -->", ""});
  out.insert(out.end(), file->begin(), file->end());
  out.insert(out.end(), {"", "<!-- inserted Code End -->"});
}

std::string headerCell(const HtmlPage& p, const char* width, const char* text) {
  return "        <td BGCOLOR=\"" + p.c1 + "\" width=\"" + width + "\"><font color=\"" + p.c2 +
         "\" size=\"2\" face=\"Arial\"><b>" + text + "</b></font></td>";
}

// Writes nothing, not even the break, when the table is switched off or there are no waypoints.
void waypointTable(Lines& out, const HtmlPage& p) {
  if (!p.waypointTable || p.waypoints.empty()) return;
  out.insert(out.end(), {"<br>", "<table border=\"0\" width=\"520\">", "    <tr>", headerCell(p, "100", "Ort"),
                         headerCell(p, "20", "KM"), headerCell(p, "20", "Höhe"), "    </tr>"});
  for (std::size_t k = 0; k < p.waypoints.size(); ++k) {
    const HtmlWaypoint& w = p.waypoints[k];
    // Rows alternate: the first, third and so on (k = 0, 2, ...) stay plain, and the others get
    // the c3 background.
    const std::string open = k % 2 == 0 ? "        <td>" : "        <td BGCOLOR=\"" + p.c3 + "\">";
    out.push_back("    <tr>");
    out.push_back(open + kFont2 + EscapedRecordText(w.label) + "</font></td>");
    out.push_back(open + kFont2 + formatFixed(w.distance, 2) + " km</font></td>");
    out.push_back(open + kFont2 + std::to_string(w.altitude) + " m</font></td>");
    out.push_back("    </tr>");
  }
  out.insert(out.end(), {"</table>", ""});
}

// The link around a thumbnail; `close` ends the last line.
void thumbnailLink(Lines& out, std::string first, const HtmlPicture& pic, const char* close) {
  out.push_back(std::move(first) + "<a href=\"" + PercentEncodedName(pic.name) + "\"><img src=\"" +
                PercentEncodedName(pic.thumbName) + "\" border=\"0\"");
  out.push_back(" hspace=\"10\" width=\"" + std::to_string(pic.thumbWidth) + "\" height=\"" +
                std::to_string(pic.thumbHeight) + "\"");
  // The size is the written file's bytes over 1000 with three places, so 123456 bytes give 123.456
  // in formatFixed's separator.
  out.push_back(" alt=\"Mausklick öffnet Vollbild (" + formatFixed(pic.fileSize / 1000.0, 3) +
                " kb)\" align=\"top\"></a>" + close);
}

void pictures(Lines& out, const HtmlPage& p) {
  // With a map and thumbnails, the map's label paragraph is left open. The chart thumbnail below
  // then starts without its own "<p>", so map and chart share one paragraph closed by the chart's
  // "</p>". Without thumbnails, the map appears at its own size in its own paragraph.
  if (p.map && p.thumbnails) {
    out.push_back(std::string("<p>") + kFont2 + "Karte</font>");
    thumbnailLink(out, "", *p.map, "");
  } else if (p.map) {
    out.push_back(std::string("<p>") + kFont2 + "Karte</font></p>");
    out.push_back("<p><img src=\"" + PercentEncodedName(p.map->name) + "\" border=\"0\"></p>");
  }
  out.push_back("");
  if (p.thumbnails) {
    thumbnailLink(out, std::string(p.map ? "" : "<p>") + kFont2 + "Profil </font>", p.chart, "</p>");
  } else {
    // Without thumbnails, the chart is shown at full size with its pixel width and height.
    out.push_back(std::string("<p>") + kFont2 + "Profil</font></p>");
    out.push_back("<p><img src=\"" + PercentEncodedName(p.chart.name) + "\" border=\"0\" width=\"" +
                  std::to_string(p.chart.width) + "\" height=\" " + std::to_string(p.chart.height) + "\"></p>");
  }
}

std::string cell(const std::string& attributes, const std::string& content) {
  return "        <td" + attributes + ">" + kFont2 + content + "</font></td>";
}

// Callers pass `shaded` alternately false and true so the rows stripe like the waypoint table; the
// width defaults match the two cells of the table head.
void summaryRow(Lines& out, const HtmlPage& p, const char* label, const std::string& value, bool shaded,
                const char* labelWidth = " width=\"70\"", const char* valueWidth = " width=\"80%\"") {
  const std::string shade = shaded ? " BGCOLOR=\"" + p.c3 + "\"" : "";
  out.push_back("    <tr>");
  out.push_back(cell(shade + labelWidth, std::string("<b>") + label + "</b>"));
  out.push_back(cell(shade + valueWidth, value));
  out.push_back("    </tr>");
}

void summaryTable(Lines& out, const HtmlPage& p) {
  if (!p.summary) return;
  out.push_back("");
  out.push_back("<table border=\"0\" width=\"90%\">");
  out.push_back("    <tr>");
  out.push_back("        <td BGCOLOR=\"" + p.c1 + "\" width=\"70\"><font color=\"" + p.c2 +
                "\" size=\"3\" face=\"Arial\"><b>Region</b></font></td>");
  out.push_back("        <td BGCOLOR=\"" + p.c1 + "\" width=\"80%\"><font color=\"" + p.c2 +
                "\" size=\"3\" face=\"Arial\">?\?\?</font></td>");
  out.push_back("    </tr>");
  summaryRow(out, p, "Tourname", EscapedRecordText(p.tourName), false);
  summaryRow(out, p, "Distanz", formatFixed(p.totalDistance, 2) + " km", true);
  // Only the climb row widens its label cell to 100 and gives its value cell no width.
  summaryRow(out, p, "HM", std::to_string(p.climb) + " hm", false, " width=\"100\"", "");
  summaryRow(out, p, "Dauer", Escaped(p.ridingTime) + " h ", true);
  summaryRow(out, p, "empf. Übersetzung", "?\?\?", false);
  summaryRow(out, p, "Anmerkung:", "?\?\?", true);
  out.push_back("</table>");
}

}  // namespace

std::vector<std::string> HtmlPageLines(const HtmlPage& p) {
  // Converted from Windows-1252 and escaped once, then used in both the title and the body.
  const std::string name = EscapedRecordText(p.tourName);
  Lines out{"<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 3.2//EN\">", "<HTML>", "<HEAD>",
            "      <META CONTENT=\"text/html; charset=UTF-8\" HTTP-EQUIV=\"Content-Type\">",
            "      <META name=\"author\" content=\"" + Escaped(p.author) + "\">",
            "      <META NAME=\"Generator\" CONTENT=\"" + Escaped(p.generator) + "\">",
            "      <TITLE>" + name + " " + formatFixed(p.totalDistance, 2) + " km</TITLE>", "</HEAD>"};
  inserted(out, p.header);
  out.insert(out.end(), {"", "<BODY BGCOLOR=\"" + p.background + "\"><p>", ""});
  out.push_back(std::string("<p>") + kFont2 + "Schwierigkeit: " + std::to_string(p.difficulty) +
                "<br>Kategorie: " + std::to_string(p.category) + "</font>");
  out.push_back("");
  out.push_back("<br><br><font face=\"Arial\">" + name + "</font><br>");
  waypointTable(out, p);
  // The hint only applies when pictures are thumbnails; otherwise a plain line break keeps the
  // spacing.
  out.push_back(p.thumbnails ? std::string("<p>") + kFont2 + "(Previews mit Mausklick öffnen)</font></p>" : "<br>");
  pictures(out, p);
  summaryTable(out, p);
  inserted(out, p.footer);
  out.push_back("");
  // The banner is referred to by its bare name, so the page shows it only when Banner.jpg sits
  // beside the page; its size is fixed at 140 by 18 pixels.
  out.push_back("<p><a href=\"" + Escaped(p.bannerLink) + "\"><img src=\"" + std::string(kBannerName) +
                "\" alt=\"...generated with the help of Altimara\"");
  out.push_back(" border=\"0\" width=\"140\" height=\"18\"></a></p>");
  out.push_back("");
  out.push_back("</body>");
  return out;
}

}  // namespace alt
