/*
 * Reads, writes and edits the database list file. ReadDatabaseList and ParseDatabaseList split the
 * bytes into non-empty lines, convert each line to UTF-8 and put it under names or skipped by
 * isSafeFileName. AddDatabaseName and RemoveDatabaseName read every non-empty line through
 * allLines, skipped ones included. They change that vector and hand it to writeLines, which
 * rewrites the whole file atomically or deletes it once no line is left. A file that exists but
 * cannot be read is never written over.
 */
#include "diary/database_list.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "model/read_list.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/safe_name.h"

namespace alt {
namespace fs = std::filesystem;
namespace {

// A list of database names stays small; anything far beyond is not one.
constexpr std::size_t kListFileLimit = std::size_t(4) << 20;

// Every non-empty line as UTF-8, the unusable ones included, so a rewrite keeps them. A missing
// file has no lines; one that exists and cannot be read gives nullopt and is never written over.
std::optional<std::vector<std::string>> allLines(const fs::path& listFile, std::string* error) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(listFile, ec))) return std::vector<std::string>{};
  std::string bytes;
  // A path that exists but is no regular file, such as a directory, fails here rather than reading
  // as an empty list.
  if (!fs::is_regular_file(listFile, ec) || !readWholeFile(listFile, bytes, kListFileLimit)) {
    if (error) *error = "Datei " + listFile.string() + " kann nicht geöffnet werden";
    return std::nullopt;
  }
  std::vector<std::string> lines;
  for (const std::string& line : SplitLines(bytes)) {
    if (!line.empty()) lines.push_back(cp1252ToUtf8(line));
  }
  return lines;
}

bool writeLines(const fs::path& listFile, const std::vector<std::string>& lines, std::string* error) {
  // An empty list deletes the file rather than leaving zero bytes; removing a file that is already
  // gone sets no error and succeeds.
  if (lines.empty()) {
    std::error_code ec;
    fs::remove(listFile, ec);
    if (ec && error) *error = "Datei " + listFile.string() + " kann nicht gelöscht werden";
    return !ec;
  }
  return writeFileAtomic(listFile, DatabaseListText(lines), error);
}

}  // namespace

DatabaseList ParseDatabaseList(std::string_view bytes) {
  DatabaseList list;
  for (const std::string& line : SplitLines(bytes)) {
    if (line.empty()) continue;
    std::string name = cp1252ToUtf8(line);
    (isSafeFileName(name) ? list.names : list.skipped).push_back(std::move(name));
  }
  return list;
}

DatabaseList ReadDatabaseList(const fs::path& listFile) {
  std::string bytes;
  std::error_code ec;
  if (!fs::is_regular_file(listFile, ec) || !readWholeFile(listFile, bytes, kListFileLimit)) return {};
  return ParseDatabaseList(bytes);
}

std::string DatabaseListText(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last one included, ends in CR LF: {"a", "b"} gives "a\r\nb\r\n".
  for (const std::string& line : lines) text += utf8ToCp1252(line) + "\r\n";
  return text;
}

bool AddDatabaseName(const fs::path& listFile, const std::string& name, std::string* error) {
  auto read = allLines(listFile, error);
  if (!read) return false;
  std::vector<std::string>& lines = *read;
  // The match is byte-exact on UTF-8, so "Tour" and "tour" are separate entries; a name already
  // present succeeds without any write.
  if (std::find(lines.begin(), lines.end(), name) != lines.end()) return true;
  lines.push_back(name);
  return writeLines(listFile, lines, error);
}

bool RemoveDatabaseName(const fs::path& listFile, const std::string& name, std::string* error) {
  auto read = allLines(listFile, error);
  if (!read) return false;
  std::vector<std::string>& lines = *read;
  const auto removed = std::erase(lines, name);
  // Nothing removed means success without a write, so a missing file is not created.
  if (removed == 0) return true;
  return writeLines(listFile, lines, error);
}

}  // namespace alt
