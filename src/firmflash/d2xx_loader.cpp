/*
 * Finds the folder of the binary that holds this code and loads the adapter library there with
 * dlopen, binding its functions through dlsym.
 */
#include "firmflash/d2xx_loader.h"

#include <dlfcn.h>

namespace alt::firm {

std::filesystem::path FlasherFolder() {
  Dl_info info{};
  // dladdr on this function names the file holding it; /proc/self/exe is the fallback.
  if (dladdr(reinterpret_cast<void*>(&FlasherFolder), &info) && info.dli_fname) {
    std::error_code ec;
    const auto file = std::filesystem::canonical(info.dli_fname, ec);
    if (!ec) return file.parent_path();
  }
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

LoadedD2xx::LoadedD2xx(const std::filesystem::path& file) {
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = "USB adapter library " + file.string() + " could not be loaded" + (why ? std::string(": ") + why : "");
    return;
  }
  api_ = BindD2xx([this](const char* name) { return dlsym(handle_, name); });
}

LoadedD2xx::~LoadedD2xx() {
  // Clears the bound functions before dlclose unmaps their code.
  api_ = {};
  if (handle_) dlclose(handle_);
}

}  // namespace alt::firm
