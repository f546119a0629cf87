/*
 * Formats analysis tables as tab-separated text with CR LF line ends. CopyTableText adds a title
 * for the clipboard, and SplitTableRows and SplitListText build the split list. SaveSplitList gets
 * its path from SplitListPath, creates the folder and writes the text through writeFileAtomic.
 */
#include "analysis/table_text.h"

#include <system_error>

#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/safe_name.h"

namespace alt {
namespace {

constexpr const char* kLineEnd = "\r\n";

std::string JoinRow(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    // Tabs go only between cells, so a row has no trailing tab and an empty row gives an empty
    // line.
    if (k > 0) line += '\t';
    line += cells[k];
  }
  return line;
}

}  // namespace

std::string CopyTableText(const std::string& title, const TextTable& rows) {
  std::string text = title + kLineEnd + kLineEnd;
  for (const auto& row : rows) text += JoinRow(row) + kLineEnd;
  return text;
}

TextTable SplitTableRows(const SplitTable& table) {
  TextTable rows;
  rows.emplace_back(kSplitHeaders.begin(), kSplitHeaders.end());
  for (const SplitRow& row : table.rows) rows.emplace_back(row.cells.begin(), row.cells.end());
  return rows;
}

std::string SplitListText(const SplitTable& table) {
  std::string text;
  for (const auto& row : SplitTableRows(table)) text += JoinRow(row) + kLineEnd;
  // The whole joined text is converted at once; the headers contain non-ASCII characters such as
  // those in "Höhe" and "°C".
  return utf8ToCp1252(text);
}

std::filesystem::path SplitListPath(const TOptions& options) {
  const std::filesystem::path profile(options.FileName);
  const std::string name = profile.stem().string();
  // Both the stem and the stem with ".txt" must pass isSafeFileName. A missing personal folder
  // also gives an empty path, which SaveSplitList reports as an error.
  if (options.folders.personal.empty() || !isSafeFileName(name) || !isSafeFileName(name + ".txt")) return {};
  return options.folders.personal / "Exporte" / (name + ".txt");
}

bool SaveSplitList(const SplitTable& table, const TOptions& options, std::filesystem::path& written,
                   std::string& error) {
  written = SplitListPath(options);
  if (written.empty()) {
    error = "kein Profil- oder Benutzerverzeichnis";
    return false;
  }
  std::error_code ec;
  // The error-code overload reports a failure through `ec` instead of throwing.
  std::filesystem::create_directories(written.parent_path(), ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  return writeFileAtomic(written, SplitListText(table), &error);
}

}  // namespace alt
