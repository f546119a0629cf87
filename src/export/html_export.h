#pragma once
// The HTML export: the chart picture (JPEG or PNG), thumbnails, the map picture, the banner and
// the page, all in one folder. File names are the profile's file name without blanks:
// "Tour 1.alp" gives "Tour1.htm", "Tour1.jpg", "tTour1.jpg" and the map "mTour1.jpg".
#include <QImage>
#include <filesystem>
#include <optional>
#include <string>

#include "model/options.h"
#include "model/profile_records.h"

namespace alt {

struct HtmlNames {
  std::string picture, thumb, page, map, mapThumb;
};

HtmlNames HtmlExportNames(const std::string& profileFileName, bool png);

struct HtmlExportRequest {
  const TProfile* profile = nullptr;
  const TOptions* options = nullptr;
  QImage chart;
  std::filesystem::path folder;
  std::string profileFileName;
  std::optional<std::string> pageName;           // instead of the name from the profile
  std::optional<std::filesystem::path> mapPicture;  // the profile's map picture, when there is one
  std::string generator;                        // program name and version
};

struct HtmlExportResult {
  bool ok = false;
  std::string error;
  std::filesystem::path page;
};

HtmlExportResult WriteHtmlExport(const HtmlExportRequest& request);

inline constexpr char kHtmlBannerLink[] = "https://example.org/altimara";
inline constexpr char kHtmlTabOnlyText[] =
    "HTML-Exporte können nur angefertigt werden, wenn die Profildarstellung aktiviert ist!";
inline constexpr char kHtmlNoPathQuestion[] =
    "Sie müssen zuerst einen zulässigen Pfad für die HTML-Exporte im Grundeinstellungsmenü zuweisen!\r"
    "Ohne Pfadangabe können keine HTML-Exporte erstellt werden.\r\rWollen Sie jetzt einen Export-Pfad zuweisen?";
inline constexpr char kHtmlNoPathText[] = "Kein HTML-Export-Pfad angegeben!";

}  // namespace alt
