/*
 * Runs AntLink against a simulated stick on a virtual clock, giving each harness its own temporary
 * folder and preset store entries. LinkHarness builds the environment and the link in its
 * constructor, but the simulated stick exists only once init has made the link open its port.
 * init's callback records every host event with a copy of the first 32 bytes of the shared
 * exchange buffer, and runUntil, pair and the event queries read those records.
 */
#pragma once
// A link library on a simulated stick and computer, on virtual time, with a settings store in
// memory and a download folder of its own.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "antlink/ant_link.h"
#include "platform/config_store.h"
#include "sim/ant/sim_stick.h"
#include "sim/ant/virtual_clock.h"

namespace alt::ant::test {

// Keeps every value in one map under "key/name", or under the bare name when the key is empty,
// with one mutex around each access.
class MemoryStore : public ConfigStore {
 public:
  std::optional<std::string> read(std::string_view key, std::string_view name) const override {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(path(key, name));
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void writeText(std::string_view key, std::string_view name, const std::string& value) override {
    std::lock_guard lock(mutex_);
    values_[path(key, name)] = value;
  }
  void writeInt(std::string_view key, std::string_view name, int value) override {
    writeText(key, name, std::to_string(value));
  }
  void remove(std::string_view key, std::string_view name) override {
    std::lock_guard lock(mutex_);
    values_.erase(path(key, name));
  }
  // Ignores the key and returns every stored path in the map's sorted order.
  std::vector<std::string> names(std::string_view) const override {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [k, v] : values_) out.push_back(k);
    return out;
  }
  // sync and readable always report success, because nothing is kept outside memory.
  bool sync() override { return true; }
  bool readable() const override { return true; }
  // Not part of ConfigStore; the refusal tests use this count to show that nothing was written.
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return values_.size();
  }

 private:
  static std::string path(std::string_view key, std::string_view name) {
    return key.empty() ? std::string(name) : std::string(key) + "/" + std::string(name);
  }
  mutable std::mutex mutex_;
  std::map<std::string, std::string> values_;
};

// Every harness writes this as network_key; the stick's key check matches unless a scenario brings
// its own key.
inline const std::string kTestKey = "0123456789abcdef";

struct HostEventSeen {
  std::uint32_t id;
  int event;
  std::vector<std::uint8_t> exchange;  // the first 32 bytes of the record at the callback
};

class LinkHarness {
 public:
  // Each harness gets a folder named from the process id and a running counter, emptied first in
  // case an earlier run left it behind.
  explicit LinkHarness(sim::SimScenario scenario) : scenario_(std::move(scenario)) {
    dir = std::filesystem::temp_directory_path() /
          ("altimara-ant-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    store.writeText("", "network_key", kTestKey);
    store.writeText("", "profile_dir", (dir / "profile").string() + "/");
    if (!scenario_.key) scenario_.key = std::array<std::uint8_t, 8>{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
    // This date is the one that appears in downloaded file names.
    clock.setToday({{2024, 6, 15}, 12, 0, 0});
    LinkEnvironment env;
    env.clock = &clock;
    env.store = &store;
    env.seed = 7;
    env.defaultProfileDir = (dir / "default").string() + "/";
    // Called when the link opens its port. It keeps a raw pointer to the stick, which the link
    // owns through the returned unique_ptr, so stick is null until then and is only valid while
    // link lives.
    env.openPort = [this](std::string*) -> std::unique_ptr<AntPort> {
      auto s = std::make_unique<sim::SimStick>(scenario_, sim::SimStick::Mode::Stepped, &clock);
      stick = s.get();
      return s;
    };
    link = std::make_unique<AntLink>(std::move(env));
    exchange.fill(0);
  }
  // The link is destroyed while its folder still exists, and only then is the folder removed.
  ~LinkHarness() {
    link.reset();
    std::filesystem::remove_all(dir);
  }

  int init() {
    // The copy is taken at the moment of the event, because later events reuse the same buffer.
    return link->init([this](std::uint32_t id, int event) {
      std::lock_guard lock(eventsMutex);
      events.push_back({id, event, std::vector<std::uint8_t>(exchange.begin(), exchange.begin() + 32)});
    }, exchange.data(), exchange.size());
  }

  // Steps the radio one slot at a time until `done` holds; false after `limitMs` of virtual time.
  bool runUntil(const std::function<bool()>& done, long long limitMs = 60000) {
    // Checks done before each 125 ms step and once more at the end, so at most limitMs / 125 + 1
    // steps are taken; the default 60,000 ms gives 481 steps.
    for (long long t = 0; t <= limitMs; t += 125) {
      if (done()) return true;
      stick->advance(125);
    }
    return done();
  }
  bool sawEvent(int event) {
    std::lock_guard lock(eventsMutex);
    for (const auto& e : events) {
      if (e.event == event) return true;
    }
    return false;
  }
  int countEvents(int event) {
    std::lock_guard lock(eventsMutex);
    int n = 0;
    for (const auto& e : events) n += e.event == event;
    return n;
  }
  // Searches from the newest record; with no match it returns a record with id 0, event 0 and an
  // empty exchange.
  HostEventSeen lastEvent(int event) {
    std::lock_guard lock(eventsMutex);
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      if (it->event == event) return *it;
    }
    return {};
  }
  void clearEvents() {
    std::lock_guard lock(eventsMutex);
    events.clear();
  }
  // Pairs and returns the device id (0 on failure).
  std::uint32_t pair() {
    if (init() != kAccepted || link->pairingRequest() != kAccepted) return 0;
    if (!runUntil([&] { return sawEvent(kEvLinked); })) return 0;
    const auto e = lastEvent(kEvLinked);
    // The id arrives little-endian in the first four bytes of the linked event's copy.
    return e.exchange[0] | (e.exchange[1] << 8) | (e.exchange[2] << 16) | (std::uint32_t(e.exchange[3]) << 24);
  }
  // Follows the profile_dir the constructor wrote, so it only holds while that setting is
  // unchanged.
  std::filesystem::path deviceFolder(std::uint32_t id) const { return dir / "profile" / std::to_string(id); }
  std::vector<std::string> filesIn(const std::filesystem::path& folder) const {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    // Sorted so that comparisons with expected lists do not depend on directory order.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path dir;
  MemoryStore store;
  sim::VirtualClock clock;
  sim::SimStick* stick = nullptr;
  std::unique_ptr<AntLink> link;
  // The shared buffer the link writes event data into; each recorded event keeps the first 32 of
  // its 264 bytes.
  std::array<std::uint8_t, 264> exchange{};
  std::mutex eventsMutex;
  std::vector<HostEventSeen> events;

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  sim::SimScenario scenario_;
};

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes;
  // A file that cannot be opened yields an empty vector, which no non-empty expected file can
  // equal.
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return bytes;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
  std::fclose(f);
  return bytes;
}

}  // namespace alt::ant::test
