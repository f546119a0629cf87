/*
 * Registers the .alp file type for the current user on freedesktop desktops. It writes a
 * shared-mime-info package and a desktop entry under the data home, then runs update-mime-database
 * and xdg-mime through a ToolRunner. The chain stops at the first failing step, which is reported
 * once through the prompter's balloon when errors are to be shown. processToolRunner supplies a
 * runner that starts the tools with QProcess.
 */
#include "shell/file_association.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/atomic_file.h"

namespace alt {
namespace {

// Limits for a tool process: it must start within 5 s and finish within 30 s.
constexpr int kStartMs = 5000;
constexpr int kFinishMs = 30000;
constexpr std::string_view kFailed = "Die Dateiverknüpfung (ALP-Dateien) kann nicht eingerichtet werden: ";

// Characters that oblige a desktop entry's Exec line to quote the argument (freedesktop.org rules).
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// Returns false in every case, so callers can return its result directly.
bool fail(bool showErrors, Prompter& prompter, const std::string& why) {
  if (showErrors) prompter.balloon(std::string(kFailed) + why);
  return false;
}

bool writeFile(const std::filesystem::path& file, const std::string& bytes, std::string& why) {
  std::error_code ec;
  // Parent folders such as mime/packages need not exist yet in a fresh home.
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    why = file.parent_path().string() + " (" + ec.message() + ")";
    return false;
  }
  return writeFileAtomic(file, bytes, &why);
}

// One argument of an Exec line, quoted and escaped as desktops parse it,
// then escaped once more because the whole line is a string value of the file.
std::optional<std::string> execArgument(const std::string& arg) {
  for (unsigned char c : arg) {
    // A control character cannot be carried in an Exec line, so such a program path yields no
    // entry.
    if (c < 0x20 || c == 0x7F) return std::nullopt;
  }
  std::string quoted;
  const bool quote = arg.empty() || arg.find_first_of(kReserved) != std::string::npos;
  for (char c : arg) {
    // A literal % is doubled because % starts a field code such as %f.
    if (c == '%') quoted += '%';
    // Inside double quotes only these four characters take a backslash.
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) quoted += '\\';
    quoted += c;
  }
  if (quote) quoted = '"' + quoted + '"';
  std::string escaped;
  for (char c : quoted) {
    // Second pass for the string-value level, doubling each backslash. For example, /a b/x$
    // becomes "/a b/x\$" after quoting and "/a b/x\\$" in the file.
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

bool runTool(const ToolRunner& run, const std::string& tool, const std::vector<std::string>& args,
             std::string& why) {
  // Without a runner the tool steps are skipped and count as done.
  if (!run) return true;
  // A missing tool also counts as done; only a tool that ran and failed stops the registration.
  if (run(tool, args) != ToolResult::Failed) return true;
  why = tool + " meldet einen Fehler.";
  return false;
}

}  // namespace

ToolRunner processToolRunner(std::vector<std::string> searchPaths) {
  // searchPaths is captured by value, so the runner stays usable after the caller's vector is
  // gone.
  return [searchPaths](const std::string& tool, const std::vector<std::string>& args) {
    QStringList paths;
    for (const auto& p : searchPaths) paths << QString::fromStdString(p);
    // With an empty path list findExecutable searches the system PATH.
    const QString exe = QStandardPaths::findExecutable(QString::fromStdString(tool), paths);
    if (exe.isEmpty()) return ToolResult::Missing;
    QStringList arguments;
    for (const auto& a : args) arguments << QString::fromStdString(a);
    QProcess process;
    // All three standard channels go to the null device, so a tool neither waits for input nor
    // writes into the terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(exe, arguments);
    if (!process.waitForStarted(kStartMs)) return ToolResult::Failed;
    if (!process.waitForFinished(kFinishMs)) {
      // A hung tool is killed and then awaited for up to 5 s more before the QProcess is
      // destroyed.
      process.kill();
      process.waitForFinished(kStartMs);
      return ToolResult::Failed;
    }
    const bool ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return ok ? ToolResult::Done : ToolResult::Failed;
  };
}

std::filesystem::path defaultDataHome() {
  // XDG_DATA_HOME is used only when it is an absolute path. Otherwise the result is
  // $HOME/.local/share, or /.local/share when HOME is unset or empty.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/") / ".local" / "share";
}

std::string mimePackageXml() {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "  <mime-type type=\"") +
         kProfileMimeType +
         "\">\n"
         "    <comment>Altimara Datafile</comment>\n"
         "    <glob pattern=\"*.alp\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

std::optional<std::string> desktopEntry(const std::filesystem::path& program) {
  const auto exec = execArgument(program.string());
  if (!exec) return std::nullopt;
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Altimara\n"
         "Exec=" + *exec + " %f\n"
         "MimeType=" + kProfileMimeType + ";\n"
         "Terminal=false\n"
         "Categories=Utility;\n";
}

bool RegisterFileType(bool showErrors, Prompter& prompter, const FileAssociation& where) {
  const auto desktop = desktopEntry(where.program);
  // A program path that cannot go into an Exec line fails, with the path itself as the reason.
  if (!desktop) return fail(showErrors, prompter, where.program.string());
  const auto mimeDir = where.dataHome / "mime";
  const auto appDir = where.dataHome / "applications";
  std::string why;
  // The files are written first so that update-mime-database finds the new package; xdg-mime
  // default runs last, once the desktop entry exists.
  if (!writeFile(mimeDir / "packages" / "altimara.xml", mimePackageXml(), why) ||
      !writeFile(appDir / kDesktopFileName, *desktop, why) ||
      !runTool(where.run, "update-mime-database", {mimeDir.string()}, why) ||
      !runTool(where.run, "xdg-mime", {"default", kDesktopFileName, kProfileMimeType}, why)) {
    return fail(showErrors, prompter, why);
  }
  return true;
}

}  // namespace alt
