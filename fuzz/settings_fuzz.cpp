// The settings from any stored texts: every value either taken or reported, the chart's divisors
// never zero, and whatever was taken written back in a form that reads back the same.
// Input: lines "Name=value"; a name "Printing/ERWOpt" goes to that sub-key.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/config_store.h"
#include "shell/command_line.h"
#include "shell/settings_io.h"
#include "shell/settings_table.h"

namespace {

// An in-memory store keyed by "key/name" with ASCII capitals folded to lower case, so reads match
// names regardless of letter case. It lists no names, and it always reports itself readable and
// synced.
class BytesStore : public alt::ConfigStore {
 public:
  std::map<std::string, std::string> values;

  // For example, key "Printing" and name "ERWOpt" give "printing/erwopt". An empty key gives
  // "/name".
  static std::string id(std::string_view key, std::string_view name) {
    std::string s = std::string(key) + "/" + std::string(name);
    for (char& c : s) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
  }
  std::optional<std::string> read(std::string_view key, std::string_view name) const override {
    const auto it = values.find(id(key, name));
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void writeText(std::string_view key, std::string_view name, const std::string& v) override {
    // A later line with the same name, in any case, replaces the earlier value.
    values[id(key, name)] = v;
  }
  void writeInt(std::string_view key, std::string_view name, int v) override {
    values[id(key, name)] = std::to_string(v);
  }
  void remove(std::string_view key, std::string_view name) override { values.erase(id(key, name)); }
  std::vector<std::string> names(std::string_view) const override { return {}; }
  bool sync() override { return true; }
  bool readable() const override { return true; }
};

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  BytesStore store;
  std::size_t lines = 0;
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    // A final line without a newline is still taken. Once the rest is empty, the loop ends.
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    const auto eq = line.find('=');
    // Lines without '=' are skipped and not counted in lines.
    if (eq == std::string_view::npos) continue;
    std::string_view name = line.substr(0, eq);
    std::string_view key;
    // Only the first slash splits the name from its key; further slashes stay in the name. The
    // value is everything after the first '='.
    if (const auto slash = name.find('/'); slash != std::string_view::npos) {
      key = name.substr(0, slash);
      name = name.substr(slash + 1);
    }
    store.writeText(key, name, std::string(line.substr(eq + 1)));
    ++lines;
  }

  alt::TOptions o;
  const alt::ReadSettingsResult r = alt::ReadSettings(store, o);
  alt::ApplyStartCorrections(o);
  // At most one warning per stored line plus one more.
  check(r.warnings.size() <= lines + 1);
  // Whatever was read, the start corrections must leave every divisor positive and each scale pair
  // ordered.
  check(o.XSkala > 0 && o.YSkala > 0 && o.SF > 0);
  check(o.KS[2] > 0 && o.KS[5] > 0 && o.KS[0] > o.KS[1] && o.KS[3] > o.KS[4]);
  check(o.Phoehe >= 50 && o.Phoehe <= 10000 && o.Pbreite >= 50 && o.Pbreite <= 10000);
  check(o.FRP >= 0 && o.FRP <= 14 && o.HMode >= 0 && o.HMode <= 3 && o.personal.MaxHF >= 100);
  check(o.PrintSettings[2] > 0 && o.PrintSettings[3] > 0);

  // Each setting's stored text must load into fresh options and give the same text back, so
  // written settings read back unchanged.
  for (const alt::Setting& s : alt::SettingsTable()) {
    const std::string stored = s.stored(o);
    alt::TOptions again;
    check(s.load(again, stored));
    check(s.stored(again) == stored);
  }

  (void)alt::parseCommandLine({std::string(reinterpret_cast<const char*>(data), size)});
  return 0;
}
