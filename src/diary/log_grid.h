#pragma once
// The "Logview" grid: the records of one database or of all, their 16 cell texts and their order
// when a column header is clicked. The grid keeps the files' bytes and decodes a record only when
// one of its cells is shown, so many thousand rows open at once; sorting works on one 64-bit key
// per row read straight from the bytes (texts on their folded bytes), and rows with equal keys
// keep their file order.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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

class LogGrid {
 public:
  // Adds the records of a database file behind the rows there are.
  void AddDatabase(const std::string& database, TourDbFile file);

  int RowCount() const { return static_cast<int>(rows_.size()); }
  TourRecord Record(int row) const { return DecodeTourRecord(RecordBytes(row)); }
  std::string_view RecordBytes(int row) const;
  const std::string& Database(int row) const { return databases_[rows_[row].file]; }
  // Record number within its database, from 1 ("lfd"); the slot is one more.
  int Number(int row) const { return rows_[row].slot - 1; }
  int Slot(int row) const { return rows_[row].slot; }

  // The text of a cell as the grid shows it (UTF-8).
  std::string CellText(int row, int column) const;

  // The order of the rows for a click on `column`: a permutation of 0..n−1. Columns 0–2 without
  // regard to case, 3 by date, 4 by duration, the others as numbers; equal keys keep their order.
  std::vector<int> Sort(int column, bool descending) const;

  // The grid as a tab-separated text ("Liste Sichern"): the header line, then one line per row.
  std::string ListText(const std::vector<int>& order) const;

 private:
  struct Row {
    std::uint32_t file;
    int slot;
  };
  std::uint64_t key(const Row& row, int column) const;
  std::string_view text(const Row& row, int column) const;
  void rankDatabases();
  std::vector<int> sortTexts(int column, bool descending) const;

  std::vector<TourDbFile> files_;
  std::vector<std::string> databases_;
  std::vector<std::uint32_t> databaseRank_;  // place of each database's name in name order
  std::vector<Row> rows_;
};

// The setting "Logview-Sortierung" (`LView`: by date, by tour name, unsorted) as the initial
// column: the date, the tour name or "lfd".
int InitialLogColumn(const std::array<int, 3>& LView);

}  // namespace alt
