/*
 * Escapes text for XML and HTML, percent-encodes file names for links, and writes numbers through
 * std::to_chars, which always uses a decimal point whatever the locale.
 */
#include "export/markup_text.h"

#include <charconv>
#include <cmath>

#include "platform/cp1252.h"

namespace alt {

// Works byte by byte; the bytes of UTF-8 multibyte characters never match the five cases and pass
// through unchanged.
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
}

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscaped(out, text);
  return out;
}

std::string EscapedRecordText(std::string_view cp1252) { return Escaped(cp1252ToUtf8(cp1252)); }

std::string PercentEncodedName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += ch;
    } else {
      out += '%';
      // The high and low halves of the byte become two hex digits: a blank (0x20) becomes "%20",
      // and each byte of a two-byte UTF-8 letter gets its own triplet.
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void AppendFixedPoint(std::string& out, double value, int decimals) {
  // NaN and infinities are written as zero with the requested places, for example "0.00" for two.
  if (!std::isfinite(value)) value = 0;
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) {
    out += '0';
    return;
  }
  std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
  // "-0.0" after rounding reads as a negative number to nobody's benefit.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos) text.remove_prefix(1);
  out += text;
}

void AppendInteger(std::string& out, long long value) {
  char buffer[24];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, r.ptr);
}

}  // namespace alt
