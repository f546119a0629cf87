#pragma once
// The four device libraries, loaded by file name from the program's library folder when a command
// needs them, their functions looked up by name. The library path always names its folder, so
// the loader never searches the working directory or the search path for it.
#include <filesystem>
#include <memory>
#include <string>

namespace alt {

class Prompter;

enum class DeviceLibraryKind { Import, Zel5Setup, XTImport, FirmFlash };

// "libVelmoImport.so" and so on.
std::string DeviceLibraryFileName(DeviceLibraryKind kind);
// The message when the library cannot be loaded.
std::string DeviceLibraryLoadMessage(DeviceLibraryKind kind);

class DeviceLibrary {
 public:
  // Null when the file is missing or does not load; `why` gets the loader's reason.
  static std::unique_ptr<DeviceLibrary> Open(const std::filesystem::path& folder, DeviceLibraryKind kind,
                                             std::string* why = nullptr);
  ~DeviceLibrary();
  DeviceLibrary(const DeviceLibrary&) = delete;
  DeviceLibrary& operator=(const DeviceLibrary&) = delete;

  // The function `name`, null when the library lacks it.
  template <typename F>
  F function(const char* name) const {
    return reinterpret_cast<F>(symbol(name));
  }
  const std::filesystem::path& file() const { return file_; }

 private:
  DeviceLibrary(void* handle, std::filesystem::path file) : handle_(handle), file_(std::move(file)) {}
  void* symbol(const char* name) const;

  void* handle_;
  std::filesystem::path file_;
};

// Open, or the library's error message through `prompter` and null.
std::unique_ptr<DeviceLibrary> BindDeviceLibrary(const std::filesystem::path& folder, DeviceLibraryKind kind,
                                                 Prompter& prompter);

}  // namespace alt
