/*
 * Opens a path through the desktop, or starts it as a program when arguments are given.
 */
#include "diary/ui/open_with_shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace alt {

bool OpenWithShell(const std::filesystem::path& path, const std::string& parameters) {
  const QString file = QString::fromStdString(path.string());
  if (parameters.empty()) return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
  // Arguments are split at spaces with empty parts dropped, so "-a  -b" gives {"-a", "-b"}.
  return QProcess::startDetached(file, QString::fromStdString(parameters).split(' ', Qt::SkipEmptyParts));
}

}  // namespace alt
