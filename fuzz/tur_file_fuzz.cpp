// The Morvidane ".tur" reader, alone and through the import's dispatch into a workspace.
//
// Input: the file's bytes. Both passes share one staging profile, as a caller that keeps it does:
// each read must leave it clean for the next, whatever the file held.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "import/morvidane_reader.h"
#include "import/tour_file_import.h"
#include "platform/scripted_prompter.h"
#include "tour_import_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static alt::ImportStaging staging;
  static auto ws = std::make_unique<alt::Workspace>();
  QuietHost host;
  // The other settings than the import's defaults: ride-time markers, no interpolation, no recount.
  alt::DecodeSettings settings;
  settings.zt = true;
  settings.z4sp = false;
  settings.z4ne = false;
  alt::TProfile& staged = staging.Cleared();
  const alt::TourReadResult r = alt::ReadMorvidaneTour(bytes, staged, settings, host);
  staging.Written(std::max(r.pointsWritten, staged.LastIndex + 1));
  if (r.status == alt::TourReadStatus::Ok && (staged.LastIndex < 0 || staged.LastIndex >= alt::kImportLimit))
    __builtin_trap();
  // Then the whole import: a tour that reads becomes the current profile (with its power and chart
  // bounds), a refused one must leave the current profile as it was.
  importAndCheck(bytes, "Tour.tur", staging, *ws, host);
  return 0;
}
