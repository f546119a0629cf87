#pragma once
// Lines, fields and numbers of the tour files that are read as text: the program's own text
// exports and the XT text exports. Lines and fields are views into the file's bytes, so a
// 25000-line file is split without a string per field.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace alt {

// Lines end at CR LF, LF or CR; a line end at the end of the text starts no further line.
std::size_t CountTextLines(std::string_view text);
std::vector<std::string_view> TextLines(std::string_view text);

// The fields of `line` between TABs, at most `max` of them (the rest of the line is dropped);
// returns how many were found.
int SplitTabFields(std::string_view line, std::string_view* fields, int max);

// A decimal number whose only decimal separator may be `separator`: a number written with the
// other one is no number. Blanks around it are allowed, exponents and infinities are not.
std::optional<double> ParseDecimalWith(std::string_view text, char separator);

// A whole number in [minimum, maximum].
std::optional<long long> ParseWholeIn(std::string_view text, long long minimum, long long maximum);

}  // namespace alt
