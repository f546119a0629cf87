/*
 * Applies tours and dialog values to the DayEntry cells of a year balance. EnterTour finds the
 * cell with DayOf and, inside the ChangeYearBalance callback, asks through the Prompter whether an
 * existing cell may be overwritten or added to. It then fills the cell with PutTourIntoDay. For
 * the day values dialog, DayValuesOf and PrefillLastValues fill the fields on opening, and
 * StoreDayValues and RememberLastValues store them on OK into the cell and into the personal
 * settings. The other functions build the menu items, zone shares and captions.
 */
#include "diary/day_entries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "diary/tour_texts.h"
#include "model/rounding.h"
#include "platform/number_format.h"
#include "platform/prompter.h"

namespace alt {
namespace {

template <typename T>
T roundedField(double v, double lo, double hi) {
  // NaN and infinities become 0; other values are rounded half to even and clamped before the
  // cast, so 2.5 gives 2 and 70000 gives 65535 for a 16-bit field.
  if (!std::isfinite(v)) return T(0);
  return static_cast<T>(std::clamp(RoundHalfEven(v), lo, hi));
}

// Hours, minutes and seconds with at least two digits each.
std::string paddedDuration(long long t) {
  if (t < 0) t = 0;
  char buf[48];
  // Hours are not limited to two digits: 3725 gives "01:02:05", 360000 gives "100:00:00".
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", t / 3600, (t % 3600) / 60, t % 60);
  return buf;
}

std::string cut(const std::string& text, std::size_t n) { return text.substr(0, std::min(text.size(), n)); }

}  // namespace

std::optional<DayRef> DayOf(const std::string& date, TourKind kind) {
  const auto d = TourDayOf(date);
  if (!d) return std::nullopt;
  // Relies on DayCell giving a cell for every month and day that TourDayOf accepts.
  return DayRef{kind, d->year, *DayCell(d->month, d->day)};
}

void PutTourIntoDay(DayEntry& day, const TourDayInput& t, bool add) {
  // A duration that is empty or cannot be read leaves oldSeconds empty.
  const auto oldSeconds = day.Duration.empty() ? std::nullopt : DurationSeconds(day.Duration);
  const auto newSeconds = DurationSeconds(t.duration);
  int climb = t.climb;
  double distance = t.distance;
  int energy = t.energy;
  // Only when both durations read as seconds are the values summed under `add`. Otherwise the new
  // duration text is kept as given, and climb, distance and energy are the tour's own even with
  // `add`. Example: old "01:00:00" plus new "00:30:00" gives "01:30:00".
  if (oldSeconds && newSeconds) {
    long long seconds = *newSeconds;
    if (add) {
      seconds += *oldSeconds;
      climb += day.Climb;
      distance += day.Distance;
      energy += day.Energy;
    }
    day.Duration = paddedDuration(seconds);
  } else {
    day.Duration = cut(t.duration, kDayDurationCapacity);
  }
  day.Comment = t.comment.empty() ? std::string(kDefaultComment) : t.comment;
  day.ProfileFile = cut(t.profileFile, kDayProfileCapacity);
  day.AvgPulse = static_cast<std::uint16_t>(std::clamp<long long>(parseInteger(t.avgPulse).value_or(0), 0, 65535));
  // kDoNotSet leaves the stored zone pulse and temperature as they were.
  if (t.zonePulse != kDoNotSet) day.ZonePulse = static_cast<std::uint16_t>(std::clamp(t.zonePulse, 0, 65535));
  if (t.temperature != kDoNotSet) day.Temperature = static_cast<float>(t.temperature);
  // Weather, mood, weight, resting pulse and the markers are never written here, so the personal
  // values of a day survive a tour entry.
  day.Climb = climb;
  day.AvgSpeed = static_cast<float>(t.avgSpeed);
  day.Distance = static_cast<float>(distance);
  day.Energy = energy;
}

EnterResult EnterTour(const TFolders& folders, const TourDayInput& tour, Prompter& prompter) {
  EnterResult result;
  const auto day = DayOf(tour.date, tour.kind);
  if (!day) {
    result.message = "\rUngültiges Tourdatum: " + tour.date;
    return result;
  }
  result.day = *day;
  bool declined = false;
  const DbResult written = ChangeYearBalance(YearBalancePath(folders, tour.kind, day->year), [&](YearBalanceRecord& r) {
    DayEntry& cell = r.Days[day->cell];
    bool add = false;
    // An old duration that cannot be read asks nothing: the cell is taken as empty.
    if (!cell.Duration.empty() && DurationSeconds(cell.Duration)) {
      // The new profile name is cut the way PutTourIntoDay stores it, so a name longer than the
      // field still matches its earlier entry.
      if (cell.ProfileFile == cut(tour.profileFile, kDayProfileCapacity)) {
        // Any answer other than Yes declines.
        declined = prompter.confirm(kAlreadyEnteredQuestion, BtnYes | BtnNo) != BtnYes;
      } else if (cell.IsTrainingDay()) {
        add = prompter.confirm(kAddValuesQuestion, BtnYes | BtnNo) == BtnYes;
        declined = !add;
      }
    }
    if (declined) return false;
    PutTourIntoDay(cell, tour, add);
    return true;
  });
  // Declined is checked first, so a declined question reports Declined whatever ChangeYearBalance
  // returned.
  if (declined) {
    result.status = EnterStatus::Declined;
  } else if (!written.ok) {
    result.message = written.message;
  } else {
    result.status = EnterStatus::Entered;
  }
  return result;
}

// Zones 1 to 4 take one below limits 0, 1, 3 and 5, and any other zone takes one above limit 5.
// With limit 5 at 170, zone 4 gives 169 and zone 5 gives 171.
int ZonePulsePick(int zone, const std::array<std::int16_t, 6>& z) {
  switch (zone) {
    case 1: return z[0] - 1;
    case 2: return z[1] - 1;
    case 3: return z[3] - 1;
    case 4: return z[5] - 1;
    default: return z[5] + 1;
  }
}

ZoneOutcome SetZonePulse(DayEntry& day, int value) {
  // Nothing in the cell changes when the dialog is due.
  if (day.Comment.empty() || !day.IsTrainingDay()) return ZoneOutcome::NeedsDialog;
  // A day without a profile becomes a hand-made entry: dummy profile, zero duration, and its
  // comment replaced.
  if (day.ProfileFile.empty()) {
    day.ProfileFile = kDummyProfile;
    day.Duration = "00:00:00";
    day.Comment = kManualComment;
  }
  day.ZonePulse = static_cast<std::uint16_t>(std::clamp(value, 0, 65535));
  return ZoneOutcome::Set;
}

void ClearDayEntry(DayEntry& day) {
  const std::int32_t energy = day.Energy;
  day = DayEntry{};
  day.Energy = energy;
}

DayValues DayValuesOf(const DayEntry& d, DayDialogMode mode, int zonePulse) {
  DayValues v;
  v.comment = d.Comment;
  v.distance = d.Distance;
  v.climb = d.Climb;
  v.avgSpeed = d.AvgSpeed;
  v.avgPulse = d.AvgPulse;
  v.duration = d.Duration.empty() ? std::string("00:00:00") : d.Duration;
  v.temperature = d.Temperature;
  v.weather = d.Weather;
  v.weight = d.Weight;
  v.restingPulse = d.RestingPulse;
  v.mood = d.Mood;
  v.overtraining = d.OvertrainingMarker != 0;
  v.supercompensation = d.SupercompensationMarker != 0;
  v.eventMarker = d.EventMarker <= 2 ? d.EventMarker : 0;
  if (mode == DayDialogMode::ZoneClick) v.avgPulse = zonePulse;
  if (mode == DayDialogMode::Details) v.comment = kMoodComment;
  return v;
}

void StoreDayValues(DayEntry& d, DayDialogMode mode, const DayValues& v, int zonePulse, const std::string& profileFile) {
  // Outside AfterTakeover the profile is kept, and an empty one takes the dummy profile.
  if (mode == DayDialogMode::AfterTakeover) d.ProfileFile = cut(profileFile, kDayProfileCapacity);
  else if (d.ProfileFile.empty()) d.ProfileFile = kDummyProfile;
  // Details only: the tour fields are not offered and keep what the cell holds.
  if (mode != DayDialogMode::Details) {
    d.Duration = cut(v.duration, kDayDurationCapacity);
    d.AvgPulse = roundedField<std::uint16_t>(v.avgPulse, 0, 65535);
    d.Distance = static_cast<float>(v.distance);
    d.AvgSpeed = static_cast<float>(v.avgSpeed);
    d.Climb = roundedField<std::int32_t>(v.climb, -2147483647.0, 2147483647.0);
  }
  d.Comment = cut(v.comment, kCommentCapacity);
  d.Weight = static_cast<float>(v.weight);
  d.RestingPulse = roundedField<std::uint8_t>(v.restingPulse, 0, 255);
  d.Temperature = static_cast<float>(v.temperature);
  d.Mood = static_cast<std::uint8_t>(std::clamp(v.mood, 0, 255));
  d.Weather = static_cast<std::uint8_t>(std::clamp(v.weather, 0, 255));
  d.OvertrainingMarker = v.overtraining ? 1 : 0;
  d.SupercompensationMarker = v.supercompensation ? 1 : 0;
  d.EventMarker = static_cast<std::uint8_t>(v.eventMarker == 1 || v.eventMarker == 2 ? v.eventMarker : 0);
  // Change keeps ZonePulse; the other modes overwrite it, AfterTakeover with the rounded average
  // pulse.
  switch (mode) {
    case DayDialogMode::AfterTakeover: d.ZonePulse = roundedField<std::uint16_t>(v.avgPulse, 0, 65535); break;
    case DayDialogMode::ZoneClick: d.ZonePulse = static_cast<std::uint16_t>(std::clamp(zonePulse, 0, 65535)); break;
    case DayDialogMode::Details: d.ZonePulse = kDetailsOnlyPulse; break;
    case DayDialogMode::Change: break;
  }
}

void PrefillLastValues(DayValues& v, const TPersonalSettings& p) {
  if (v.weight == 0) v.weight = p.LastDayWeight;
  if (v.restingPulse == 0) v.restingPulse = p.LastRestingHR;
  // Zero counts as not shown here, as it does for weight and resting pulse; weather and mood
  // outside 0 to 5 mean no choice.
  if (v.temperature == 0 || v.temperature < -39) v.temperature = p.LastDayTemperature;
  if (v.weather < 0 || v.weather > 5) v.weather = p.LastWeather;
  if (v.mood < 0 || v.mood > 5) v.mood = p.LastMood;
}

void RememberLastValues(TPersonalSettings& p, const DayValues& v) {
  p.LastDayWeight = v.weight;
  p.LastRestingHR = static_cast<std::uint8_t>(std::clamp(RoundHalfEven(v.restingPulse), 0.0, 255.0));
  p.LastDayTemperature = static_cast<float>(v.temperature);
  // Weather and mood are remembered only within 0 to 5, so closing the dialog without a choice
  // keeps the last one.
  if (v.weather >= 0 && v.weather <= 5) p.LastWeather = static_cast<std::uint8_t>(v.weather);
  if (v.mood >= 0 && v.mood <= 5) p.LastMood = static_cast<std::uint8_t>(v.mood);
}

std::vector<std::string> DayMenuItems(const DayEntry& d, bool pulseMode, bool profileLoaded) {
  std::vector<std::string> items;
  const bool entry = d.HasEntry();
  if (entry && !d.IsDetailsOnly()) items.push_back("Eintrag ändern");
  if (entry) items.push_back("Eintrag löschen");
  if (entry && !d.IsHandMade()) items.push_back("Eintrag einsehen");
  // Details are offered on an empty day or on an entry that is neither a tour entry nor a training
  // day.
  if (!entry || !(d.IsTourEntry() || d.IsTrainingDay())) items.push_back("Tagesdetails");
  if (pulseMode) {
    for (int z = 1; z <= 5; ++z) items.push_back("Zone" + std::to_string(z));
  }
  if (d.IsTourEntry() && profileLoaded) items.push_back("Überblenden");
  return items;
}

std::array<ZoneShare, 5> ZoneDistribution(const std::array<std::int32_t, 5>& z, long long duration) {
  // Shown from the lowest band up; the profile keeps "in zone 1" first.
  constexpr int kShownOrder[5] = {1, 0, 2, 3, 4};
  std::array<ZoneShare, 5> shares;
  for (int i = 0; i < 5; ++i) {
    const long long seconds = std::max<long long>(z[kShownOrder[i]], 0);
    shares[i].time = paddedDuration(seconds);
    // Each share is rounded on its own, so the five need not add up to 100; 1800 of 3600 seconds
    // gives 50.
    shares[i].percent = duration > 0 ? static_cast<int>(RoundHalfEven(100.0 * double(seconds) / double(duration))) : 0;
  }
  return shares;
}

std::string DayDialogTitle(DayDialogMode mode, const DayEntry& day, const std::string& date) {
  // ZoneClick asks to change only on a cell with an entry and Change always does; Details always
  // creates details, and AfterTakeover or ZoneClick on an empty cell asks for values.
  if ((mode == DayDialogMode::ZoneClick || mode == DayDialogMode::Change) && day.HasEntry()) {
    return "Werte ändern (" + date + ")";
  }
  if (mode == DayDialogMode::Details) return "Tagesdetails anlegen (" + date + ")";
  if (mode == DayDialogMode::Change) return "Werte ändern (" + date + ")";
  return "Werte eingeben (" + date + ")";
}

}  // namespace alt
