/*
 * Helpers the XML track readers share: a root-element search over the file's opening bytes,
 * element text through QXmlStreamReader, and number parsing.
 */
#include "import/xml_track_support.h"

#include <QString>
#include <cmath>

namespace alt {

bool XmlRootNear(std::string_view bytes, std::string_view root) {
  // substr clamps, so a file shorter than kXmlSniffBytes is searched whole.
  const std::string_view head = bytes.substr(0, kXmlSniffBytes);
  return head.find(root) != std::string_view::npos;
}

std::string ElementText(QXmlStreamReader& xml) {
  return xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toStdString();
}

std::optional<double> NumberOf(QStringView text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> NumberOf(const std::string& text) { return NumberOf(QString::fromStdString(text)); }

}  // namespace alt
