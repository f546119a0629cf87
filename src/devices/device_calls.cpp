/*
 * Wraps the main window's calls into the device libraries and the XT library. The four library
 * calls bind or open their library as a local unique_ptr, look up the entry by name and pass the
 * host window, the port from COM and a folder as C strings. The two XT calls use the caller's
 * XtLibrary instead. Text results come back through zero-filled char buffers read up to the first
 * NUL. The std::string locals whose c_str() is passed stay alive until the call returns.
 */
#include "devices/device_calls.h"

#include <cstring>

#include "devices/device_library.h"
#include "devices/xt_library.h"
#include "firmflash/exports/velmo_firm_flash.h"
#include "platform/prompter.h"
#include "standins/velmoimport/velmo_import.h"
#include "standins/zel5setup/velmo_zel5_setup.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// The constant arguments of the device-reading calls.
constexpr std::int32_t kReadMode = 406;
constexpr std::int32_t kReadOne = 1;
constexpr std::size_t kPathBuffer = 501;
constexpr std::int32_t kGerman = 1;

// strnlen stops at the buffer's end, so a buffer filled without a NUL yields the whole buffer and
// nothing beyond it.
std::string fromBuffer(const std::vector<char>& buffer) {
  return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

}  // namespace

DeviceReadStatus ReadZelDevice(const fs::path& libraryFolder, const TOptions& options, DeviceFamily family,
                               const HostWindow& host, Prompter& prompter) {
  const bool zel5 = family == DeviceFamily::Zel5;
  // ZEL5 reads at the configured HBaud; the ZEL4 family always reads at 9600.
  const std::int32_t baud = zel5 ? options.HBaud : 9600;
  // The library is bound before the folder is checked, so a missing library is reported without
  // creating the connect folder.
  auto library = BindDeviceLibrary(libraryFolder, DeviceLibraryKind::Import, prompter);
  if (!library) return DeviceReadStatus::LibraryMissing;
  if (!EnsureConnectFolder(options, prompter)) return DeviceReadStatus::NoFolder;
  const PortChoice port = PortChoiceOf(options.COM);
  // USB and serial ports use different entry points; a missing entry counts as not read.
  const auto read = library->function<ReadVelmoDevice_t>(port.usb ? "ReadVelmoDeviceViaUSB" : "ReadVelmoDevice");
  if (!read) return DeviceReadStatus::NotRead;
  const std::string folder = ConnectFolder(options).string();
  // USB passes an empty port text; a serial port passes its number, so "COM3" gives "3".
  const std::string portText = port.usb ? std::string() : std::to_string(port.number);
  const int result = read(host.handle, folder.c_str(), portText.c_str(), options.NZel, host.rect.data(), kReadMode,
                          kReadOne, zel5 ? 1 : 0, baud);
  // Only a return value of 1 counts as a successful read.
  return result == 1 ? DeviceReadStatus::Read : DeviceReadStatus::NotRead;
}

std::vector<std::string> UsbAdapterDescriptions(const fs::path& libraryFolder) {
  std::vector<std::string> out;
  int count = 0;
  {
    auto library = DeviceLibrary::Open(libraryFolder, DeviceLibraryKind::Import);
    const auto number = library ? library->function<GetNumberOfUSBDevices_t>("GetNumberOfUSBDevices") : nullptr;
    if (number) count = number();
  }
  // Counting down lists the highest index first. A count of 0 leaves the list empty.
  for (int i = count - 1; i >= 0; --i) {
    auto library = DeviceLibrary::Open(libraryFolder, DeviceLibraryKind::Import);
    const auto describe = library ? library->function<GetDeviceDescription_t>("GetDeviceDescription") : nullptr;
    if (!describe) continue;
    // The extra byte keeps a terminating NUL even when a description fills all
    // VELMO_DESCRIPTION_SIZE bytes.
    std::vector<char> buffer(VELMO_DESCRIPTION_SIZE + 1, '\0');
    describe(i, buffer.data());
    out.push_back(fromBuffer(buffer));
  }
  return out;
}

bool RunZel5Setup(const fs::path& libraryFolder, const TOptions& options, const HostWindow& host, Prompter& prompter) {
  auto library = BindDeviceLibrary(libraryFolder, DeviceLibraryKind::Zel5Setup, prompter);
  if (!library) return false;
  // True is returned once the library loads, whether or not SetupZEL5 is found.
  if (const auto setup = library->function<SetupZEL5_t>("SetupZEL5")) {
    const PortChoice port = PortChoiceOf(options.COM);
    std::int32_t one = 1;
    const std::string base = options.folders.base.string();
    // USB is passed as port -1; otherwise the COM number is passed.
    setup(host.handle, options.HBaud, port.usb ? -1 : port.number, base.c_str(), host.rect.data(), &one);
  }
  return true;
}

bool RunFirmwareUpdate(const fs::path& libraryFolder, const TOptions& options, const HostWindow& host,
                       Prompter& prompter) {
  auto library = BindDeviceLibrary(libraryFolder, DeviceLibraryKind::FirmFlash, prompter);
  if (!library) return false;
  const PortChoice port = PortChoiceOf(options.COM);
  // The flasher asks for the firmware file itself and writes the chosen name back here.
  std::vector<char> fileName(kPathBuffer, '\0');
  // The flasher is told the buffer's full size of 501 bytes.
  const std::int32_t capacity = static_cast<std::int32_t>(fileName.size());
  constexpr std::int32_t kFlasherGerman = 0;
  if (port.usb) {
    if (const auto update = library->function<UpdateZel5ViaUSB_t>("UpdateZel5ViaUSB"))
      update(host.handle, fileName.data(), capacity, "", host.rect.data(), kFlasherGerman, options.HBaud);
  } else if (const auto update = library->function<UpdateZel5_t>("UpdateZel5")) {
    update(host.handle, fileName.data(), capacity, port.number, host.rect.data(), kFlasherGerman, options.HBaud);
  }
  return true;
}

fs::path ImportFromXT(XtLibrary& library, const TOptions& options, const HostWindow& host, Prompter& prompter) {
  // Yields an empty path without calling when the entry is missing or the folder cannot be made;
  // EnsureConnectFolder has already told the user of the folder error.
  if (!library.importXT || !EnsureConnectFolder(options, prompter)) return {};
  std::vector<char> buffer(kPathBuffer, '\0');
  const std::string folder = ConnectFolder(options).string();
  // Any result other than 1 means nothing was downloaded.
  if (library.importXT(host.handle, folder.c_str(), buffer.data(), static_cast<int>(buffer.size()), host.rect.data(),
                       kGerman) != 1)
    return {};
  return fromBuffer(buffer);
}

fs::path ConnectXT(XtLibrary& library, const HostWindow& host) {
  if (!library.connectToXT) return {};
  std::vector<char> buffer(kPathBuffer, '\0');
  // As with ImportXT, only a result of 1 yields a path.
  if (library.connectToXT(host.handle, 0, buffer.data(), static_cast<int>(buffer.size()), host.rect.data(), kGerman) != 1)
    return {};
  return fromBuffer(buffer);
}

}  // namespace alt
