/*
 * Builds small in-memory tours for the export tests, one series entry per given point, and
 * provides a scratch directory that is created on construction and deleted with its contents on
 * destruction. MakeTour also fills the header fields (date, start time, total distance) from the
 * first and last points.
 */
#pragma once
// Small tours for the export tests, built in code, and a temporary folder.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include <stdlib.h>

#include "model/profile_records.h"
#include "model/time_arithmetic.h"

namespace alt::testing {

// Optional fields default to no pulse or cadence and a temperature of -40, so a brace list such as
// {0.5, 410} gives only distance and height.
struct TourPoint {
  TourPoint(double km = 0, int altitude = 0, std::string time = "10:00:00", int pulse = 0, int cadence = 0,
            double temperature = -40, double speed = 0, std::string label = {})
      : km(km), altitude(altitude), time(std::move(time)), pulse(pulse), cadence(cadence), temperature(temperature),
        speed(speed), label(std::move(label)) {}
  double km = 0;
  int altitude = 0;
  std::string time = "10:00:00";
  int pulse = 0;
  int cadence = 0;
  double temperature = -40;
  double speed = 0;
  std::string label;
};

// Points go to indices 0..n-1, and LastIndex is the last filled index (0 for an empty list). An
// unreadable clock text gives 0 day-seconds, and pulse and cadence are narrowed to 16 bits.
inline std::unique_ptr<TProfile> MakeTour(std::initializer_list<TourPoint> points, std::string date = "01.05.2024") {
  auto p = std::make_unique<TProfile>();
  int i = 0;
  for (const TourPoint& pt : points) {
    TDKPType& s = p->series;
    s.Distance[i] = pt.km;
    s.Altitude[i] = pt.altitude;
    s.TimeText[i] = pt.time;
    s.DaySeconds[i] = ClockToSeconds(pt.time).value_or(0);
    s.Pulse[i] = static_cast<std::uint16_t>(pt.pulse);
    s.Cadence[i] = static_cast<std::uint16_t>(pt.cadence);
    s.Temperature[i] = pt.temperature;
    s.Speed[i] = pt.speed;
    s.PointLabel[i] = pt.label;
    ++i;
  }
  p->LastIndex = i > 0 ? i - 1 : 0;
  p->header.TourDate = std::move(date);
  // The first point's clock text becomes the start time; an empty tour gets "00:00:00" and a total
  // distance of 0.
  p->header.StartTime = points.size() > 0 ? points.begin()->time : "00:00:00";
  p->header.TotalDistance = i > 0 ? p->series.Distance[i - 1] : 0;
  return p;
}

class TempFolder {
 public:
  TempFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "altimara-export-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the writable string buffer and creates the
    // directory, so each instance gets its own folder.
    path_ = ::mkdtemp(name.data());
  }
  ~TempFolder() {
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace alt::testing
