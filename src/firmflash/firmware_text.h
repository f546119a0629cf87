#pragma once
// The lines of a firmware file (TI-TXT with section headers) and what each one is.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace alt::firm {

// Lines end at CR LF, LF or CR; a line end at the very end adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

enum class LineKind { MainHeader, DataHeader, Address, End, Data };

// Tested in this order: contains "[MP", contains "[DP" (both any case), begins "@", contains "q",
// is empty; everything else carries data.
LineKind ClassifyLine(std::string_view line);

// The address of an "@" line; nullopt unless it is hexadecimal and inside the 64 KB space.
std::optional<std::uint32_t> ParseAddress(std::string_view line);

// The bytes of a data line: hexadecimal pairs at every third character with single blanks
// between them; trailing blanks are allowed. nullopt for anything else, since the format has
// no checksum and a misread byte would be flashed.
std::optional<std::vector<std::uint8_t>> ParseDataLine(std::string_view line);

}  // namespace alt::firm
