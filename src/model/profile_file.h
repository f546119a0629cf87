#pragma once
// The profile file ".alp": CR LF text lines of tab-separated fields, Windows-1252, packed as one
// zlib stream at level 9 (a plain text with the same lines reads the same). It holds the points,
// the header, the percent markers, the notes and the chart settings in force when it was saved.
//
//   BrixomantDatas
//   header:   version  MaxAltitude  MinAltitude  Phoehe  Pbreite  XSkala  YSkala  SF×100
//   points:   Pulse  Speed×10  Distance×100  Altitude  Surface  Symbol  Temperature  TimeText
//             PointLabel  Cadence                      (one line per point; no Cadence in 9)
//   ***
//   summary:  TotalDistance×100 Climb Descent MaxSpeed×100 AvgSpeed×100 AvgPulse MaxPulse
//             LastIndex MaxPulsePercent AvgPulsePercent UserMaxPulse MinTemperature
//             MaxTemperature lowest-altitude RidingTime NetAvgSpeed Energy   (no Energy in 9, 10)
//   texts:    TourDate  StartTime  TotalTime  Difficulty  Category  TourName
//   zones:    below zone 1, zone 1, zone 2, zone 3, above zone 3 (seconds)
//   1  background file name
//   Interval  source code  TourUrl
//   MapName
//   MapIsbn
//   ***
//   markers:  MarkerPos×100  MarkerHeight  MarkerText
//   ***
//   notes, one line each, to the end
//
// Decimals carry a comma. The lines from the zone line to MapIsbn exist from version 9 on.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/profile_records.h"

namespace alt {

inline constexpr char kProfileMagic[] = "BrixomantDatas";
inline constexpr char kSectionEnd[] = "***";
inline constexpr int kProfileWriteVersion = 11;

// The chart settings that travel with a profile.
struct ProfileChart {
  std::int32_t Phoehe = 0;   // picture height, pixels
  std::int32_t Pbreite = 0;  // picture width, pixels
  double XSkala = 0;         // x-axis step, km; stored as a whole number
  std::int32_t YSkala = 0;   // y-axis step, m
  double SF = 0;             // vertical stretch, pixels per metre; stored × 100
  std::int32_t LowestAltitude = 0;  // the chart's lowest altitude (third value of DPAR)
  std::string Background;           // file name of the background shown behind the chart

  bool operator==(const ProfileChart&) const = default;
};

enum class ProfileReadStatus {
  Ok,
  UnknownFormat,  // no "BrixomantDatas" first line (Error-Code 2101)
  Incompatible,   // a version this reader refuses (the former product's files and the like)
  Damaged,        // a missing line, a field that must be a number and is not (Error-Code 2103)
};

// Versions read, and which ones make a reader warn that a newer program wrote the file.
inline bool IsNewerProfileVersion(long long version) { return version >= 12 && version <= 50; }

struct ProfileReadResult {
  ProfileReadStatus status = ProfileReadStatus::Damaged;
  long long version = 0;
  int pointsRead = 0;
  std::uint8_t storedSourceCode = 0;  // the source code stored in the file
  ProfileChart chart;
  std::string detail;  // where the file is damaged, for people who look into it

  bool ok() const { return status == ProfileReadStatus::Ok; }
  bool newerVersion() const { return IsNewerProfileVersion(version); }
};

// Reads a whole profile file, packed or plain, into `profile`, which the caller has cleared.
// Sets `LastIndex` to the last point read. On failure the profile holds whatever was read before
// the fault and must be cleared again.
ProfileReadResult ReadProfileBytes(std::string_view bytes, TProfile& profile);
ProfileReadResult ReadProfileText(std::string_view text, TProfile& profile);

// The file's text for the profile, in version 11. `sourceCode` is the one to store. `onPoint` is
// told the index of every 1024th point line built.
std::string BuildProfileText(const TProfile& profile, const ProfileChart& chart, std::uint8_t sourceCode,
                             const std::function<void(int)>& onPoint = {});

// The packed file: the text as one zlib stream at level 9.
std::string BuildProfileFile(const TProfile& profile, const ProfileChart& chart, std::uint8_t sourceCode,
                             const std::function<void(int)>& onPoint = {});

// The notes of a profile file: the lines after the markers section (after the summary section for
// versions 4 and below), without "***" lines. Stops quietly at any fault with the lines found.
std::vector<std::string> ReadNotesFromBytes(std::string_view bytes);

}  // namespace alt
