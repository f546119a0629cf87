#pragma once
// Tables of the analysis pages as text: for the clipboard ("&Kopieren", "CopyTable") and for the
// split list that "Liste Sichern" writes.
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/split_table.h"
#include "model/options.h"

namespace alt {

using TextTable = std::vector<std::vector<std::string>>;

// The title, an empty line, then the rows: cells separated by tabs, rows ended by CR LF.
std::string CopyTableText(const std::string& title, const TextTable& rows);

// The split table with its header row, as the page shows it.
TextTable SplitTableRows(const SplitTable& table);

// The split list file: the header row and the rows, cells separated by tabs, lines ended by
// CR LF, in Windows-1252 like every text file of the program.
std::string SplitListText(const SplitTable& table);

// Where "Liste Sichern" writes: the "Exporte" folder of the user's personal folder, named like the
// profile file with ".txt". Empty when there is no profile file name or it is no plain file name.
std::filesystem::path SplitListPath(const TOptions& options);

// Writes the list (creating the "Exporte" folder); false with `error` set when it failed.
bool SaveSplitList(const SplitTable& table, const TOptions& options, std::filesystem::path& written,
                   std::string& error);

}  // namespace alt
