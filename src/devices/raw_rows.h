#pragma once
// The rows of both raw-data windows: one per tour, with the values the columns show and sort by.
// The row number is given once, in the order by date and start time, and stays with its row.
#include <string>
#include <vector>

namespace alt {

class TVelmoDirekt;

inline constexpr int kNoPicture = -1;

struct RawRow {
  int picture = kNoPicture;  // small picture of the tour class
  int number = 0;            // 1.. in the order by date and start time
  std::string date;          // "DD.MM.YYYY"
  std::string time;          // "HH:MM"
  std::string duration;      // "hh:mm:ss"
  std::string distance;      // km, two decimals
  std::string altitude;      // start altitude, m
  std::string interval;      // sample period, s (ZEL only)
  int headerPosition = 0, endPosition = 0;  // ZEL: the tour in the dump
  int running = 0;           // XT: the tour's place in the list (1..)
  std::string fileName;      // XT: the tour's file in the archive
};

enum class RawColumn { Mode, Date, Time, Duration, Distance, Altitude, Interval };

// The picture of tour class 0..4.
int PictureOfTourClass(int tourClass);
// The tour class of a ZEL4 or XT414M tour kind code.
int Zel4TourClass(const std::string& kindCode);

// The rows of tour lines 1.. of a ZEL tour list; lines that do not read are left out. Classes 3
// and 4 take their tour class from `decoder`.
std::vector<RawRow> ZelRows(const std::vector<std::string>& tourList, int deviceClass, const TVelmoDirekt* decoder);
// The rows of an XT tour list text (TAB-separated fields, one tour a line).
std::vector<RawRow> XtRows(const std::string& listText);

// Sorts by date and start time and numbers the rows in that order.
void NumberRows(std::vector<RawRow>& rows);
// Sorts by `column`, `direction` +1 ascending, -1 descending; equal rows keep their order.
void SortRows(std::vector<RawRow>& rows, RawColumn column, int direction);

// "Rec-Zeit" as seconds from characters 1-2, 4-5 and 7-8; 0 when they do not read.
int DurationSeconds(const std::string& duration);

}  // namespace alt
