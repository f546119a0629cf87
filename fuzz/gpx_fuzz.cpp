// The reader of GPX tracks and routes, alone and through the import's dispatch into a workspace.
//
// Input: the file's bytes. A tour that reads must fit the import limit; the whole import then
// makes it the current profile, and a refused file leaves the current profile as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "import/gpx_reader.h"
#include "import/tour_file_import.h"
#include "tour_import_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static alt::ImportStaging staging;
  static auto ws = std::make_unique<alt::Workspace>();
  QuietHost host;
  alt::TourReadSettings settings;
  alt::TProfile& staged = staging.Cleared();
  const alt::TourReadResult r = alt::ReadGpxTour(bytes, staged, settings, host);
  staging.Written(std::max(r.pointsWritten, staged.LastIndex + 1));
  if (r.status == alt::TourReadStatus::Ok && (staged.LastIndex < 0 || staged.LastIndex >= alt::kImportLimit))
    __builtin_trap();
  importAndCheck(bytes, "Tour.gpx", staging, *ws, host);
  return 0;
}
