// The readers of the program's own text exports and of XT text exports, alone and through the
// import's dispatch into a workspace.
//
// Input: a first byte whose low two bits choose the reader (0 text export with decimal points,
// 1 with decimal commas, 2 and 3 XT text export), then the file's text. The dispatch sees the
// text as it is and picks its reader by the first line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "import/text_export_reader.h"
#include "import/tour_file_import.h"
#include "import/xt_text_reader.h"
#include "platform/scripted_prompter.h"
#include "tour_import_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  static alt::ImportStaging staging;
  static auto ws = std::make_unique<alt::Workspace>();
  QuietHost host;
  alt::TourReadSettings settings;
  settings.decimalSeparator = (data[0] & 3) == 1 ? ',' : '.';
  settings.decode.zt = (data[0] & 4) != 0;
  alt::TProfile& staged = staging.Cleared();
  const alt::TourReadResult r = (data[0] & 2) ? alt::ReadXTTextExport(text, staged, settings.decode, host)
                                              : alt::ReadTextExport(text, staged, settings, host);
  staging.Written(std::max(r.pointsWritten, staged.LastIndex + 1));
  if (r.status == alt::TourReadStatus::Ok && (staged.LastIndex < 0 || staged.LastIndex >= alt::kImportLimit))
    __builtin_trap();
  // Then the whole import, where the first line picks the reader: a tour that reads becomes the
  // current profile (with its power and chart bounds), a refused one leaves it as it was.
  ws->options.IMS = (data[0] & 3) == 1 ? 1 : 0;
  importAndCheck(text, "Export.txt", staging, *ws, host);
  return 0;
}
