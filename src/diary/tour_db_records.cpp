/*
 * Converts between the fixed byte layout of the header and records and their structs, and between
 * the header and the totals. Every field sits at a fixed offset and is read or written through the
 * le helpers. Texts are a length byte followed by up to their capacity in characters. Encoding
 * starts from a zero-filled buffer, so gaps and unused text space come out as zeros.
 */
#include "diary/tour_db_records.h"

#include <algorithm>

#include "diary/le_bytes.h"

namespace alt {
namespace {

// Header offsets.
constexpr std::size_t hMagic = 0, hCount = 8, hDistance = 12, hDuration = 16, hSpeedSum = 32, hMaxSpeed = 36,
                      hPulseSum = 40, hMaxPulse = 44, hClimb = 48, hDescent = 52, hMaxAltitude = 56,
                      hMinAltitude = 60, hMinTemperature = 64, hMaxTemperature = 68;
// The length-prefixed texts fit their gaps. The magic at 0 takes 1 + 4 bytes, ending before Count
// at 8, and the duration at 16 takes 1 + 12, ending at 29, before SpeedSum at 32. In records, the
// name (0..20) and profile (21..41) precede Distance at 44, the date 48 + 11 ends at the duration
// at 59, and 59 + 9 reaches Difficulty at 68.
constexpr std::size_t kMagicCapacity = 4;

// Record offsets.
constexpr std::size_t rTourName = 0, rProfileFile = 21, rDistance = 44, rTourDate = 48, rDuration = 59,
                      rDifficulty = 68, rCategory = 69, rAvgSpeed = 72, rMaxSpeed = 76, rAvgPulse = 80,
                      rMaxPulse = 81, rClimb = 82, rDescent = 84, rMaxAltitude = 86, rMinTemperature = 88,
                      rMaxTemperature = 92;

// The clamp is done in long long before narrowing, so a MaxPulse of 300 becomes 255 rather than
// wrapping to 300 − 256 = 44.
template <typename T>
T clampTo(long long v, long long lo, long long hi) {
  return static_cast<T>(std::clamp(v, lo, hi));
}

}  // namespace

// The caller ensures there are at least 72 bytes; TourDbFile::FromBytes checks this before
// calling.
TourDbHeader DecodeTourDbHeader(std::string_view in) {
  TourDbHeader h;
  h.Magic = le::text(in, hMagic, kMagicCapacity);
  h.Count = le::i32(in, hCount);
  h.Distance = le::f32(in, hDistance);
  h.Duration = le::text(in, hDuration, kTotalDurationCapacity);
  h.SpeedSum = le::f32(in, hSpeedSum);
  h.MaxSpeed = le::f32(in, hMaxSpeed);
  h.PulseSum = le::i32(in, hPulseSum);
  h.MaxPulse = le::u8(in, hMaxPulse);
  h.Climb = le::i32(in, hClimb);
  h.Descent = le::i32(in, hDescent);
  h.MaxAltitude = le::u16(in, hMaxAltitude);
  h.MinAltitude = le::i32(in, hMinAltitude);
  h.MinTemperature = le::f32(in, hMinTemperature);
  h.MaxTemperature = le::f32(in, hMaxTemperature);
  return h;
}

std::string EncodeTourDbHeader(const TourDbHeader& h) {
  // The buffer is zero-filled, so bytes 5..7, 29..31 and 45..47 and the space behind a short text
  // are written as zeros.
  std::string out(kTourDbHeaderSize, '\0');
  le::putText(out, hMagic, h.Magic, kMagicCapacity);
  le::putI32(out, hCount, h.Count);
  le::putF32(out, hDistance, h.Distance);
  le::putText(out, hDuration, h.Duration, kTotalDurationCapacity);
  le::putF32(out, hSpeedSum, h.SpeedSum);
  le::putF32(out, hMaxSpeed, h.MaxSpeed);
  le::putI32(out, hPulseSum, h.PulseSum);
  le::put8(out, hMaxPulse, h.MaxPulse);
  le::putI32(out, hClimb, h.Climb);
  le::putI32(out, hDescent, h.Descent);
  le::put16(out, hMaxAltitude, h.MaxAltitude);
  le::putI32(out, hMinAltitude, h.MinAltitude);
  le::putF32(out, hMinTemperature, h.MinTemperature);
  le::putF32(out, hMaxTemperature, h.MaxTemperature);
  return out;
}

// Takes a 96-byte slot view, such as TourDbFile::SlotBytes gives for an existing slot.
TourRecord DecodeTourRecord(std::string_view in) {
  TourRecord r;
  r.TourName = le::text(in, rTourName, kTourNameCapacity);
  r.ProfileFile = le::text(in, rProfileFile, kProfileFileCapacity);
  r.Distance = le::f32(in, rDistance);
  r.TourDate = le::text(in, rTourDate, kTourDateCapacity);
  r.Duration = le::text(in, rDuration, kTourDurationCapacity);
  r.Difficulty = le::u8(in, rDifficulty);
  r.Category = le::u8(in, rCategory);
  r.AvgSpeed = le::f32(in, rAvgSpeed);
  r.MaxSpeed = le::f32(in, rMaxSpeed);
  r.AvgPulse = le::u8(in, rAvgPulse);
  r.MaxPulse = le::u8(in, rMaxPulse);
  r.Climb = le::u16(in, rClimb);
  r.Descent = le::u16(in, rDescent);
  r.MaxAltitude = le::u16(in, rMaxAltitude);
  r.MinTemperature = le::f32(in, rMinTemperature);
  r.MaxTemperature = le::f32(in, rMaxTemperature);
  return r;
}

std::string EncodeTourRecord(const TourRecord& r) {
  // The last field, MaxTemperature at 92, ends exactly at byte 96.
  std::string out(kTourSlotSize, '\0');
  le::putText(out, rTourName, r.TourName, kTourNameCapacity);
  le::putText(out, rProfileFile, r.ProfileFile, kProfileFileCapacity);
  le::putF32(out, rDistance, r.Distance);
  le::putText(out, rTourDate, r.TourDate, kTourDateCapacity);
  le::putText(out, rDuration, r.Duration, kTourDurationCapacity);
  le::put8(out, rDifficulty, r.Difficulty);
  le::put8(out, rCategory, r.Category);
  le::putF32(out, rAvgSpeed, r.AvgSpeed);
  le::putF32(out, rMaxSpeed, r.MaxSpeed);
  le::put8(out, rAvgPulse, r.AvgPulse);
  le::put8(out, rMaxPulse, r.MaxPulse);
  le::put16(out, rClimb, r.Climb);
  le::put16(out, rDescent, r.Descent);
  le::put16(out, rMaxAltitude, r.MaxAltitude);
  le::putF32(out, rMinTemperature, r.MinTemperature);
  le::putF32(out, rMaxTemperature, r.MaxTemperature);
  return out;
}

// The magic is not carried into the totals.
TTotType TotalsFromHeader(const TourDbHeader& h) {
  TTotType t;
  t.Climb = h.Climb;
  t.Descent = h.Descent;
  t.MaxAltitude = h.MaxAltitude;
  t.MinAltitude = h.MinAltitude;
  t.MaxPulse = h.MaxPulse;
  t.PulseSum = h.PulseSum;
  t.Count = h.Count;
  t.Distance = h.Distance;
  t.MaxSpeed = h.MaxSpeed;
  t.SpeedSum = h.SpeedSum;
  t.MinTemperature = h.MinTemperature;
  t.MaxTemperature = h.MaxTemperature;
  t.Duration = h.Duration;
  return t;
}

// The magic is always written as "DKP1", so any rewrite gives a file with a different magic the
// current one.
TourDbHeader HeaderFromTotals(const TTotType& t) {
  TourDbHeader h;
  h.Magic = kTourDbMagic;
  h.Count = t.Count;
  h.Distance = static_cast<float>(t.Distance);
  // A duration longer than its 12-character field is cut at the end.
  h.Duration = t.Duration.substr(0, kTotalDurationCapacity);
  h.SpeedSum = static_cast<float>(t.SpeedSum);
  h.MaxSpeed = static_cast<float>(t.MaxSpeed);
  h.PulseSum = t.PulseSum;
  // The header's fields are narrower than the totals; a value beyond them is held at the edge
  // rather than wrapped into a small one.
  h.MaxPulse = clampTo<std::uint8_t>(t.MaxPulse, 0, 255);
  h.Climb = t.Climb;
  h.Descent = t.Descent;
  // An altitude of 70000 is stored as 65535, and a negative one as 0.
  h.MaxAltitude = clampTo<std::uint16_t>(t.MaxAltitude, 0, 65535);
  h.MinAltitude = t.MinAltitude;
  // Doubles lose precision here, because the header stores single-precision floats.
  h.MinTemperature = static_cast<float>(t.MinTemperature);
  h.MaxTemperature = static_cast<float>(t.MaxTemperature);
  return h;
}

}  // namespace alt
