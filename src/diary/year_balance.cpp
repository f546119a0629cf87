/*
 * Converts the fixed-size binary year balance to and from YearBalanceRecord. The layout is a magic
 * text at offset 0, followed by one contiguous array per day field; each array holds that field
 * for every day cell in turn. The at() function computes a cell's position inside one array, and
 * the decoder and encoder walk the same fields in the same order with matching widths. Text fields
 * take their capacity plus one byte per cell.
 */
#include "diary/year_balance.h"

#include "diary/le_bytes.h"

namespace alt {
namespace {

constexpr std::size_t kMagicCapacity = 20;
// Start offsets of the field arrays. Each array is the previous offset plus cell count times
// element size, for example oDistance − oAvgPulse is 2 bytes per cell.
constexpr std::size_t oComment = 21, oDuration = 20853, oProfileFile = 24573, oAvgPulse = 32385,
                      oDistance = 33129, oClimb = 34617, oAvgSpeed = 36105, oZonePulse = 37593, oWeight = 38337,
                      oTemperature = 39825, oRestingPulse = 41313, oMood = 41685, oWeather = 42057,
                      oOvertraining = 42429, oSupercompensation = 42801, oEvent = 43173, oReserved = 43545,
                      oEnergy = 43917;
// Ties the last array's end to the total size, so a change to any capacity or offset that breaks
// the layout fails to compile.
static_assert(oEnergy + 4 * kDayCells == kYearBalanceSize);

// For example, at(oClimb, 2, 4) = 34617 + 2·4 = 34625, the climb of the third cell.
constexpr std::size_t at(std::size_t array, int cell, std::size_t element) { return array + cell * element; }

}  // namespace

std::optional<int> DayCell(int month, int day) {
  // Every month has 31 cells, so impossible dates such as 30 February still map to a cell: month
  // 2, day 30 gives 31 + 29 = 60.
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  return (month - 1) * 31 + (day - 1);
}

std::optional<YearBalanceRecord> DecodeYearBalance(std::string_view in) {
  // Shorter input is rejected; bytes beyond the fixed size are ignored.
  if (in.size() < kYearBalanceSize) return std::nullopt;
  YearBalanceRecord r;
  r.Magic = le::text(in, 0, kMagicCapacity);
  for (int c = 0; c < kDayCells; ++c) {
    DayEntry& d = r.Days[c];
    d.Comment = le::text(in, at(oComment, c, kCommentCapacity + 1), kCommentCapacity);
    d.Duration = le::text(in, at(oDuration, c, kDayDurationCapacity + 1), kDayDurationCapacity);
    d.ProfileFile = le::text(in, at(oProfileFile, c, kDayProfileCapacity + 1), kDayProfileCapacity);
    d.AvgPulse = le::u16(in, at(oAvgPulse, c, 2));
    d.Distance = le::f32(in, at(oDistance, c, 4));
    d.Climb = le::i32(in, at(oClimb, c, 4));
    d.AvgSpeed = le::f32(in, at(oAvgSpeed, c, 4));
    d.ZonePulse = le::u16(in, at(oZonePulse, c, 2));
    d.Weight = le::f32(in, at(oWeight, c, 4));
    d.Temperature = le::f32(in, at(oTemperature, c, 4));
    d.RestingPulse = le::u8(in, at(oRestingPulse, c, 1));
    d.Mood = le::u8(in, at(oMood, c, 1));
    d.Weather = le::u8(in, at(oWeather, c, 1));
    d.OvertrainingMarker = le::u8(in, at(oOvertraining, c, 1));
    d.SupercompensationMarker = le::u8(in, at(oSupercompensation, c, 1));
    d.EventMarker = le::u8(in, at(oEvent, c, 1));
    d.Reserved = le::u8(in, at(oReserved, c, 1));
    d.Energy = le::i32(in, at(oEnergy, c, 4));
  }
  return r;
}

std::string EncodeYearBalance(const YearBalanceRecord& r) {
  // The buffer starts zero-filled, so bytes not written by a field, such as the rest of a short
  // text, stay zero.
  std::string out(kYearBalanceSize, '\0');
  le::putText(out, 0, r.Magic, kMagicCapacity);
  for (int c = 0; c < kDayCells; ++c) {
    const DayEntry& d = r.Days[c];
    le::putText(out, at(oComment, c, kCommentCapacity + 1), d.Comment, kCommentCapacity);
    le::putText(out, at(oDuration, c, kDayDurationCapacity + 1), d.Duration, kDayDurationCapacity);
    le::putText(out, at(oProfileFile, c, kDayProfileCapacity + 1), d.ProfileFile, kDayProfileCapacity);
    le::put16(out, at(oAvgPulse, c, 2), d.AvgPulse);
    le::putF32(out, at(oDistance, c, 4), d.Distance);
    le::putI32(out, at(oClimb, c, 4), d.Climb);
    le::putF32(out, at(oAvgSpeed, c, 4), d.AvgSpeed);
    le::put16(out, at(oZonePulse, c, 2), d.ZonePulse);
    le::putF32(out, at(oWeight, c, 4), d.Weight);
    le::putF32(out, at(oTemperature, c, 4), d.Temperature);
    le::put8(out, at(oRestingPulse, c, 1), d.RestingPulse);
    le::put8(out, at(oMood, c, 1), d.Mood);
    le::put8(out, at(oWeather, c, 1), d.Weather);
    le::put8(out, at(oOvertraining, c, 1), d.OvertrainingMarker);
    le::put8(out, at(oSupercompensation, c, 1), d.SupercompensationMarker);
    le::put8(out, at(oEvent, c, 1), d.EventMarker);
    le::put8(out, at(oReserved, c, 1), d.Reserved);
    le::putI32(out, at(oEnergy, c, 4), d.Energy);
  }
  return out;
}

// A value-initialised record, used when a year file cannot be read.
YearBalanceRecord EmptyYearBalance() { return YearBalanceRecord{}; }

}  // namespace alt
