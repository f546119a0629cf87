#pragma once
// One point line of a profile file into a slot of a series. The main reader, the overlay reader
// and the concatenation read the same lines into different series (TDKPType, TDKP2Type), which
// share the names of these channels.
#include <string_view>

#include "model/profile_fields.h"

namespace alt {

struct PointLayout {
  int fieldCount = 10;             // 10 from version 10 on, 9 before; 7 in the overlay's old layout
  bool temperatureAndTime = true;  // fields 6 and 7; the label then is field 8, else field 6
  bool cadence = true;             // field 9
};

// The point line in the writer's own forms, in one pass; false for anything else.
template <class Series>
bool ReadPlainPointLine(std::string_view line, const PointLayout& layout, Series& s, int i, int& clock) {
  if (line.size() >= kFieldSearchWindow || !layout.temperatureAndTime) return false;
  PlainFields f(line);
  std::string_view time, label;
  if (!f.integer(s.Pulse[i]) || !f.scaled(10, s.Speed[i]) || !f.scaled(100, s.Distance[i]) ||
      !f.integer(s.Altitude[i]) || !f.integer(s.Surface[i]) || !f.integer(s.Symbol[i]) ||
      !f.decimal(s.Temperature[i]) || !f.text(time)) {
    return false;
  }
  if (layout.fieldCount == 9) {
    label = f.rest();
  } else if (!f.text(label) || (layout.cadence && !f.integer(s.Cadence[i], true))) {
    return false;
  }
  if (const auto seconds = ParseClockField(time)) clock = *seconds;
  s.DaySeconds[i] = clock;
  s.TimeText[i].assign(time);
  s.PointLabel[i].assign(label);
  return true;
}

// Field index that failed, or -1 when the line was stored in slot `i`. `clock` carries the last
// valid clock time: a time text that is no clock time keeps it.
template <class Series>
int ReadPointLine(std::string_view line, const PointLayout& layout, Series& s, int i, int& clock) {
  if (ReadPlainPointLine(line, layout, s, i, clock)) return -1;
  std::string_view f[10];
  SplitFields(line, f, layout.fieldCount);
  if (!ParseIntField(f[0], s.Pulse[i])) return 0;
  if (!ParseScaledField(f[1], 10, s.Speed[i])) return 1;
  if (!ParseScaledField(f[2], 100, s.Distance[i])) return 2;
  if (!ParseIntField(f[3], s.Altitude[i])) return 3;
  if (!ParseIntField(f[4], s.Surface[i])) return 4;
  if (!ParseIntField(f[5], s.Symbol[i])) return 5;
  if (!layout.temperatureAndTime) {
    s.PointLabel[i].assign(f[6]);
    return -1;
  }
  if (!ParseDecimalField(f[6], s.Temperature[i])) return 6;
  if (const auto seconds = ParseClockField(f[7])) clock = *seconds;
  s.DaySeconds[i] = clock;
  s.TimeText[i].assign(f[7]);
  s.PointLabel[i].assign(f[8]);
  if (layout.cadence && !ParseIntField(f[9], s.Cadence[i])) return 9;
  return -1;
}

}  // namespace alt
