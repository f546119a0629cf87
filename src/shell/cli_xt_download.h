#pragma once
// `altimara-cli xt download --port PORT -o FOLDER`: pairs with an XT computer through the ANT link
// library (loaded from the program's folder like any host loads it), downloads every tour and
// packs them into FOLDER/"Connect.daz". PORT is a serial device, "usb" (the first ANT USB stick)
// or "sim[:SCRIPT]" (the simulated stick and computer). The previous archive is replaced only by
// a complete new one.
#include <ostream>
#include <string>
#include <vector>

namespace alt {

inline constexpr const char* kXTDownloadUsage = "  xt download --port PORT -o ORDNER [--key SCHLÜSSEL]\n";

// `args` starts with "xt", "download". Exit code 0 on success, 1 on failure (the library's
// message on `err`), 2 for a malformed command line.
int RunXTDownload(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace alt
