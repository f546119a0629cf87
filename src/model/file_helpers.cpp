/*
 * Copies and moves files through a temporary file beside the target that is renamed into place, so
 * the target is replaced only by a complete copy. Also holds tree deletion, a ZIP signature test
 * and a folder-writability probe. Failures return false, with German text written to the optional
 * error string.
 */
#include "model/file_helpers.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <system_error>

#include "platform/prompter.h"

namespace alt {
namespace fs = std::filesystem;

namespace {

struct FileCloser {
  // Lets unique_ptr close the FILE on every early return.
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Lets callers fail in one line whether or not they asked for a message.
bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

std::string cannotOpen(const fs::path& p) { return "Datei " + p.string() + " kann nicht geöffnet werden"; }
std::string cannotCreate(const fs::path& p) { return "Datei " + p.string() + " kann nicht erstellt werden"; }

// A new, exclusively created file beside `target`; its name goes to `name`.
File createTempBeside(const fs::path& target, fs::path& name) {
  // The "x" mode makes fopen fail when the name exists, so no existing file is overwritten. After
  // 100 taken names the result is null.
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target.parent_path() / ("." + target.filename().string() + "." + std::to_string(random() % 1000000) + ".tmp");
    if (File f{std::fopen(name.c_str(), "wbx")}) return f;
  }
  return nullptr;
}

bool copyBlocks(std::FILE* in, std::FILE* out) {
  std::array<char, 8192> block;
  for (;;) {
    const std::size_t n = std::fread(block.data(), 1, block.size(), in);
    // A short write is a failure. A short read ends the loop, and ferror tells end of file from a
    // read error.
    if (n > 0 && std::fwrite(block.data(), 1, n, out) != n) return false;
    if (n < block.size()) return !std::ferror(in);
  }
}

bool isReadOnly(const fs::path& p) {
  std::error_code ec;
  const fs::perms perms = fs::status(p, ec).permissions();
  // Only the owner write bit counts; a path whose status cannot be read is not read-only.
  return !ec && (perms & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

bool CopyFileTo(const fs::path& source, const fs::path& targetIn, std::string* error) {
  std::error_code ec;
  // A directory as target means a file of the source's name inside it.
  const fs::path target = fs::is_directory(targetIn, ec) ? targetIn / source.filename() : targetIn;
  if (!fs::is_regular_file(source, ec)) return fail(error, cannotOpen(source));
  // Opening the target for writing would empty the source when both are one file.
  if (fs::equivalent(source, target, ec)) return true;

  File in{std::fopen(source.c_str(), "rb")};
  if (!in) return fail(error, cannotOpen(source));
  fs::path tempName;
  File out = createTempBeside(target, tempName);
  if (!out) return fail(error, cannotCreate(target));
  const bool copied = copyBlocks(in.get(), out.get());
  // Buffered data may fail only when flushed at close, so the close result counts. release() keeps
  // the deleter from closing a second time.
  const bool closed = std::fclose(out.release()) == 0;
  if (!copied || !closed) {
    fs::remove(tempName, ec);
    // Names the source when reading failed, the target otherwise.
    return fail(error, copied ? cannotCreate(target) : cannotOpen(source));
  }
  // The target is replaced only here, by a finished copy; a failed rename removes the temporary
  // file and leaves the target untouched.
  fs::rename(tempName, target, ec);
  if (ec) {
    fs::remove(tempName, ec);
    return fail(error, cannotCreate(target));
  }
  return true;
}

bool MoveFileTo(const fs::path& source, const fs::path& targetIn, std::string* error) {
  std::error_code ec;
  const fs::path target = fs::is_directory(targetIn, ec) ? targetIn / source.filename() : targetIn;
  if (fs::equivalent(source, target, ec)) return true;
  // Renaming is tried first; if it fails and the source is writable, copying and then removing the
  // source follow. The result does not depend on the removal.
  fs::rename(source, target, ec);
  if (!ec) return true;
  if (isReadOnly(source)) return fail(error, "Cannot move file " + source.string());
  if (!CopyFileTo(source, target, error)) return false;
  fs::remove(source, ec);
  return true;
}

bool DeleteTree(const fs::path& path) {
  // An empty path or a root would mean far more than the caller can have meant.
  if (path.empty() || path == path.root_path()) return false;
  std::error_code ec;
  fs::remove_all(path, ec);
  // symlink_status makes a dangling link still count as left over.
  return !ec && !fs::exists(fs::symlink_status(path, ec));
}

bool IsZipFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<char, 4> head{};
  // A ZIP file starts with the local-file signature "PK\3\4"; files shorter than four bytes fail.
  return in.read(head.data(), head.size()) && head == std::array<char, 4>{'P', 'K', '\3', '\4'};
}

std::string NoWritePermissionText(const fs::path& folder) {
  return "Sie haben in dem Verzeichnis (" + folder.string() + ") keine Schreibrechte! " +
         "Nach Möglichkeit sollten Sie Altimara auf eine benutzerkontenbasierte Arbeitsweise umstellen." + "\r" +
         "(siehe GRUNDEINSTELLUNGEN -> ADMINISTRATION)" + "\r" + "\n" +
         "Alternativ dazu: Wählen Sie bitte entweder ein Verzeichnis für das Sie Schreibrechte " +
         "besitzen oder weisen Sie diesem Verzeichnis explizit Schreibrechte zu (Details entnehmen Sie bitte "
         "ihrer Windows Dokumentation).";
}

bool IsWritableFolder(const fs::path& folder, bool quiet, Prompter& prompter) {
  // Writability is judged by creating and removing a file of this name, and both steps must
  // succeed. `quiet` suppresses only the balloon, not the probe.
  const fs::path probe = folder / "Altimara.sig";
  bool ok = false;
  if (File f{std::fopen(probe.c_str(), "wb")}) ok = std::fclose(f.release()) == 0;
  std::error_code ec;
  if (ok) ok = fs::remove(probe, ec) && !ec;
  if (!ok && !quiet) prompter.balloon(NoWritePermissionText(folder));
  return ok;
}

}  // namespace alt
