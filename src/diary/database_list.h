#pragma once
// The database list file ("Velmodata.idx" for the master user, <user> + ".idx" for the others):
// one database file name per line, Windows-1252, CR LF behind every line, in creation order.
// Reading accepts CR LF, LF or CR and skips empty lines. Every change rewrites the whole list in
// one step.
#include <filesystem>
#include <string>
#include <vector>

namespace alt {

struct DatabaseList {
  std::vector<std::string> names;    // usable names (UTF-8), in list order
  std::vector<std::string> skipped;  // lines that are no plain file name, as UTF-8
};

// The list; empty when the file does not exist or cannot be read.
DatabaseList ReadDatabaseList(const std::filesystem::path& listFile);
// The bytes of a list file, for readers of bytes already in memory.
DatabaseList ParseDatabaseList(std::string_view bytes);

// Appends `name` unless the list holds it already (exact case); creates the file when needed.
bool AddDatabaseName(const std::filesystem::path& listFile, const std::string& name, std::string* error = nullptr);
// Removes every line equal to `name`; the file is deleted when no line is left.
bool RemoveDatabaseName(const std::filesystem::path& listFile, const std::string& name,
                        std::string* error = nullptr);

// The text of a list of names as the file holds it.
std::string DatabaseListText(const std::vector<std::string>& lines);

}  // namespace alt
