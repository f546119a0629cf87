#pragma once
// The USB adapter library, loaded at run time from the flasher's own folder (never from the
// working directory) and bound by name.
#include <filesystem>
#include <string>

#include "firmflash/d2xx_api.h"

namespace alt::firm {

inline constexpr const char* kD2xxLibraryFile = "libftd2xx.so";

// The folder of the file that holds the flasher: the program, or the VelmoFirmFlash library.
std::filesystem::path FlasherFolder();

class LoadedD2xx {
 public:
  explicit LoadedD2xx(const std::filesystem::path& file);
  ~LoadedD2xx();
  LoadedD2xx(const LoadedD2xx&) = delete;
  LoadedD2xx& operator=(const LoadedD2xx&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  // Why it could not be loaded.
  const std::string& error() const { return error_; }
  const D2xxApi& api() const { return api_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
  D2xxApi api_;
};

}  // namespace alt::firm
