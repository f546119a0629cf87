#pragma once
// The percent-marker editor's table: one row of texts per marker ("X-Position" km, "Y-Position"
// m, "%-Wert"), rows 0-based. Nothing reaches the profile before every cell has been checked, so
// a bad cell never leaves the markers half written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/profile_records.h"

namespace alt {

enum MarkerColumn : int { kMarkerNumber = 0, kMarkerPos = 1, kMarkerHeight = 2, kMarkerText = 3, kMarkerColumns = 4 };

struct MarkerRow {
  std::string pos, height, text;  // text in UTF-8; Windows-1252 in the profile
  bool operator==(const MarkerRow&) const = default;
};

// The first cell that cannot be written, and why.
struct MarkerCellFault {
  int row = 0;
  int column = 0;
  std::string message;
};

class MarkerTable {
 public:
  static MarkerTable FromProfile(const TProfile& profile);

  int rowCount() const { return static_cast<int>(rows_.size()); }
  const std::vector<MarkerRow>& rows() const { return rows_; }
  void setRows(std::vector<MarkerRow> rows) { rows_ = std::move(rows); }
  std::string cell(int r, int column) const;
  // Control characters become blanks: the text goes into one tab-separated line of the file.
  bool setCell(int r, int column, std::string_view text);

  // Removes a row; the numbers of the rows after it follow by themselves.
  void deleteRow(int r);
  // The spin field's value for row 1: its "Y-Position", 0 when that is no number.
  int firstHeight() const;
  // Every "Y-Position" moves by spin − row 1's; empty cells count as 0. Nothing moves when a
  // cell is no number: the fault is returned instead.
  std::optional<MarkerCellFault> shiftAll(int spin);
  // The rows from r on move so that row r gets `answer`. No answer (cancelled) only turns empty
  // cells into 0; an answer that is no number changes nothing.
  std::optional<MarkerCellFault> shiftFrom(int r, const std::optional<std::string>& answer);
  // Every cell checked: positions are decimal numbers, heights whole numbers, texts not empty
  // (the file reader ends the marker list at the first empty text).
  std::optional<MarkerCellFault> validate() const;
  // Writes the rows into slots 1..n and clears the slots after them; the table must validate.
  // False, with nothing written, when it does not.
  bool writeBack(TProfile& profile) const;

 private:
  std::optional<MarkerCellFault> heightFault(int from) const;

  std::vector<MarkerRow> rows_;
};

}  // namespace alt
