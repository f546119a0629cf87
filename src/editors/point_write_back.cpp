/*
 * Copies each table row's texts into the profile's point arrays. The series and the import buffer
 * get the same values, except that surface, symbol and day seconds go only to the series. Cells
 * that are empty or hold no number become 0, through the two local helpers and CellCode. After the
 * loop the last index, maximum speed and total distance are set in the header, and only then does
 * RecomputeTourTotals run, so the totals are built from the new points.
 */
#include "editors/point_write_back.h"

#include <algorithm>
#include <cmath>

#include "model/tour_totals.h"
#include "platform/cp1252.h"

namespace alt {
namespace {

// A whole-number altitude held to the 32-bit field, so "5000000000" becomes INT32_MAX rather than
// wrapping; a fractional or empty cell gives 0.
std::int32_t Altitude(const std::string& text) {
  const long long v = CellWhole(text).value_or(0);
  return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// Rounded and then held to 0..65535: "72.6" gives 73 and "-5" gives 0.
std::uint16_t Pulse(const std::string& text) {
  const double v = CellNumber(text).value_or(0);
  return static_cast<std::uint16_t>(std::clamp(std::round(v), 0.0, 65535.0));
}

}  // namespace

void WriteBack(const PointTable& table, TProfile& p, TOptions& o) {
  TDKPType& s = p.series;
  THRMType& in = p.import;
  // Rows past kProfileSlots are not written.
  const int n = std::min(table.rowCount(), kProfileSlots);
  // After the speed filter the maximum starts from 0 and can fall. Otherwise it can only rise from
  // the stored value: with 58.3 stored and a highest row of 45, it stays 58.3 without the filter
  // and becomes 45 after it.
  double maxSpeed = table.speedFiltered() ? 0 : p.header.MaxSpeed;
  for (int i = 0; i < n; ++i) {
    const PointRow& row = table.row(i);
    s.Distance[i] = in.Distance[i] = CellNumber(row.km).value_or(0);
    s.Speed[i] = in.Speed[i] = CellNumber(row.speed).value_or(0);
    s.Altitude[i] = in.Altitude[i] = Altitude(row.altitude);
    s.Pulse[i] = in.Pulse[i] = Pulse(row.pulse);
    s.Surface[i] = static_cast<std::uint16_t>(CellCode(row.surface, kSurfaceCodes));
    s.Symbol[i] = static_cast<std::uint16_t>(CellCode(row.symbol, kSymbolCodes));
    s.PointLabel[i] = in.PointLabel[i] = utf8ToCp1252(row.comment);
    s.TimeText[i] = in.TimeText[i] = row.time;
    s.DaySeconds[i] = row.daySeconds;
    s.Temperature[i] = in.Temperature[i] = row.temperature;
    s.Cadence[i] = in.Cadence[i] = row.cadence;
    maxSpeed = std::max(maxSpeed, s.Speed[i]);
  }
  p.LastIndex = n - 1;
  // The import line count follows the new row count only for SourceCode values above 4.
  if (o.SourceCode > 4) p.header.ImportLineCount = n;
  p.header.MaxSpeed = maxSpeed;
  // Last distance minus first: rows running from 2.5 to 42.5 km give 40.
  p.header.TotalDistance = s.Distance[n - 1] - s.Distance[0];
  RecomputeTourTotals(p, o);
  o.Changed = true;
  // Loaded is only ever set here, never cleared; with 3 points or fewer it keeps its earlier
  // value.
  if (n > 3) o.Loaded = true;
}

}  // namespace alt
