#pragma once
// The spreadsheet export: the points of the zoom window as an .xlsx workbook of ten columns,
// then opened with the desktop's program for it.
//
//   A Fahrzeit:  B Uhrzeit:  C Strecke:  D Höhe:  E Geschw.:  F Puls:  G Temperatur:
//   H Prozent: (text "0,0")  I Cadence:  J Watt
#include <filesystem>
#include <functional>
#include <string>

#include "chart/chart_view_state.h"
#include "model/profile_records.h"

namespace alt {

struct PointRange {
  int first = 0, last = 0;
};

// The points of the zoom window: from the first at or beyond its start to the first at or beyond
// its end, or to the last point when the window ends where the tour ends. On a time axis the
// window is in seconds since the start, and the points are found by their elapsed time; both
// searches stop at LastIndex.
PointRange SpreadsheetRange(const TProfile& profile, const ZoomWindow& zoom);

// Seconds since the start of each point's clock time, a day more for each midnight passed.
long long ElapsedSecondsAt(const TProfile& profile, int index);

struct SpreadsheetResult {
  bool ok = false;
  bool stopped = false;  // the person stopped it; the rows so far are in the file
  int rows = 0;          // point rows written
  std::string error;
};

// Writes `file` (beside it first, then renamed). `progress` hears each row's number and returns
// false to stop.
SpreadsheetResult WriteSpreadsheet(const TProfile& profile, const PointRange& range, const std::filesystem::path& file,
                                   const std::function<bool(int row, int rows)>& progress = {});

inline constexpr char kSpreadsheetOpenFailedText[] = "Microsoft Excel konnte nicht geöffnet werden!";

}  // namespace alt
