#pragma once
// From a raw dump to the current profile: the decoder for a dump form or a device class, the
// fields of a tour line, and the import of one tour through a staging profile, so that the
// current profile is replaced only once the tour has been decoded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "import/zel_decoder.h"
#include "model/workspace.h"

namespace alt {

// `CreateScanner`: the decoder for a form of `DetectDumpKind`.
std::unique_ptr<TVelmoDirekt> CreateScanner(int dumpKind, const Clock& clock);
// `CreateExtractor`: the decoder for a device class (1 and 2 ZEL4, 3 Pro, 4 ZEL5); null for others.
std::unique_ptr<TVelmoDirekt> CreateExtractor(int deviceClass, const Clock& clock);

struct ZelTourLine {
  std::string kindCode;
  std::string startTime;  // "HH:MM"
  std::string date;       // "DD.MM.YYYY"
  std::string duration;   // "hh:mm:ss"
  std::string distance;   // "0,00"
  int startAltitude = 0;
  int headerPosition = 0;
  int endPosition = 0;
  int period = 0;
};
// The nine fields of a tour line; nullopt when it has not nine fields or a number is no number.
std::optional<ZelTourLine> ParseTourLine(const std::string& line);

// The listing of a dump: the scan's result code, the tour list and the device class.
struct ZelListing {
  int result = kDumpMissing;
  std::vector<std::string> lines;
  int deviceClass = 0;
};
ZelListing ListDump(const DumpImage& dump, const Clock& clock);

struct ZelImportResult {
  bool ok = false;
  std::string message;  // why it failed, in the program's words
  bool pulseCurveOff = false;
  bool noTimeAxis = false;
};
// Decodes tour `tourNumber` (1 = the first tour line) of `listing` from `dump` into a staging
// profile and, on success only, makes it the workspace's current profile: source code, loaded
// state, the chart's lower bound and x-axis step and the power channel follow.
ZelImportResult ImportZelTour(Workspace& ws, const DumpImage& dump, const ZelListing& listing, int tourNumber,
                              const Clock& clock, IDecodeHost& host);

}  // namespace alt
