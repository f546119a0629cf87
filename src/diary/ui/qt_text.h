#pragma once
// Record texts are Windows-1252 bytes; windows show QStrings. The conversion happens here only.
#include <QString>
#include <string>
#include <string_view>

#include "platform/cp1252.h"

namespace alt {

inline QString FromStored(std::string_view cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }
inline std::string ToStored(const QString& text) { return utf8ToCp1252(text.toStdString()); }
inline QString FromUtf8(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace alt
