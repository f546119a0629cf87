#pragma once
// Texts and numbers as the exported files carry them. Every text that comes from a record (tour
// names, labels, the author) is escaped before it goes into XML or HTML, so a "<" or "&" in a
// label neither breaks the file nor brings markup of its own.
#include <string>
#include <string_view>

namespace alt {

// & < > " ' as character references; the text is UTF-8 and stays so.
void AppendEscaped(std::string& out, std::string_view utf8);
std::string Escaped(std::string_view utf8);

// A Windows-1252 record text, converted to UTF-8 and escaped.
std::string EscapedRecordText(std::string_view cp1252);

// A file name for an href or src attribute: every byte outside the unreserved characters of a URL
// (letters, digits, "-", ".", "_", "~") percent-encoded, so "#", "?", "%" and blanks keep the link.
std::string PercentEncodedName(std::string_view utf8);

// `value` with exactly `decimals` places and a decimal point; negative zero is written "0".
void AppendFixedPoint(std::string& out, double value, int decimals);
void AppendInteger(std::string& out, long long value);

}  // namespace alt
