#pragma once
// ConfigStore over QSettings: on Windows the registry key of the current user, on Linux the INI
// file "$XDG_CONFIG_HOME/Lunavix/Altimara.conf". Tests open an INI file of their own.
#include <QSettings>
#include <memory>

#include "platform/config_store.h"

namespace alt {

class QSettingsStore : public ConfigStore {
 public:
  // The program's own store ("Lunavix", "Altimara").
  QSettingsStore();
  // An INI file at `path` (tests, portable setups).
  explicit QSettingsStore(const std::string& path);

  std::optional<std::string> read(std::string_view key, std::string_view name) const override;
  void writeText(std::string_view key, std::string_view name, const std::string& value) override;
  void writeInt(std::string_view key, std::string_view name, int value) override;
  void remove(std::string_view key, std::string_view name) override;
  std::vector<std::string> names(std::string_view key) const override;
  bool sync() override;
  bool readable() const override;

  std::string fileName() const;

 private:
  // The stored spelling of `name` under `key`, found without regard to case.
  QString storedKey(std::string_view key, std::string_view name) const;

  std::unique_ptr<QSettings> settings_;
};

}  // namespace alt
