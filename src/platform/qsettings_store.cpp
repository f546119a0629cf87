/*
 * Implements ConfigStore on QSettings, using either the platform's native per-user store or a
 * given INI file. Each access first resolves the name against the names already stored under the
 * key, ignoring case. It then builds a "key/name" path, so reads, writes and removals reach an
 * existing entry whatever its spelling.
 */
#include "platform/qsettings_store.h"

#include <QStringList>

namespace alt {

std::string subKeyName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c == '/' || c == '\\') c = '_';
  }
  return out;
}

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString path(std::string_view key, const QString& name) {
  // Top-level values live in the INI file's [General] section, which QSettings addresses
  // without a group.
  return key.empty() ? name : q(key) + "/" + name;
}

}  // namespace

QSettingsStore::QSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Lunavix", "Altimara")) {}

QSettingsStore::QSettingsStore(const std::string& file)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(file), QSettings::IniFormat)) {}

// Returns the stored spelling, so writing "printing" updates an existing "Printing" rather than
// adding a second entry. With no match, the name is used as given.
QString QSettingsStore::storedKey(std::string_view key, std::string_view name) const {
  const QString wanted = q(name);
  if (!key.empty()) settings_->beginGroup(q(key));
  const QStringList keys = settings_->childKeys();
  // Each beginGroup must be closed, because path() builds full paths that assume no group is open.
  if (!key.empty()) settings_->endGroup();
  for (const QString& k : keys) {
    if (k.compare(wanted, Qt::CaseInsensitive) == 0) return k;
  }
  return wanted;
}

std::optional<std::string> QSettingsStore::read(std::string_view key, std::string_view name) const {
  const QString full = path(key, storedKey(key, name));
  if (!settings_->contains(full)) return std::nullopt;
  const QVariant v = settings_->value(full);
  // An unquoted "a,b" in a hand-edited INI file comes back as a list: join it again.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(",").toStdString();
  // A value that is neither a list nor convertible to text reads as absent.
  if (!v.canConvert<QString>()) return std::nullopt;
  return v.toString().toStdString();
}

void QSettingsStore::writeText(std::string_view key, std::string_view name, const std::string& value) {
  settings_->setValue(path(key, storedKey(key, name)), QString::fromStdString(value));
}

void QSettingsStore::writeInt(std::string_view key, std::string_view name, int value) {
  settings_->setValue(path(key, storedKey(key, name)), value);
}

void QSettingsStore::remove(std::string_view key, std::string_view name) {
  settings_->remove(path(key, storedKey(key, name)));
}

std::vector<std::string> QSettingsStore::names(std::string_view key) const {
  if (!key.empty()) settings_->beginGroup(q(key));
  const QStringList keys = settings_->childKeys();
  if (!key.empty()) settings_->endGroup();
  std::vector<std::string> out;
  for (const QString& k : keys) out.push_back(k.toStdString());
  return out;
}

bool QSettingsStore::sync() {
  settings_->sync();
  // status() after sync tells whether the pending writes could be stored.
  return settings_->status() == QSettings::NoError;
}

// Only a parse failure counts as unreadable; an access error still leaves the store readable.
bool QSettingsStore::readable() const { return settings_->status() != QSettings::FormatError; }

std::string QSettingsStore::fileName() const { return settings_->fileName().toStdString(); }

}  // namespace alt
