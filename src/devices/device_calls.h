#pragma once
// The main window's calls into the device libraries: reading a ZEL computer, the ZEL5 service,
// the firmware update and the USB adapter list. Each loads its library for the one call and frees
// it afterwards, also after an error.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "devices/device_settings.h"
#include "model/options.h"

namespace alt {

class Prompter;
class XtLibrary;

// The window the libraries centre their own windows on.
struct HostWindow {
  void* handle = nullptr;
  std::array<std::int32_t, 4> rect{};  // left, top, right, bottom
};

enum class DeviceReadStatus { LibraryMissing, NoFolder, NotRead, Read };
// Reads a ZEL computer of `family` (ZEL4 family or ZEL5) into connect folder + "Connect.dat".
DeviceReadStatus ReadZelDevice(const std::filesystem::path& libraryFolder, const TOptions& options,
                               DeviceFamily family, const HostWindow& host, Prompter& prompter);

// The USB adapters' descriptions, the highest index first. A missing library or function counts
// as no adapters.
std::vector<std::string> UsbAdapterDescriptions(const std::filesystem::path& libraryFolder);

// The ZEL5 service window of the maker's library; false when the library could not be loaded.
bool RunZel5Setup(const std::filesystem::path& libraryFolder, const TOptions& options, const HostWindow& host,
                  Prompter& prompter);

// The firmware flasher; false when the library could not be loaded.
bool RunFirmwareUpdate(const std::filesystem::path& libraryFolder, const TOptions& options, const HostWindow& host,
                       Prompter& prompter);

// `ImportXT` into the connect folder: the archive's path, or empty when nothing was downloaded.
std::filesystem::path ImportFromXT(XtLibrary& library, const TOptions& options, const HostWindow& host,
                                   Prompter& prompter);
// `ConnectToXT`: the first downloaded tour file's path, or empty.
std::filesystem::path ConnectXT(XtLibrary& library, const HostWindow& host);

}  // namespace alt
