/*
 * Writes an HTML export into one folder: an optional copied map picture, the banner, and the
 * chart, each with a thumbnail when the options ask for one, and last the page whose lines
 * HtmlPageLines builds from an HtmlPage filled from the profile header, the options and the
 * waypoints. The steps run in order. The first failure returns with result.error set and ok not
 * set, and files written before it stay. Because the page comes last, ok is set only once every
 * picture and the page have been written.
 */
#include "export/html_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <algorithm>
#include <system_error>

#include "export/html_colour.h"
#include "export/html_page.h"
#include "export/thumbnail.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

std::string withoutBlanks(std::string text) {
  // Blanks are removed from the base name, so "my tour" becomes "mytour".
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// Encodes into memory first, so a failed encoding writes no file; returns the encoded size in
// bytes.
std::optional<long long> savePicture(const QImage& image, const fs::path& file, const char* format,
                                     std::string& error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) {
    error = "Das Bild kann nicht geschrieben werden: " + file.string();
    return std::nullopt;
  }
  if (!writeFileAtomic(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &error))
    return std::nullopt;
  return bytes.size();
}

QImage bannerPicture() {
  QImage banner(140, 18, QImage::Format_RGB32);
  banner.fill(QColor(0x30, 0x50, 0x80));
  QPainter painter(&banner);
  QFont font("Arial");
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(banner.rect(), Qt::AlignCenter, "Altimara");
  return banner;
}

// A text counts as UTF-8 when a round trip through CP1252 gives it back unchanged; otherwise it is
// read as CP1252.
bool validUtf8(std::string_view text) { return cp1252ToUtf8(utf8ToCp1252(text)) == text; }

// The lines of an inserted header or footer file; a relative name lies in the export folder.
std::optional<std::vector<std::string>> insertedFile(const std::string& name, const fs::path& folder) {
  // An empty name, a missing file, or one that readWholeFile refuses under the bound of 4 << 20
  // bytes gives no lines.
  if (name.empty()) return std::nullopt;
  fs::path file(name);
  if (file.is_relative()) file = folder / file;
  std::error_code ec;
  std::string bytes;
  if (!fs::is_regular_file(file, ec) || !readWholeFile(file, bytes, std::size_t(4) << 20)) return std::nullopt;
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Splits at LF and drops a trailing CR. A final line without an LF is kept, and a text ending in
  // LF gives no empty last line.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(validUtf8(line) ? line : cp1252ToUtf8(line));
    start = end + 1;
  }
  return lines;
}

// Writes the picture and its thumbnail; fills the page's description of it.
bool writeWithThumbnail(const QImage& image, const fs::path& folder, const std::string& name,
                        const std::string& thumbName, const char* format, const HtmlExportRequest& r,
                        HtmlPicture& pic, std::string& error, bool writeMain = true) {
  pic.name = name;
  pic.width = image.width();
  pic.height = image.height();
  if (writeMain) {
    const auto size = savePicture(image, folder / name, format, error);
    if (!size) return false;
    pic.fileSize = *size;
  }
  // The thumbnail fields first describe the picture itself, so a page without a thumbnail links
  // the full picture.
  pic.thumbName = name;
  pic.thumbWidth = image.width();
  pic.thumbHeight = image.height();
  const TOptions& o = *r.options;
  // A thumbnail is made only when HTMLThumb is on and NeedsThumbnail finds the picture larger than
  // HTMLTM allows.
  if (!o.HTMLThumb || !NeedsThumbnail(image.size(), o.HTMLTM)) return true;
  const QSize size = ThumbnailSize(image.size(), o.HTMLTM);
  // GrayPrint[1] equal to 1 chooses fast scaling over Lanczos resampling.
  const QImage thumb = o.GrayPrint[1] == 1 ? image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                           : ResampleLanczos3(image, size);
  if (!savePicture(thumb, folder / thumbName, format, error)) return false;
  pic.thumbName = thumbName;
  pic.thumbWidth = size.width();
  pic.thumbHeight = size.height();
  return true;
}

}  // namespace

