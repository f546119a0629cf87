/*
 * Empties a profile's header, markers, notes, zone seconds and the listed channels, and holds the
 * two point-limit checks that warn through a Prompter before returning false.
 */
#include "model/clear_profile.h"

#include <algorithm>

#include "platform/prompter.h"

namespace alt {
namespace {

// Sets every element to a value-initialised T; the channel keeps its size.
template <typename T>
void clearChannel(std::vector<T>& channel) {
  std::fill(channel.begin(), channel.end(), T{});
}

void clearHeader(THRMGenType& h) {
  h.TourName.clear();
  h.TourDate.clear();
  h.StartTime.clear();
  h.TotalTime.clear();
  h.MapName.clear();
  h.MapIsbn.clear();
  h.TourUrl.clear();
  h.RidingTime = "00:00:00";
  h.AvgSpeed = h.TotalDistance = h.NetAvgSpeed = h.MaxSpeed = 0;
  h.Climb = h.Descent = h.MaxPulse = h.AvgPulse = 0;
  h.MaxPulsePercent = h.AvgPulsePercent = 0;
  h.Category = h.Difficulty = 0;
  h.Energy = 0;
  // The sentinels -1000 and 5000 mean the first real altitude replaces both the maximum and the
  // minimum.
  h.AvgTemperature = -40;
  h.MaxAltitude = -1000;
  h.MinAltitude = 5000;
}

}  // namespace

void ClearProfile(TProfile& p, TOptions& options) {
  clearHeader(p.header);
  // LastIndex 0 together with cleared channels is the empty state later loads start from.
  p.LastIndex = 0;
  p.MarkerCount = 0;
  p.series.MarkerPos.fill(0);
  p.series.MarkerHeight.fill(0);
  p.series.MarkerText.fill(std::string());
  p.Notes.clear();
  p.ZoneSeconds.fill(0);

  clearChannel(p.series.Distance);
  clearChannel(p.series.TimeText);
  clearChannel(p.series.DaySeconds);
  clearChannel(p.series.Surface);
  clearChannel(p.series.Symbol);
  clearChannel(p.series.PointLabel);
  clearChannel(p.series.Cadence);

  clearChannel(p.import.PointLabel);
  clearChannel(p.import.TimeText);
  clearChannel(p.import.Temperature);
  clearChannel(p.import.Cadence);

  // Resets the unsaved-changes flag, since an empty profile has nothing to save.
  options.Changed = false;
}

bool CheckImportLimit(long long pointCount, Prompter& prompter) {
  // A count exactly equal to kImportLimit still passes.
  if (pointCount <= kImportLimit) return true;
  prompter.sound(SoundEvent::Error);
  prompter.message(MsgKind::Error,
                   "\rImportdatensatz übersteigt das Limit von " + std::to_string(kImportLimit) + " Datenpunkten!",
                   BtnOk);
  return false;
}

bool CheckConcatenationLimit(long long lastIndex, long long appended, Prompter& prompter) {
  // The sum must stay strictly below kProfileSlots; the message quotes kImportLimit.
  if (lastIndex + appended < kProfileSlots) return true;
  prompter.info("Limit von " + std::to_string(kImportLimit) + " Datenpunkten erreicht!" + "\r" +
                "Die beiden ALP-Dateien können nicht miteinander verkettet werden.");
  return false;
}

}  // namespace alt
