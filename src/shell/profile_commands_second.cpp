// Reading another profile file beside the current one: the overlay, the concatenation, the notes.
#include <algorithm>
#include <memory>
#include <system_error>

#include "analysis/power_estimate.h"
#include "model/average_temperature.h"
#include "model/clear_profile.h"
#include "model/packed_text.h"
#include "model/profile_concat.h"
#include "model/profile_fields.h"
#include "model/pulse_averages.h"
#include "model/read_list.h"
#include "model/tour_totals.h"
#include "platform/atomic_file.h"
#include "shell/profile_commands.h"
#include "shell/profile_commands_files.h"
#include "shell/profile_commands_messages.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// The file's bytes, or nullopt after telling the person it is missing.
std::optional<std::string> SecondFileBytes(const fs::path& path, Prompter& prompter) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    prompter.beep(MsgKind::Warning);
    prompter.message(MsgKind::Information, kFileMissingText, BtnOk);
    return std::nullopt;
  }
  std::string bytes;
  // A file that cannot be read whole within kMaxUnpackedSize is reported as damaged.
  if (!readWholeFile(path, bytes, kMaxUnpackedSize)) {
    prompter.error(kDamagedProfileText);
    return std::nullopt;
  }
  return bytes;
}

// Shows the message of a failed read; `incompatibleText` is the reader's 2102 text.
bool ReportSecondFailure(ProfileReadStatus status, const char* incompatibleText, Prompter& prompter) {
  // Returns true when reading must stop. Unlike the loader, Incompatible shows the caller's text.
  switch (status) {
    case ProfileReadStatus::Ok:
      return false;
    case ProfileReadStatus::UnknownFormat:
      prompter.beep(MsgKind::Warning);
      prompter.message(MsgKind::Error, kUnknownFormatText, BtnCancel);
      return true;
    case ProfileReadStatus::Incompatible:
      prompter.error(incompatibleText, BtnCancel);
      return true;
    case ProfileReadStatus::Damaged:
      prompter.error(kDamagedProfileText);
      return true;
  }
  return true;
}

// An empty or unparsable clock text gives 0.
long long Seconds(const std::string& clock) { return ParseClockField(clock).value_or(0); }

// The totals that follow from the joined points. Returns whether any point has a heart rate.
bool RecomputeJoinedTotals(Workspace& ws) {
  TProfile& p = ws.profile;
  THRMGenType& h = p.header;
  const TDKPType& s = p.series;
  double maxSpeed = 0;
  long long pulseSum = 0;
  int pulseCount = 0;
  int maxPulse = 0;
  // Walks the joined profile from point 0 through LastIndex inclusive.
  for (int i = 0; i <= p.LastIndex; ++i) {
    maxSpeed = std::max(maxSpeed, s.Speed[i]);
    maxPulse = std::max<int>(maxPulse, s.Pulse[i]);
    // Only nonzero pulses count toward the mean, so stretches without a pulse do not pull it down.
    // Example: pulses 0, 120 and 140 give a sum of 260 over 2 points.
    if (s.Pulse[i] > 0) {
      pulseSum += s.Pulse[i];
      ++pulseCount;
    }
  }
  h.MaxSpeed = maxSpeed;
  h.MaxPulse = maxPulse;
  h.AvgPulse = static_cast<std::int32_t>(pulseSum);  // PulseAverages turns the sum into the mean
  const bool hasPulse = PulseAverages(h, pulseCount);

  h.TotalDistance = s.Distance[p.LastIndex];
  // The averages change only when the time parses to a nonzero value. Example: 30 km over 5400 s
  // gives 20 per hour.
  if (const long long total = Seconds(h.TotalTime)) h.AvgSpeed = h.TotalDistance * 3600 / total;
  if (const long long riding = Seconds(h.RidingTime)) h.NetAvgSpeed = h.TotalDistance * 3600 / riding;
  EstimateProfilePower(p, ws.options);
  AverageTemperature(p);
  RecomputeTourTotals(p, ws.options);
  return hasPulse;
}

}  // namespace

// The overlay is read into a fresh buffer and moved into `overlay` only after success. A failed
// read therefore leaves the current overlay as it was.
OverlayOutcome ReadOverlay(Workspace& ws, Prompter& prompter, const fs::path& path, TDKP2Type& overlay) {
  OverlayOutcome out;
  const auto bytes = SecondFileBytes(path, prompter);
  if (!bytes) return out;
  auto fresh = std::make_unique<TDKP2Type>();
  const OverlayReadResult r = ReadOverlayBytes(*bytes, *fresh);
  if (r.newerVersion()) prompter.message(MsgKind::Information, kNewerVersionText, BtnOk);
  if (ReportSecondFailure(r.status, kDkpIncompatibleText, prompter)) return out;

  // When the reader reports a negative interval, the loaded profile's interval is used instead.
  const int interval = r.interval >= 0 ? r.interval : ws.profile.header.Interval;
  // Takes the last point's index, not the count.
  EstimateOverlayPower(*fresh, r.pointCount - 1, interval, ws.options);
  overlay = std::move(*fresh);
  out.ok = true;
  out.pointCount = r.pointCount;
  out.title = r.title;
  return out;
}

ConcatOutcome ConcatenateProfile(Workspace& ws, Prompter& prompter, const fs::path& path) {
  ConcatOutcome out;
  const auto bytes = SecondFileBytes(path, prompter);
  if (!bytes) return out;
  auto second = std::make_unique<TDKP2Type>();
  const SecondProfileResult r = ReadSecondProfileBytes(*bytes, *second);
  if (r.newerVersion()) prompter.message(MsgKind::Information, kNewerVersionText, BtnOk);
  if (ReportSecondFailure(r.status, kFaultyAlpText, prompter)) return out;

  TProfile& p = ws.profile;
  // A mismatch only warns and the join goes on. A file without an interval skips the check.
  if (r.interval && *r.interval != p.header.Interval) {
    prompter.message(MsgKind::Warning, kIntervalMismatchText, BtnOk);
  }
  // When the limit check fails, the current profile is left untouched and `ok` stays false.
  if (!CheckConcatenationLimit(p.LastIndex, r.pointCount, prompter)) return out;

  AppendSecondProfile(p, *second, r.pointCount, r.totalTime, r.ridingTime);
  // The pulse curve is switched off when no joined point has a heart rate.
  out.pulseCurveOff = !RecomputeJoinedTotals(ws);
  out.ok = true;
  return out;
}

// Returns whether the file was found. `lines` is cleared first, and an unreadable file still
// returns true with no lines.
bool ReadProfileNotes(const TOptions& options, const std::string& fileName, std::vector<std::string>& lines) {
  lines.clear();
  const auto file = FindInFolder(options.folders.profile, fileName);
  if (!file) return false;
  std::string bytes;
  if (readWholeFile(*file, bytes, kMaxUnpackedSize)) lines = ReadNotesFromBytes(bytes);
  return true;
}

}  // namespace alt
