/*
 * Maps each library kind to its file name and load-error text, and wraps one dlopen handle per
 * DeviceLibrary. Open checks the folder, then the file, then the load. It fills why at the first
 * step that fails and returns null. The handle is closed when the object is destroyed, so function
 * pointers taken from it must not be used afterwards.
 */
#include "devices/device_library.h"

#include <dlfcn.h>

#include "platform/prompter.h"

namespace alt {

namespace fs = std::filesystem;

std::string DeviceLibraryFileName(DeviceLibraryKind kind) {
  switch (kind) {
    case DeviceLibraryKind::Import: return "libVelmoImport.so";
    case DeviceLibraryKind::Zel5Setup: return "libVelmoZEL5Setup.so";
    case DeviceLibraryKind::XTImport: return "libVelmoXTImport.so";
    case DeviceLibraryKind::FirmFlash: return "libVelmoFirmFlash.so";
  }
  // A value outside the four enumerators gets an empty name.
  return {};
}

std::string DeviceLibraryLoadMessage(DeviceLibraryKind kind) {
  switch (kind) {
    case DeviceLibraryKind::Import: return "Dynamic Link Library 'VelmoImport.dll' could not be Loaded!";
    case DeviceLibraryKind::Zel5Setup: return "Dynamic Link Library 'VelmoZEL5Setup.dll' could not be loaded!";
    case DeviceLibraryKind::XTImport: return "Dynamic Link Library 'VelmoXTImport.dll' could not be Loaded!";
    case DeviceLibraryKind::FirmFlash: return "Dynamic Link Library 'VelmoFirmFlash.dll' could not be loaded!";
  }
  return {};
}

std::unique_ptr<DeviceLibrary> DeviceLibrary::Open(const fs::path& folder, DeviceLibraryKind kind, std::string* why) {
  std::error_code ec;
  // An empty folder, or one that cannot be made absolute, counts as no library folder.
  const fs::path dir = folder.empty() ? fs::path() : fs::absolute(folder, ec);
  if (dir.empty() || ec) {
    if (why) *why = "no library folder";
    return nullptr;
  }
  const fs::path file = dir / DeviceLibraryFileName(kind);
  // A missing file or a directory fails here, before dlopen is tried.
  if (!fs::is_regular_file(file, ec)) {
    if (why) *why = file.string() + " does not exist";
    return nullptr;
  }
  // RTLD_NOW resolves all symbols at load, so unresolved dependencies fail here rather than at a
  // later call. RTLD_LOCAL keeps the library's symbols from serving libraries loaded later.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror can return null; the file path then stands as the reason.
    const char* reason = dlerror();
    if (why) *why = reason ? reason : file.string();
    return nullptr;
  }
  return std::unique_ptr<DeviceLibrary>(new DeviceLibrary(handle, file));
}

// Closing the handle invalidates every function pointer obtained through function().
DeviceLibrary::~DeviceLibrary() { dlclose(handle_); }

// dlsym returns null for a name the library lacks, which function() passes on as a null pointer.
void* DeviceLibrary::symbol(const char* name) const { return dlsym(handle_, name); }

std::unique_ptr<DeviceLibrary> BindDeviceLibrary(const fs::path& folder, DeviceLibraryKind kind, Prompter& prompter) {
  auto library = DeviceLibrary::Open(folder, kind);
  // The reason from Open is dropped; the user sees only the fixed message for the kind.
  if (!library) prompter.error(DeviceLibraryLoadMessage(kind));
  return library;
}

}  // namespace alt