HtmlNames HtmlExportNames(const std::string& profileFileName, bool png) {
  // "my tour.xyz" gives mytour.jpg, tmytour.jpg, mytour.htm, mmytour.jpg and tmmytour.jpg.
  std::string base = withoutBlanks(fs::path(profileFileName).filename().stem().string());
  if (base.empty()) base = "Profil";
  HtmlNames n;
  n.picture = base + (png ? ".png" : ".jpg");
  n.thumb = "t" + n.picture;
  n.page = base + ".htm";
  n.map = "m" + base + ".jpg";
  n.mapThumb = "t" + n.map;
  return n;
}

HtmlExportResult WriteHtmlExport(const HtmlExportRequest& r) {
  HtmlExportResult result;
  const TProfile& p = *r.profile;
  const TOptions& o = *r.options;
  const bool png = o.HTMLPic == 1;
  HtmlNames names = HtmlExportNames(r.profileFileName, png);
  if (r.pageName) names.page = *r.pageName;
  std::error_code ec;
  // An error here is ignored; the writes that follow report a folder that cannot be used.
  fs::create_directories(r.folder, ec);
  HtmlPage page;
  if (r.mapPicture && fs::is_regular_file(*r.mapPicture, ec)) {
    std::string bytes;
    QImage map;
    // The map's bytes are copied unchanged and decoded only for their size and thumbnail. A failed
    // write stops the export, while a read or decode failure without an error message just leaves
    // the page without a map.
    if (readWholeFile(*r.mapPicture, bytes) && writeFileAtomic(r.folder / names.map, bytes, &result.error) &&
        map.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))) {
      HtmlPicture pic;
      if (!writeWithThumbnail(map, r.folder, names.map, names.mapThumb, "JPEG", r, pic, result.error, false))
        return result;
      // The size on the page is that of the copied bytes, since the map itself was not re-encoded.
      pic.fileSize = static_cast<long long>(bytes.size());
      page.map = pic;
    } else if (!result.error.empty()) {
      return result;
    }
  }
  if (!savePicture(bannerPicture(), r.folder / kBannerName, "JPEG", result.error)) return result;
  if (!writeWithThumbnail(r.chart, r.folder, names.picture, names.thumb, png ? "PNG" : "JPEG", r, page.chart,
                          result.error))
    return result;
  const THRMGenType& h = p.header;
  page.author = o.UserName;
  page.generator = r.generator;
  page.tourName = h.TourName;
  page.totalDistance = h.TotalDistance;
  page.difficulty = h.Difficulty;
  page.category = h.Category;
  page.climb = h.Climb;
  page.ridingTime = h.RidingTime;
  // Each colour falls back to its own default when the setting names none.
  page.background = HtmlColour(o.HTMLColor, "#ffffff");
  page.c1 = HtmlColour(o.HTMLColor2[0], "#ff0000");
  page.c2 = HtmlColour(o.HTMLColor2[1], "#000000");
  page.c3 = HtmlColour(o.HTMLColor2[2], "#c0c0c0");
  page.header = insertedFile(o.HTMLHeader, r.folder);
  page.footer = insertedFile(o.HTMLFooter, r.folder);
  page.waypointTable = o.HTMLP;
  page.thumbnails = o.HTMLThumb;
  page.summary = o.HTMLT;
  page.waypoints = HtmlWaypoints(p.series, std::clamp(p.LastIndex, 0, kProfileSlots - 1));
  page.bannerLink = kHtmlBannerLink;
  std::string text;
  // Lines are joined with CR LF.
  for (const std::string& line : HtmlPageLines(page)) text += line + "\r\n";
  result.page = r.folder / names.page;
  if (!writeFileAtomic(result.page, text, &result.error)) return result;
  result.ok = true;
  return result;
}

}  // namespace alt
