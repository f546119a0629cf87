#pragma once
// Builders for the tour database and year balance tests: a user's folder tree in a temporary
// folder, records with given figures, and a limit that makes writes fail.
#include <csignal>
#include <sys/resource.h>

#include <string>

#include "diary/tour_database.h"
#include "model/folder_layout.h"
#include "model/user_store_fixtures.h"

namespace alt::testing {

// The master user's folders below a temporary base folder.
struct UserTree {
  TempFolder tmp;
  TFolders folders;

  explicit UserTree(const std::string& user = "Master") {
    TFolders start;
    start.base = tmp / "base";
    folders = *UserFolders(start, (tmp / "alp").string(), user);
    CreateUserFolders(folders);
  }
  std::filesystem::path db(const std::string& name) const { return folders.data / name; }
};

inline TourRecord MakeRecord(const std::string& name, const std::string& profile, float km, const std::string& duration,
                             int climb = 0, int avgPulse = 0, float avgSpeed = 0) {
  TourRecord r;
  r.TourName = name;
  r.ProfileFile = profile;
  r.Distance = km;
  r.TourDate = "03.07.2024";
  r.Duration = duration;
  r.Difficulty = 2;
  r.Category = 3;
  r.AvgSpeed = avgSpeed;
  r.MaxSpeed = avgSpeed * 2;
  r.AvgPulse = static_cast<std::uint8_t>(avgPulse);
  r.MaxPulse = static_cast<std::uint8_t>(avgPulse + 20);
  r.Climb = static_cast<std::uint16_t>(climb);
  r.Descent = static_cast<std::uint16_t>(climb);
  r.MaxAltitude = static_cast<std::uint16_t>(500 + climb);
  r.MinTemperature = 10;
  r.MaxTemperature = 20;
  return r;
}

// Makes every write of more than `limit` bytes fail, whoever runs the test (root included).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit reduced = saved_;
    reduced.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &reduced);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace alt::testing
