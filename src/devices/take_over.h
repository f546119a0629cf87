#pragma once
// Taking a tour of a raw-data window as the current profile. The tour is decoded into a staging
// profile; the current profile is replaced only when that succeeded, so a tour that cannot be
// extracted leaves the current one as it was.
#include <filesystem>
#include <string>

#include "devices/raw_rows.h"
#include "import/import_staging.h"
#include "import/zel_decoder.h"
#include "import/zel_dump.h"
#include "model/workspace.h"

namespace alt {

class XtLibrary;

struct TakeOverResult {
  bool ok = false;
  std::string message;  // why not, in the program's words; empty for a silent failure
  bool pulseCurveOff = false;
  bool noTimeAxis = false;
};

// `row` of a ZEL window whose dump is `dump` and whose device class is `deviceClass`.
TakeOverResult TakeZelTour(Workspace& ws, ImportStaging& staging, const DumpImage& dump, int deviceClass,
                           const RawRow& row, const Clock& clock, IDecodeHost& host);

// `row` of an XT window listing `archive`: converted by the XT library, read as an XT text export.
// The text export is removed afterwards when it lies in the temporary folder `tempRoot`.
TakeOverResult TakeXtTour(Workspace& ws, ImportStaging& staging, XtLibrary& library,
                          const std::filesystem::path& archive, const RawRow& row, const std::filesystem::path& tempRoot,
                          IDecodeHost& host);

// True when `file` lies strictly inside `root` after both are made absolute and normal.
bool LiesInside(const std::filesystem::path& file, const std::filesystem::path& root);

}  // namespace alt
