#pragma once
// The printout of the coordinate editor's list: the lines of "Liste sichern" with every column
// padded to a fixed width, for a fixed-width font, under the heading "Punkteliste: " + file name.
#include <string>
#include <vector>

#include "editors/point_table.h"

namespace alt {

// Lines in UTF-8: the heading, a blank line, the column header and one line per row; with
// `commentedOnly` only rows with a comment ("Nur kommentierte Punkte drucken").
std::vector<std::string> PointPrintLines(const PointTable& table, const std::string& fileName, bool commentedOnly);

}  // namespace alt
