#include "devices/zel_raw_panels.h"

#include <cmath>
#include <cstdio>

#include "platform/number_format.h"

namespace alt {
namespace {

// "a;b;;c" gives {"a", "b", "", "c"}. The list is padded with empty fields to at least 14, so the
// highest index read, 13 for the RDS column, always exists.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> f(1);
  for (char c : line) {
    if (c == ';') f.emplace_back();
    else f.back() += c;
  }
  f.resize(std::max<std::size_t>(f.size(), 14));
  return f;
}

std::string two(int v) {
  char t[16];
  std::snprintf(t, sizeof t, "%02d", v);
  return t;
}

// Integer text is kept whole, and decimal text is cut toward zero, so "12.7" gives 12. Unreadable
// text counts as 0.
long long wholeKm(const std::string& text) {
  if (const auto n = parseInteger(text)) return *n;
  return static_cast<long long>(parseDecimal(text).value_or(0));
}

long long integer(const std::string& text) { return parseInteger(text).value_or(0); }

// Unreadable parts count as 0; "12.5" and "3.25" add to 15.75, written with two decimals.
std::string sumDecimal(const std::string& a, const std::string& b) {
  return formatFixed(parseDecimal(a).value_or(0) + parseDecimal(b).value_or(0), 2);
}

std::string pulse(int v) { return std::to_string(v) + " P/Min"; }
std::string mm(int v) { return std::to_string(v) + " mm"; }
// {"05", "30"} gives "05:30 Min".
std::string countdown(const std::array<std::string, 2>& c) { return c[0] + ":" + c[1] + " Min"; }

}  // namespace

// Class 3 borrows its date name "ZEL4 Pro", and class 4's label "Zel5" differs in case from its
// date name "ZEL5". Unknown classes give empty text.
std::string DeviceLabel(int deviceClass, const TKopfdatenZel& kopf) {
  switch (deviceClass) {
    case 1: return "XT414M";
    case 2: return "ZEL4";
    case 3: return DeviceDateName(3, kopf);
    case 4: return "Zel5";
    default: return {};
  }
}

// The header is not used; the name depends on the class alone.
std::string DeviceDateName(int deviceClass, const TKopfdatenZel&) {
  switch (deviceClass) {
    case 1: return "XT414";
    case 2: return "ZEL4";
    case 3: return "ZEL4 Pro";
    case 4: return "ZEL5";
    default: return {};
  }
}

std::string DateWarningText(const std::string& name) {
  return "Das im " + name + " eingestellte Datum weicht von dem aktuellen \r\nSystemdatum ihres Computers ab. "
         "Gegebenenfalls sollten sie das \r\nDatum ihres " + name + " korrigieren.";
}

// Each text is read as h:m:s, with missing parts as 0, extra parts ignored and unreadable parts as
// 0. "1:30:00" plus "0:45:30" is 5400 + 2730 = 8130 s, which gives "02:15:30". A bare "90" reads
// as 90 hours, and hours above 99 print more than two digits.
std::string RideTimeSum(const std::string& a, const std::string& b) {
  long long h = 0, m = 0, s = 0;
  for (const std::string* t : {&a, &b}) {
    const std::vector<std::string> parts = [&] {
      std::vector<std::string> p(1);
      for (char c : *t) {
        if (c == ':') p.emplace_back();
        else p.back() += c;
      }
      return p;
    }();
    long long seconds = 0;
    for (std::size_t i = 0; i < 3; ++i)
      seconds = seconds * 60 + (i < parts.size() ? parseInteger(parts[i]).value_or(0) : 0);
    s += seconds;
  }
  h = s / 3600;
  m = s / 60 % 60;
  s %= 60;
  return two(static_cast<int>(h)) + ":" + two(static_cast<int>(m)) + ":" + two(static_cast<int>(s));
}

TotalsPanel TotalsOf(int deviceClass, const TKopfdatenZel& kopf, const std::string& line0) {
  TotalsPanel t;
  t.device = DeviceLabel(deviceClass, kopf);
  const std::vector<std::string> f = fieldsOf(line0);
  // Four cells from fields first..first+3: time, km, ascent and, only with `descent`, descent.
  // Otherwise the fourth cell is empty.
  auto bikeColumn = [&](int first, bool descent) {
    return std::array<std::string, 4>{f[first] + " h", f[first + 1] + " km", f[first + 2] + " m",
                                      descent ? f[first + 3] + " m" : std::string()};
  };
  switch (deviceClass) {
    case 2:
      // Class 2 shows only the sum column, taken directly from fields 1 to 4.
      t.sum = {f[1] + " h", f[2] + " km", f[3] + " m", f[4] + " m"};
      break;
    case 1:
      t.descentRow = false;
      t.bikeColumns = true;
      // Class 1 adds kilometres as whole numbers; classes 3 and 4 keep two decimals.
      t.sum = {RideTimeSum(f[1], f[6]) + " h", std::to_string(wholeKm(f[2]) + wholeKm(f[7])) + " km",
               std::to_string(integer(f[3]) + integer(f[8])) + " m", {}};
      t.bike1 = bikeColumn(1, false);
      t.bike2 = bikeColumn(6, false);
      break;
    case 3:
    case 4:
      t.bikeColumns = true;
      t.rdsColumn = deviceClass == 4;
      // The RDS values are not part of the sums.
      t.sum = {RideTimeSum(f[1], f[6]) + " h", sumDecimal(f[2], f[7]) + " km",
               std::to_string(integer(f[3]) + integer(f[8])) + " m",
               std::to_string(integer(f[4]) + integer(f[9])) + " m"};
      t.bike1 = bikeColumn(1, true);
      t.bike2 = bikeColumn(6, true);
      // Fields 10 to 13 are read only for class 4.
      if (t.rdsColumn) t.rds = bikeColumn(10, true);
      break;
    default:
      break;
  }
  return t;
}

