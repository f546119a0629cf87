#pragma once
// Lines of text printed in the system's fixed-width font, as many to a page as fit.
#include <string>
#include <vector>

class QPrinter;

namespace alt {

// False when the printer cannot be opened (no printer, or a file that cannot be written).
bool PrintLines(QPrinter& printer, const std::vector<std::string>& utf8Lines);

}  // namespace alt
