/*
 * Finds user folders through QStandardPaths and the user's name through the password database.
 */
#include "platform/special_folders.h"

#include <QStandardPaths>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace alt {

std::filesystem::path SpecialFolder(SpecialFolderKind kind) {
  QStandardPaths::StandardLocation loc = QStandardPaths::GenericDataLocation;
  if (kind == SpecialFolderKind::Personal) loc = QStandardPaths::DocumentsLocation;
  if (kind == SpecialFolderKind::Pictures) loc = QStandardPaths::PicturesLocation;
  QString path = QStandardPaths::writableLocation(loc);
  // A location Qt cannot determine falls back to the home folder.
  if (path.isEmpty()) path = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
  return std::filesystem::path(path.toStdString());
}

std::string osUserName() {
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  if (const char* user = std::getenv("USER"); user && *user) return user;
  // The environment's USER and then the fixed "User" cover a missing or empty account name.
  return "User";
}

}  // namespace alt