ParameterGrid ParametersOf(int deviceClass, bool feet, const TKopfdatenZel& k) {
  // Value-initialised, so rows a class does not set stay empty pairs.
  ParameterGrid g{};
  const std::string altitude =
      std::to_string(feet ? static_cast<int>(std::lround(k.StartAltitudeRaw * 10 * 0.3048)) : k.StartAltitude) + " m";
  g[0] = {"Version:", k.DeviceCode};
  // Class 4 adds the firmware version, so 1 and 5 give " (01.05)".
  if (deviceClass == 4) g[0].second += " (" + two(k.FirmwareMajor) + "." + two(k.FirmwareMinor) + ")";
  g[1] = {"Transferdatum:", two(k.Day) + "." + two(k.Month) + "." + std::to_string(k.Year)};
  // Class 4 shows a dashed separator where the other classes show the total weight.
  g[2] = deviceClass == 4 ? std::pair<std::string, std::string>{"----------------------------", ""}
                          : std::pair<std::string, std::string>{"Gesamtgewicht:", std::to_string(k.TotalWeight) + " kg"};
  // 0 shows "f", any other value "m".
  const std::string sex = k.Sex == 0 ? "f" : "m";
  switch (deviceClass) {
    case 1:
      g[3] = {"Ausgangshöhe:", altitude};
      g[4] = {"Radumfang1:", mm(k.Wheel1)};
      g[5] = {"Radumfang2:", mm(k.Wheel2)};
      break;
    case 2:
      g[3] = {"Ausgangshöhe:", altitude};
      g[4] = {"Radumfang:", mm(k.Wheel1)};
      g[5] = {"Puls Obergrenze1:", pulse(k.HrUpper1)};
      g[6] = {"Puls Untergrenze1:", pulse(k.HrLower1)};
      g[7] = {"Puls Obergrenze2:", pulse(k.HrUpper2)};
      g[8] = {"Puls Untergrenze2:", pulse(k.HrLower2)};
      g[9] = {"CountDown1:", countdown(k.Countdown1)};
      g[10] = {"CountDown2:", countdown(k.Countdown2)};
      break;
    case 3:
      g[3] = {"Körpergewicht:", std::to_string(k.BodyWeight) + " kg"};
      g[4] = {"Kalorienverbrauch:", std::to_string(k.Calories) + " kcal"};
      g[5] = {"InZone Ruhepuls:", pulse(k.RestingHr)};
      g[6] = {"Geschlecht:", sex};
      g[7] = {"Alter:", std::to_string(k.Age)};
      g[8] = {"Fitnesslevel:", std::to_string(k.Fitness)};
      g[9] = {"Ausgangshöhe:", altitude};
      g[10] = {"Radumfang1:", mm(k.Wheel1)};
      g[11] = {"Radumfang2:", mm(k.Wheel2)};
      g[12] = {"Puls Obergrenze1:", pulse(k.HrUpper1)};
      g[13] = {"Puls Untergrenze1:", pulse(k.HrLower1)};
      g[14] = {"Puls Obergrenze2:", pulse(k.HrUpper2)};
      g[15] = {"Puls Untergrenze2:", pulse(k.HrLower2)};
      g[16] = {"CountDown1:", countdown(k.Countdown1)};
      g[17] = {"CountDown2:", countdown(k.Countdown2)};
      break;
    case 4:
      g[3] = {"Körpergewicht:", std::to_string(k.BodyWeight) + " kg"};
      g[4] = {"Kalorienverbrauch:", std::to_string(k.Calories) + " kcal"};
      g[5] = {"Geschlecht:", sex};
      g[6] = {"Alter:", std::to_string(k.Age)};
      g[7] = {"Fitnesslevel:", std::to_string(k.Fitness)};
      g[8] = {"Puls Obergrenze1:", pulse(k.HrUpper1)};
      g[9] = {"Puls Untergrenze1:", pulse(k.HrLower1)};
      break;
    default:
      break;
  }
  return g;
}

}  // namespace alt
