/*
 * Reuses one TProfile from import to import. Cleared resets only the first written_ slots of each
 * per-point channel, plus the small fixed parts, relying on slots past written_ still holding
 * fresh values. Written raises that mark after decoding. SwapWith sets it to every slot, since the
 * profile swapped in may be written anywhere. Take hands the profile away, so the next Cleared
 * allocates a new one.
 */
#include "import/import_staging.h"

#include <string>
#include <vector>

namespace alt {
namespace {

template <typename T>
void clearFront(std::vector<T>& channel, int count) {
  // Numeric channels go back to the value-initialised T{}.
  std::fill(channel.begin(), channel.begin() + count, T{});
}

void clearFront(std::vector<std::string>& channel, int count) {
  // Strings are cleared in place rather than replaced by new objects.
  for (int i = 0; i < count; ++i) channel[i].clear();
}

}  // namespace

// Brings the profile back to what a fresh one holds.
TProfile& ImportStaging::Cleared() {
  if (!profile_) {
    profile_ = std::make_unique<TProfile>();
    written_ = 0;
    return *profile_;
  }
  // Clamped to the channel length; a mark of kProfileSlots clears every slot.
  const int n = std::clamp(written_, 0, kProfileSlots);
  TDKPType& s = profile_->series;
  clearFront(s.Distance, n), clearFront(s.Altitude, n), clearFront(s.TimeText, n), clearFront(s.DaySeconds, n);
  clearFront(s.Pulse, n), clearFront(s.Temperature, n), clearFront(s.Speed, n), clearFront(s.Surface, n);
  clearFront(s.Symbol, n), clearFront(s.PointLabel, n), clearFront(s.Cadence, n), clearFront(s.Power, n);
  // Markers, header, notes and zone seconds are small enough to reset whole every time.
  s.MarkerPos.fill(0);
  s.MarkerHeight.fill(0);
  s.MarkerText.fill(std::string());
  THRMType& in = profile_->import;
  clearFront(in.PointLabel, n), clearFront(in.Distance, n), clearFront(in.Altitude, n), clearFront(in.TimeText, n);
  clearFront(in.Pulse, n), clearFront(in.Speed, n), clearFront(in.Temperature, n), clearFront(in.Cadence, n);
  profile_->header = THRMGenType{};
  profile_->LastIndex = 0;
  profile_->MarkerCount = 0;
  profile_->Notes.clear();
  profile_->ZoneSeconds.fill(0);
  written_ = 0;
  return *profile_;
}

void ImportStaging::SwapWith(TProfile& current) {
  if (!profile_) profile_ = std::make_unique<TProfile>();
  std::swap(*profile_, current);
  written_ = kProfileSlots;
}

std::unique_ptr<TProfile> ImportStaging::Take() {
  written_ = 0;
  return std::move(profile_);
}

}  // namespace alt
