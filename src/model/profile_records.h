#pragma once
// The current profile: a series of sampled points held as parallel channels of fixed capacity,
// the header of totals and texts, the import buffer that importers fill before the hand-over,
// and the counts, notes and zone seconds. Texts are Windows-1252 bytes, as in the files.
//
// Capacity is 25001 slots (indices 0..25000), allocated once; nothing here allocates per point
// except the texts. Channels are separate arrays so that drawing and analysis walk one at a time.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace alt {

inline constexpr int kProfileSlots = 25001;   // indices 0..25000
inline constexpr int kImportLimit = 25000;    // most points an import may bring
inline constexpr int kMarkerSlots = 101;      // markers in slots 1..100; slot 0 stays empty
inline constexpr int kMaxMarkers = 100;

// The profile series.
struct TDKPType {
  std::vector<double> Distance;          // km from the start, non-decreasing
  std::vector<std::int32_t> Altitude;    // m
  std::vector<std::string> TimeText;     // "hh:mm:ss"
  std::vector<std::int32_t> DaySeconds;  // the same time as seconds since midnight
  std::vector<std::uint16_t> Pulse;      // bpm, 0 = none
  std::vector<double> Temperature;       // °C
  std::vector<double> Speed;             // km/h
  std::vector<std::uint16_t> Surface;    // 1..4 surface that begins here, 0 = no change
  std::vector<std::uint16_t> Symbol;     // 1..41 waypoint symbol, 0 = none, >= 42 not drawn
  std::vector<std::string> PointLabel;   // a label beginning with ";" is kept but not drawn
  std::array<double, kMarkerSlots> MarkerPos{};          // km
  std::array<std::int32_t, kMarkerSlots> MarkerHeight{};  // m, where the label is drawn
  std::array<std::string, kMarkerSlots> MarkerText{};
  std::vector<std::uint16_t> Cadence;  // rpm, 0 = none
  std::vector<double> Power;           // W, computed, never stored in files

  TDKPType();
};

// The import buffer: what importers deliver, before the hand-over to the series.
struct THRMType {
  std::vector<std::string> PointLabel;
  std::vector<double> Distance;
  std::vector<std::int32_t> Altitude;
  std::vector<std::string> TimeText;
  std::vector<std::uint16_t> Pulse;
  std::vector<double> Speed;
  std::vector<double> Temperature;
  std::vector<std::uint16_t> Cadence;

  THRMType();
};

// The profile header: totals and texts of the tour.
struct THRMGenType {
  std::int32_t UserMaxPulse = 0;
  std::int32_t AvgPulse = 0;
  std::int32_t MaxPulse = 0;
  std::uint16_t Interval = 0;  // recording interval, s
  std::uint16_t MaxPulsePercent = 0;
  std::uint16_t AvgPulsePercent = 0;
  std::string TourDate;    // "dd.mm.yyyy"
  std::string StartTime;   // "hh:mm:ss"
  std::string TotalTime;   // "hh:mm:ss", start to end
  std::string RidingTime = "00:00:00";  // net riding time
  std::string TourName;
  std::string TourUrl;
  std::uint8_t Category = 0;    // climb category 1..6
  std::uint8_t Difficulty = 0;  // 1..6
  float AvgTemperature = -40;   // -40 = not given
  std::int32_t ImportLineCount = 0;
  std::int32_t MinAltitude = 5000;
  std::int32_t MaxAltitude = -1000;
  std::int32_t Climb = 0;
  std::int32_t Descent = 0;
  double MaxSpeed = 0;
  double AvgSpeed = 0;
  double NetAvgSpeed = 0;
  double TotalDistance = 0;
  float MinTemperature = 90;
  float MaxTemperature = -40;
  std::string MapName;
  std::string MapIsbn;
  std::int32_t Energy = 0;  // kcal
};

// A second series, used only while another profile file is read beside the current one.
struct TDKP2Type {
  std::vector<double> Distance;
  std::vector<std::int32_t> Altitude;
  std::vector<std::string> TimeText;
  std::vector<std::int32_t> DaySeconds;
  std::vector<std::uint16_t> Pulse;
  std::vector<std::string> PointLabel;
  std::vector<double> Temperature;
  std::vector<double> Speed;
  std::vector<std::uint16_t> Surface;
  std::vector<std::uint16_t> Symbol;
  std::vector<std::uint16_t> Cadence;
  std::vector<double> Power;

  TDKP2Type();
};

// Seconds in the heart-rate bands, in the order the profile keeps them. The profile file's zone
// line stores them in another order (below zone 1 first); map between the two only through these.
enum ZoneCounter : int {
  kInZone1 = 0,
  kBelowZone1 = 1,
  kInZone2 = 2,
  kInZone3 = 3,
  kAboveZone3 = 4,
};

// The current profile with everything that belongs to it.
struct TProfile {
  TDKPType series;
  THRMType import;
  THRMGenType header;
  std::int32_t LastIndex = 0;       // the profile holds points 0..LastIndex
  std::uint16_t MarkerCount = 0;    // markers in slots 1..MarkerCount
  std::vector<std::string> Notes;   // the tour's remarks
  std::array<std::int32_t, 5> ZoneSeconds{};  // indexed by ZoneCounter
};

}  // namespace alt
