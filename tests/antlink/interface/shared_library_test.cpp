/*
 * Loads the link library and the simulated interface library with dlopen and calls their exported
 * C functions through pointers looked up by name. The suite loads both once, after pointing
 * XDG_CONFIG_HOME at its own folder so the link library's settings file is written there. The
 * event callback is a plain function pointer, so events go into file-level globals guarded by a
 * mutex and a condition variable that waitFor watches. The first test checks how a bad interface
 * library or key is reported; the second pairs, counts, downloads and releases a tour, then reads
 * the settings file.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "antlink/antlink.h"
#include "sim/ant/xt_tour_maker.h"

// libantlink.so and the interface libraries as a host loads them, by file name.
namespace {

namespace fs = std::filesystem;

// Shared by every test in the process. events is never cleared, so waitFor also matches events
// from earlier tests.
std::mutex mutex;
std::condition_variable cv;
std::vector<int> events;

// Passed where AntlinkEventCallback is expected; it ignores the device argument and returns 0.
int64_t onEvent(uint32_t, int32_t event) {
  std::lock_guard lock(mutex);
  events.push_back(event);
  cv.notify_all();
  return 0;
}

// Waits up to 30 seconds for event to have been seen.
bool waitFor(int event) {
  std::unique_lock lock(mutex);
  return cv.wait_for(lock, std::chrono::seconds(30),
                     [&] { return std::find(events.begin(), events.end(), event) != events.end(); });
}

template <typename F>
F bind(void* handle, const char* name) {
  // dlsym returns null for a name it cannot find.
  return reinterpret_cast<F>(dlsym(handle, name));
}

class SharedLibraries : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home = fs::temp_directory_path() / ("altimara-antlib-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home / "config");
    // The settings file lands in this process's own configuration folder.
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    const fs::path bin = ANT_LIBRARY_DIR;
    // RTLD_NOW resolves every symbol at load time, and RTLD_LOCAL keeps each library's symbols out
    // of the global namespace. A failed load leaves the handle null, which each test asserts with
    // dlerror.
    antlink = dlopen((bin / "libantlink.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    sim = dlopen((bin / "libant_sim.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  static void TearDownTestSuite() { fs::remove_all(home); }
  static inline fs::path home;
  static inline void* antlink = nullptr;
  static inline void* sim = nullptr;
};

TEST_F(SharedLibraries, AnInterfaceLibraryLackingAFunctionGives20) {
  ASSERT_NE(antlink, nullptr) << dlerror();
  auto use = bind<int (*)(const char*, const char*, const char*)>(antlink, "antlink_use_interface");
  auto init = bind<int (*)(AntlinkEventCallback, unsigned char*, unsigned int)>(antlink, "DLL_init");
  auto lastError = bind<unsigned (*)(char*, unsigned)>(antlink, "antlink_last_error");
  const fs::path incomplete = fs::path(ANT_LIBRARY_DIR) / "libant_sim_incomplete.so";
  // Choosing an interface library only records it. The missing export shows up at DLL_init, and
  // the error text names the function the library lacked.
  ASSERT_EQ(use(incomplete.c_str(), "sim", "0123456789abcdef"), 16);
  unsigned char exchange[264];
  EXPECT_EQ(init(&onEvent, exchange, sizeof exchange), 20);
  char text[300];
  lastError(text, sizeof text);
  EXPECT_NE(std::string(text).find("_ANT_SetCWTestMode"), std::string::npos) << text;
  // A missing file and a relative path are likewise accepted here and refused at init.
  EXPECT_EQ(use("/nonexistent/libANT_Interface.so", nullptr, nullptr), 16);
  EXPECT_EQ(init(&onEvent, exchange, sizeof exchange), 20);
  EXPECT_EQ(use("relative/libant_sim.so", nullptr, nullptr), 16);
  EXPECT_EQ(init(&onEvent, exchange, sizeof exchange), 20);
  // An invalid key string is refused at once, with its own code.
  EXPECT_EQ(use(nullptr, nullptr, "not a key"), 21);
}

TEST_F(SharedLibraries, PairsAndDownloadsThroughTheExportsWithTheSimulatedStick) {
  ASSERT_NE(antlink, nullptr) << dlerror();
  ASSERT_NE(sim, nullptr) << dlerror();
  auto load = bind<int (*)(const char*)>(sim, "antsim_load_scenario");
  auto keyCheck = bind<int (*)()>(sim, "antsim_key_check");
  auto use = bind<int (*)(const char*, const char*, const char*)>(antlink, "antlink_use_interface");
  auto init = bind<int (*)(AntlinkEventCallback, unsigned char*, unsigned int)>(antlink, "DLL_init");
  auto close = bind<void (*)()>(antlink, "DLL_close");
  auto pairing = bind<int (*)()>(antlink, "pairing_request");
  auto count = bind<int (*)(uint32_t)>(antlink, "request_record_number");
  auto file = bind<int (*)(uint32_t, uint16_t)>(antlink, "request_file");
  auto end = bind<int (*)(uint32_t)>(antlink, "end_comm");
  auto profile = bind<bool (*)(char*, unsigned)>(antlink, "get_profile_path");
  auto changeProfile = bind<bool (*)(const char*)>(antlink, "change_profile_path");
  ASSERT_TRUE(load && keyCheck && use && init && close && pairing && count && file && end && profile && changeProfile);

  ASSERT_EQ(load("id 6006\nkey 0123456789abcdef\ntime_scale 50\ntour 2024-05-05 08:30:00 120\n"), 0);
  ASSERT_EQ(load("tour yesterday\n"), 1);  // a bad script is refused and changes nothing
  // The key is given in upper case, while the script uses lower case.
  ASSERT_EQ(use((fs::path(ANT_LIBRARY_DIR) / "libant_sim.so").c_str(), "sim", "0123456789ABCDEF"), 16);
  ASSERT_TRUE(changeProfile((home / "downloads").c_str()));
  char dir[512];
  ASSERT_TRUE(profile(dir, sizeof dir));
  // The stored path comes back with a trailing slash added.
  EXPECT_EQ(std::string(dir), (home / "downloads").string() + "/");

  unsigned char exchange[264] = {};
  ASSERT_EQ(init(&onEvent, exchange, sizeof exchange), 16);
  // A second DLL_init while the first is active is answered with a different code.
  EXPECT_EQ(init(&onEvent, exchange, sizeof exchange), 18);
  EXPECT_EQ(keyCheck(), 1);
  ASSERT_EQ(pairing(), 16);
  ASSERT_TRUE(waitFor(11));
  ASSERT_EQ(count(6006), 16);
  ASSERT_TRUE(waitFor(3));
  // The script has one tour, and the count arrives in the first exchange byte.
  EXPECT_EQ(exchange[0], 1);
  ASSERT_EQ(file(6006, 0), 16);
  // The file name is read from the exchange buffer straight after request_file, before the
  // transfer finishes.
  const std::string name(reinterpret_cast<const char*>(exchange));
  ASSERT_TRUE(waitFor(5));
  alt::sim::TourSpec spec;
  spec.records = 120;
  // 120 records and seed 1 rebuild the script's single tour as the simulator makes it.
  spec.seed = 1;
  const auto expected = alt::sim::makeXtTour(spec);
  // Files land in the changed profile folder, under the device id.
  std::ifstream in(home / "downloads" / "6006" / name, std::ios::binary);
  const std::vector<std::uint8_t> got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, expected);
  ASSERT_EQ(end(6006), 16);
  EXPECT_TRUE(waitFor(9));
  close();
  // The settings went to the link library's own file.
  std::ifstream settings(home / "config" / "XT2007.conf");
  const std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
  // The settings hold the last device and an entry keyed by its id.
  EXPECT_NE(text.find("LastConnect=6006"), std::string::npos) << text;
  EXPECT_NE(text.find("6006="), std::string::npos);
}

}  // namespace
