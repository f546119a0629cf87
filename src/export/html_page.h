#pragma once
// The lines of the HTML export's page, built from plain values so the page can be checked
// without writing a file. The page is UTF-8 and says so; every text from the records is escaped
// and every file name percent-encoded where it stands in an attribute. Numbers carry the decimal
// comma, as everywhere on screen.
#include <optional>
#include <string>
#include <vector>

namespace alt {

struct HtmlPicture {
  std::string name;  // file name in the export folder (UTF-8)
  int width = 0, height = 0;
  std::string thumbName;  // the picture itself when it needs no thumbnail
  int thumbWidth = 0, thumbHeight = 0;
  long long fileSize = 0;  // bytes of the picture file written
};

struct HtmlWaypoint {
  std::string label;  // Windows-1252, its leading ";" already removed
  double distance = 0;
  int altitude = 0;
};

struct HtmlPage {
  std::string author, generator;       // UTF-8
  std::string tourName;                // Windows-1252
  double totalDistance = 0;
  int difficulty = 0, category = 0, climb = 0;
  std::string ridingTime;
  std::string background = "#ffffff", c1 = "#ff0000", c2 = "#000000", c3 = "#c0c0c0";
  std::optional<std::vector<std::string>> header, footer;  // lines of the inserted files (UTF-8)
  bool waypointTable = true, thumbnails = true, summary = true;
  std::vector<HtmlWaypoint> waypoints;
  std::optional<HtmlPicture> map;
  HtmlPicture chart;
  std::string bannerLink;
};

inline constexpr char kBannerName[] = "Banner.jpg";

std::vector<std::string> HtmlPageLines(const HtmlPage& page);

// The waypoints of a profile's labels: a leading ";" removed, then kept when longer than one
// character.
template <class Series>
std::vector<HtmlWaypoint> HtmlWaypoints(const Series& s, int lastIndex) {
  std::vector<HtmlWaypoint> list;
  for (int i = 0; i <= lastIndex; ++i) {
    std::string label = s.PointLabel[i];
    if (!label.empty() && label.front() == ';') label.erase(0, 1);
    if (label.size() > 1) list.push_back({label, s.Distance[i], s.Altitude[i]});
  }
  return list;
}

}  // namespace alt
