#pragma once
// The coordinate editor's table: one row of texts per point, as the person sees and types them.
// Everything the editor does to the points happens here, on texts, so that a half-typed cell
// never reaches the profile; only WriteBack turns the texts into the profile's numbers.
//
// Rows are 0-based here; the window shows row r as point number r + 1. The table never holds
// more rows than the profile has slots, and never fewer than one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/profile_records.h"

namespace alt {

enum PointColumn : int {
  kColPoint = 0,     // "Punkt"
  kColGradient = 1,  // "%"
  kColPulse = 2,     // "P/Min"
  kColSpeed = 3,     // "km/h"
  kColKm = 4,        // "km"
  kColAltitude = 5,  // "Höhe"
  kColSurface = 6,   // "Bel"
  kColSymbol = 7,    // "Img"
  kColComment = 8,   // "Kommentar"
  kPointColumns = 9,
};

inline constexpr int kSurfaceCodes = 4;   // surfaces 1..4; 0 = no change
inline constexpr int kSymbolCodes = 42;   // symbols 1..42; 0 = none

struct PointRow {
  std::string pulse, speed, km, altitude;
  std::string surface = "-", symbol = "-";
  std::string comment;  // UTF-8 in the table, Windows-1252 in the profile
  // Channels the table does not show; they travel with their row so that inserting or deleting
  // a row keeps time, temperature and cadence with the point they belong to.
  std::string time;
  std::int32_t daySeconds = 0;
  double temperature = 0;
  std::uint16_t cadence = 0;
  bool operator==(const PointRow&) const = default;
};

enum class KmCalibration { Done, NotANumber, BelowPrevious };

struct EndAdjustment {
  bool tooLarge = false;  // no step width fits the difference
  bool unchanged = false; // the target is the last altitude already
  int passes = 0;
  bool reached = false;
};

struct SpeedFilterResult {
  bool done = false;      // false: the threshold was no number
  int replaced = 0;
  double maxSpeed = 0;    // highest speed left in the table
};

enum class CommentFunction { ClockTime, RidingTime, PrependAltitude, PrependAltitudeDropTime, ToggleHidden };

class PointTable {
 public:
  // The rows of points 0..LastIndex; an empty profile gives one row at 0 km and 0 m.
  static PointTable FromProfile(const TProfile& profile, bool empty);

  int rowCount() const { return static_cast<int>(rows_.size()); }
  const PointRow& row(int r) const { return rows_[r]; }
  const std::vector<PointRow>& rows() const { return rows_; }
  void setRows(std::vector<PointRow> rows) { rows_ = std::move(rows); }
  // Undo and redo: `remove` rows from `first` give way to `insert`.
  void replaceRows(int first, size_t remove, const std::vector<PointRow>& insert);

  // The shown text of a cell, including the point number and the gradient.
  std::string cell(int r, int column) const;
  // Puts typed or pasted text into an editable cell; control characters of a comment become
  // blanks, since the profile file is tab-separated. False for the two computed columns.
  bool setCell(int r, int column, std::string_view text);
  // The gradient from the previous point in %, none when a cell holds no number.
  std::optional<double> gradient(int r) const;

  // What Tab or Enter does to a row: the first row starts at 0 km, a distance below the previous
  // one is lifted, empty altitude, pulse and speed cells inherit the previous row's.
  void commitRow(int r);
  // False when the table is full.
  bool insertRow(int r);
  bool appendRow();
  // Later distances shrink by the removed step. The only row is emptied instead of removed.
  void deleteRow(int r);

  // Every altitude from row r on moves so that row r gets `answer`; false when it is no whole number.
  bool calibrateAltitude(int r, std::string_view answer);
  // Zero altitudes after a row above 60 m take that row's altitude; returns how many.
  int filterZeroAltitudes();
  EndAdjustment adjustEndAltitude(int r, int target);
  // Every distance from row r on moves so that row r gets `answer` km.
  KmCalibration calibrateKm(int r, std::string_view answer);
  SpeedFilterResult filterSpeed(std::string_view threshold);
  void applyComment(CommentFunction function, int r);
  // The altitude-and-time form for every non-empty comment; returns how many changed.
  int convertAllComments();

  // Searches start after row `from` and wrap to the first row; none when no row qualifies.
  std::optional<int> findAltitudeAtLeast(int from, long long altitude) const;
  std::optional<int> findPulseAtLeast(int from, long long pulse) const;
  std::optional<int> findSpeedAtLeast(int from, double speed) const;
  // The first row after `from` whose altitude differs from the previous row's by more than
  // `threshold` metres (no wrap).
  std::optional<int> findAltitudeJump(int from, int threshold) const;
  // The next (`step` +1) or previous (−1) row with a comment longer than 2 characters; with
  // `hiddenOnly` only comments beginning with ";".
  std::optional<int> findComment(int from, int step, bool hiddenOnly) const;
  double highestSpeed() const;

  // Set when distances moved, rows came or went, or a bulk function ran: the totals that
  // follow from altitudes and distances are recomputed on write-back.
  bool reshaped() const { return reshaped_; }
  // Set after the speed filter: `MaxSpeed` is then taken from the table, not only raised.
  bool speedFiltered() const { return speedFiltered_; }
  void setFlags(bool reshaped, bool speedFiltered) {
    reshaped_ = reshaped;
    speedFiltered_ = speedFiltered;
  }

 private:
  PointRow blankRowNear(int r) const;

  std::vector<PointRow> rows_;
  bool reshaped_ = false;
  bool speedFiltered_ = false;
};

// "Liste sichern": the header and every row, "Bel" and "Img" left out, fields separated by TAB,
// lines ended by CR LF, a leading ";" of a comment dropped; Windows-1252.
std::string PointListText(const PointTable& table);

// A cell as a number, the way the take-over reads it: none when empty or no number.
std::optional<double> CellNumber(std::string_view text);
std::optional<long long> CellWhole(std::string_view text);
// "Bel" and "Img": the leading digits when the first character is 1..9 and the value lies in
// 1..limit, else 0.
int CellCode(std::string_view text, int limit);

}  // namespace alt
