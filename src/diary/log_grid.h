#pragma once
// The rows of the "Logview" grid: the records of one database or of all, their 16 cell texts and
// their order when a column header is clicked. Sorting works on one 64-bit key per row, so a
// click over many thousand rows costs a few passes over the rows, and rows with equal keys keep
// their file order.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "diary/tour_db_file.h"

namespace alt {

inline constexpr int kLogColumns = 16;
enum LogColumn : int {
  kColTourName = 0, kColFile, kColDatabase, kColDate, kColDuration, kColDifficulty, kColCategory,
  kColDistance, kColAltitude, kColClimb, kColDescent, kColAvgSpeed, kColMaxSpeed, kColAvgPulse,
  kColMaxPulse, kColNumber,
};

// "Tourname", "Datei", ... "lfd".
const std::array<const char*, kLogColumns>& LogColumnTitles();

struct LogRow {
  TourRecord record;
  std::string database;  // file name of its database (UTF-8)
  int number = 0;        // record number within its database, from 1
  int Slot() const { return number + 1; }
};

// The rows of a database file in file order.
void AppendLogRows(const TourDbFile& file, const std::string& database, std::vector<LogRow>& rows);

// The text of a cell as the grid shows it (UTF-8).
std::string LogCellText(const LogRow& row, int column);

// The order of the rows for a click on `column`: a permutation of 0..n−1. Columns 0–2 without
// regard to case, 3 by date, 4 by duration, the others as numbers; equal keys keep their order.
std::vector<int> SortLogRows(const std::vector<LogRow>& rows, int column, bool descending);

// The setting "Logview-Sortierung" (`LView`: by date, by tour name, unsorted) as the initial
// column: the date, the tour name or "lfd".
int InitialLogColumn(const std::array<int, 3>& LView);

// The grid as a tab-separated text ("Liste Sichern"): the header line, then one line per row.
std::string LogListText(const std::vector<LogRow>& rows, const std::vector<int>& order);

}  // namespace alt
