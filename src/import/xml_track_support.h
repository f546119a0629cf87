#pragma once
// Small pieces the XML track readers share.
#include <QXmlStreamReader>
#include <optional>
#include <string>
#include <string_view>

namespace alt {

// How far into a file its root element is looked for.
inline constexpr std::size_t kXmlSniffBytes = 4096;

// True when `root` ("<gpx", "<TrainingCenterDatabase") appears within the first bytes of an
// XML-looking file.
bool XmlRootNear(std::string_view bytes, std::string_view root);

// The element's text, trimmed, as UTF-8; the reader then stands on the element's end.
std::string ElementText(QXmlStreamReader& xml);
std::optional<double> NumberOf(const std::string& text);
std::optional<double> NumberOf(QStringView text);

}  // namespace alt
