/*
 * Picks the points of the zoom window and writes them as a one-sheet workbook. SpreadsheetRange
 * finds the first and last point by elapsed time or by distance. WriteSpreadsheet writes a head
 * row from kHeads, then one row per point, feeding each point's clock text to one RidingTimeColumn
 * in point order, so rows must go from first to last. The workbook goes to a ".part" file beside
 * the target and is renamed only after it is written completely.
 */
#include "export/spreadsheet_export.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "export/export_columns.h"
#include "export/xlsx_package.h"
#include "model/time_arithmetic.h"
#include "platform/cp1252.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr std::array<const char*, 10> kHeads{"Fahrzeit:", "Uhrzeit:",    "Strecke:", "Höhe:",    "Geschw.:",
                                             "Puls:",     "Temperatur:", "Prozent:", "Cadence:", "Watt"};

// The first point from `from` whose key reaches `target`; `last` when none does.
template <class Key>
int firstReaching(int from, int last, double target, Key key) {
  // The scan starts at `from`; it returns `last` when no point reaches the target, including when
  // `from` is beyond `last`.
  for (int i = from; i <= last; ++i)
    if (key(i) >= target) return i;
  return last;
}

void writeRow(SheetXml& sheet, const TProfile& p, int i, RidingTimeColumn& riding) {
  const TDKPType& s = p.series;
  sheet.beginRow();
  sheet.text(riding.Next(s.TimeText[i]));
  sheet.text(cp1252ToUtf8(s.TimeText[i]));
  sheet.number(s.Distance[i]);
  sheet.number(s.Altitude[i]);
  sheet.number(s.Speed[i]);
  sheet.number(s.Pulse[i]);
  sheet.number(s.Temperature[i]);
  sheet.text(formatFixed(GradientAt(s, i), 1));
  sheet.number(s.Cadence[i]);
  sheet.number(s.Power[i]);
}

}  // namespace

long long ElapsedSecondsAt(const TProfile& p, int index) {
  const TDKPType& s = p.series;
  // The header's start time is used first; when it cannot be read, the first point's clock time
  // serves instead, so point 0 is at elapsed 0.
  const int start = ClockToSeconds(p.header.StartTime).value_or(s.DaySeconds[0]);
  // A first point whose clock is earlier than the start is counted as after midnight: a start at
  // 23:50 and a first point at 00:05 give 86400 + 300 - 85800 = 900 seconds.
  long long day = s.DaySeconds[0] < start ? kSecondsPerDay : 0;
  for (int i = 1; i <= index; ++i)
    if (s.DaySeconds[i] < s.DaySeconds[i - 1]) day += kSecondsPerDay;
  return day + s.DaySeconds[index] - start;
}

PointRange SpreadsheetRange(const TProfile& p, const ZoomWindow& z) {
  const int last = std::clamp(p.LastIndex, 0, kProfileSlots - 1);
  const TDKPType& s = p.series;
  PointRange r;
  if (z.timeAxis) {
    std::vector<long long> elapsed(static_cast<std::size_t>(last) + 1);
    for (int i = 0; i <= last; ++i)
      elapsed[static_cast<std::size_t>(i)] = i == 0 ? ElapsedSecondsAt(p, 0)
                                                    : elapsed[static_cast<std::size_t>(i) - 1] + s.DaySeconds[i] -
                                                          s.DaySeconds[i - 1] +
                                                          (s.DaySeconds[i] < s.DaySeconds[i - 1] ? kSecondsPerDay : 0);
    const auto key = [&](int i) { return static_cast<double>(elapsed[static_cast<std::size_t>(i)]); };
    r.first = firstReaching(0, last, z.startSeconds, key);
    // When the window ends exactly at the last elapsed time, the last point is taken without
    // searching; otherwise the search starts at the first point already found.
    r.last = z.endSeconds != elapsed.back() ? firstReaching(r.first, last, z.endSeconds, key) : last;
  } else {
    const auto key = [&](int i) { return s.Distance[i]; };
    r.first = firstReaching(0, last, z.startKm, key);
    r.last = z.endKm != p.header.TotalDistance ? firstReaching(r.first, last, z.endKm, key) : last;
  }
  return r;
}

SpreadsheetResult WriteSpreadsheet(const TProfile& p, const PointRange& range, const std::filesystem::path& file,
                                   const std::function<bool(int, int)>& progress) {
  SpreadsheetResult result;
  SheetXml sheet;
  sheet.beginRow();
  for (const char* head : kHeads) sheet.text(head);
  const int first = std::clamp(range.first, 0, kProfileSlots - 1);
  const int last = std::clamp(range.last, first, kProfileSlots - 1);
  // Riding time counts from the header's start time for a range that begins at point 0, and
  // otherwise from the first exported point's clock time.
  RidingTimeColumn riding(first == 0 ? ClockToSeconds(p.header.StartTime).value_or(0) : p.series.DaySeconds[first]);
  const int rows = last - first + 1;
  for (int i = first; i <= last; ++i) {
    writeRow(sheet, p, i, riding);
    ++result.rows;
    // Progress is asked after each row; a false answer marks the result as stopped, but the rows
    // so far are still packed and written.
    if (progress && !progress(result.rows, rows)) {
      result.stopped = true;
      break;
    }
  }
  std::filesystem::path temp = file;
  temp += ".part";
  std::error_code ec;
  // On failure, WriteXlsxPackage leaves its message in result.error and the partial file is
  // removed, so an existing target is left as it was.
  if (!WriteXlsxPackage(temp, "Tour", sheet.finish(), result.error)) {
    std::filesystem::remove(temp, ec);
    return result;
  }
  // "Tour.xlsx.part" replaces "Tour.xlsx" only here; if the rename fails, the part file is
  // deleted.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    result.error = "Die Datei kann nicht ersetzt werden: " + file.string();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace alt
