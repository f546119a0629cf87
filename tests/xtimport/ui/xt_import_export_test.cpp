// `ImportXT` as the program calls it: the library loaded by file name, its download window on
// this process's QApplication, the link library driving the simulated stick (real time, sped up),
// and the archive listed through `GetXTList`.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "xtimport/exports/velmo_xt_import.h"

namespace {

namespace fs = std::filesystem;

// Casts a dlsym result to the function pointer type F; a missing symbol gives null, which the test
// checks before any call.
template <typename F>
F bind(void* handle, const char* name) {
  return reinterpret_cast<F>(dlsym(handle, name));
}

TEST(ImportXTExport, DownloadsEveryTourIntoConnectDazListedByGetXTList) {
  // The process id keeps the home folder apart from other test processes.
  const fs::path home = fs::temp_directory_path() / ("altimara-importxt-" + std::to_string(::getpid()));
  // Clears leftovers from an earlier run with the same process id.
  fs::remove_all(home);
  fs::create_directories(home / "config");
  fs::create_directories(home / "target");
  // The documents folder and the link library's settings belong to this test.
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  ::unsetenv("XDG_DOCUMENTS_DIR");

  // The build passes the folder of the built libraries in as a macro.
  const fs::path bin = XT_LIBRARY_DIR;
  // The simulator loads first, so the link library can be pointed at it below; RTLD_LOCAL keeps
  // the three libraries' symbols apart.
  void* sim = dlopen((fs::path(ANT_SIM_DIR) / "libant_sim.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(sim, nullptr) << dlerror();
  void* antlink = dlopen((bin / "libantlink.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(antlink, nullptr) << dlerror();
  void* xt = dlopen((bin / "libVelmoXTImport.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(xt, nullptr) << dlerror();
  auto load = bind<int (*)(const char*)>(sim, "antsim_load_scenario");
  auto use = bind<int (*)(const char*, const char*, const char*)>(antlink, "antlink_use_interface");
  auto importXT = bind<ImportXTFn>(xt, "ImportXT");
  auto list = bind<GetXTListFn>(xt, "GetXTList");
  auto closeXT = bind<CloseXTFn>(xt, "CloseXT");
  ASSERT_TRUE(load && use && importXT && list && closeXT);

  // Scenario text: device id, key, time scale and three tours by date, time and record count; 0
  // means the scenario loaded.
  ASSERT_EQ(load("id 5150\nkey 0123456789abcdef\ntime_scale 50\n"
                 "tour 2024-05-03 08:30:00 40\ntour 2024-05-04 09:00:00 25\ntour 2024-05-05 10:15:00 60\n"),
            0);
  // Points the link library at the simulator with the same key as the scenario.
  ASSERT_EQ(use((fs::path(ANT_SIM_DIR) / "libant_sim.so").c_str(), "sim", "0123456789abcdef"), 16);

  // An older archive in the target, which a successful import replaces.
  std::ofstream(home / "target" / "Connect.daz") << "an earlier archive";
  QWidget host;
  const int32_t rect[4] = {0, 0, 800, 600};
  // A zeroed buffer, so the returned path is terminated.
  char result[261] = {};
  // Returns 1 when the window ended with an archive; the last argument selects the language.
  ASSERT_EQ(importXT(&host, (home / "target").c_str(), result, sizeof result, rect, 1), 1);
  const fs::path archive = home / "target" / "Connect.daz";
  // The result buffer holds the archive's full path.
  EXPECT_EQ(std::string(result), archive.string());

  char text[4096] = {};
  const int length = list(sizeof text - 1, result, text, sizeof text);
  ASSERT_GT(length, 0);
  const std::string tours(text, static_cast<std::size_t>(length));
  // One line per downloaded tour.
  EXPECT_EQ(std::count(tours.begin(), tours.end(), '\n'), 3) << tours;
  for (const char* date : {"03.05.2024", "04.05.2024", "05.05.2024"}) {
    // Each scenario date appears in the listing.
    EXPECT_NE(tours.find(date), std::string::npos) << date << "\n" << tours;
  }
  // The downloads were packed and their folder cleared.
  EXPECT_FALSE(fs::exists(home / "Documents" / "Velmo" / "XT2007" / "5150"));
  // Only the device folder is cleared; the base folder below Documents stays.
  EXPECT_TRUE(fs::is_directory(home / "Documents" / "Velmo" / "XT2007"));

  // Closed before the home folder is removed, so the library is finished with its files.
  closeXT();
  fs::remove_all(home);
}

}  // namespace
