#pragma once
// The text export of an XT tour file: "XTFile", "4", the header line, total distance, record
// count, then one TAB-separated line per 20 seconds. Every line ends with CR LF; all fields are
// whole numbers and ASCII, so the text is the same in Windows-1252.
#include <optional>
#include <string>
#include <string_view>

#include "xtimport/xt_results.h"
#include "xtimport/xt_tour_header.h"

namespace alt {

struct XTTextExport {
  std::string text;
  // kXTDone; kXTHeaderUndecodable (text is the first two lines only) or kXTNoRecords.
  int result = kXTDone;
  std::optional<XTTourHeader> header;
  long long totalDistance100 = 0;  // line 3
  int recordCount = 0;             // line 4: the data lines but the first
};

// Decodes a whole tour file. A file cut short ends the records where a whole record is missing.
XTTextExport ConvertXTTour(std::string_view bytes);

// The tour list's line for a converted tour (without its CR LF): file name, start date, start
// time, duration, total distance, start altitude, mode. Empty when the header was not decodable.
std::string XTTourListLine(std::string_view fileName, const XTTextExport& tour);

}  // namespace alt
