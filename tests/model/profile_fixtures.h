/*
 * Builds test input for the profile-file readers, writers and benchmark. FillTour fills a given
 * TProfile in place with a tour whose channels, header fields, markers, notes and zone times all
 * vary, and SampleChart returns a fixed chart setting. SmallFileLines produces the lines of a
 * small file text, which JoinCrLf joins with CR LF endings. ScopedLocale switches the process
 * locale for one test scope, so number texts with decimal commas can be checked under a German
 * locale, and its destructor restores the former C locale.
 */
#pragma once
// Profiles and profile-file texts built in code for the profile-file tests, the command tests
// and the benchmark.
#include <clocale>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "model/profile_file.h"
#include "model/profile_records.h"
#include "model/time_arithmetic.h"
#include "model/zone_order.h"

namespace alt::testing {

// A tour of `points` points whose values the file stores without loss: speeds in tenths,
// distances in hundredths, temperatures in tenths. Every channel varies, so a field read into the
// wrong channel shows.
inline void FillTour(TProfile& p, int points) {
  TDKPType& s = p.series;
  for (int i = 0; i < points; ++i) {
    // Every seventh point has pulse 0; the others run from 90 up to 186, because i % 97 is at most
    // 96.
    s.Pulse[i] = static_cast<std::uint16_t>(i % 7 == 0 ? 0 : 90 + i % 97);
    s.Speed[i] = (i * 7 % 600) / 10.0;
    s.Distance[i] = (i * 37) / 100.0;
    // Every fifth point drops by 250, so altitudes span -50 (point 0) to 1099, the MinAltitude and
    // MaxAltitude set in the header below.
    s.Altitude[i] = 200 + (i * 13) % 900 - (i % 5 == 0 ? 250 : 0);
    s.Surface[i] = static_cast<std::uint16_t>(i % 50 == 0 ? 1 + i / 50 % 4 : 0);
    // The multiple-of-97 test is made first, so points 0, 97 and 194 get symbols 42 to 44, and the
    // other multiples of 31 get 5.
    s.Symbol[i] = static_cast<std::uint16_t>(i % 97 == 0 ? 42 + i % 3 : i % 31 == 0 ? 5 : 0);
    s.Temperature[i] = ((i * 3) % 500 - 150) / 10.0;
    // The clock starts at 10:00:00 (36000 s) and steps 5 s, the same as the Interval set below.
    s.DaySeconds[i] = 36000 + i * 5;
    s.TimeText[i] = SecondsToClock(s.DaySeconds[i]);
    s.PointLabel[i] = i % 40 == 3 ? ";versteckt " + std::to_string(i) : i % 40 == 7 ? "Hütte " + std::to_string(i) : "";
    s.Cadence[i] = static_cast<std::uint16_t>(i % 3 == 0 ? 0 : 60 + i % 40);
  }
  // points must be at least 1, since the total distance below is read from point points - 1.
  p.LastIndex = points - 1;

  THRMGenType& h = p.header;
  h.UserMaxPulse = 191;
  h.AvgPulse = 131;
  h.MaxPulse = 186;
  h.Interval = 5;
  h.MaxPulsePercent = 97;
  h.AvgPulsePercent = 68;
  h.TourDate = "14.07.2007";
  h.StartTime = "10:00:00";
  h.TotalTime = "03:25:10";
  h.RidingTime = "03:01:45";
  h.TourName = "Über den Kamm";
  h.TourUrl = "http://touren.example/kamm";
  h.Category = 4;
  h.Difficulty = 3;
  h.MinAltitude = -50;
  h.MaxAltitude = 1099;
  h.Climb = 1834;
  h.Descent = 1790;
  h.MaxSpeed = 59.87;
  h.AvgSpeed = 21.45;
  h.NetAvgSpeed = 24.12;
  h.TotalDistance = s.Distance[points - 1];
  h.MinTemperature = -15.0f;
  h.MaxTemperature = 34.5f;
  // The map name holds a tab, the character that separates fields in the file lines.
  h.MapName = "Kompass 123\tNord";
  h.MapIsbn = "978-3-85491-000-0";
  h.Energy = 2345;

  // Markers use slots 1 to 3; slot 0 stays unfilled.
  p.MarkerCount = 3;
  for (int m = 1; m <= 3; ++m) {
    s.MarkerPos[m] = m * 1.25;
    s.MarkerHeight[m] = 300 + m;
    s.MarkerText[m] = std::to_string(m * 2) + ",5 %";
  }
  // The notes include an empty line, a tab and a "***" line, which is also the section line of the
  // file text.
  p.Notes = {"Erste Zeile", "", "Gegenwind\tab Mittag", "***"};
  p.ZoneSeconds[kInZone1] = 1000;
  p.ZoneSeconds[kBelowZone1] = 200;
  p.ZoneSeconds[kInZone2] = 3000;
  p.ZoneSeconds[kInZone3] = 400;
  p.ZoneSeconds[kAboveZone3] = 50;
}

inline ProfileChart SampleChart() {
  ProfileChart c;
  c.Phoehe = 550;
  c.Pbreite = 800;
  c.XSkala = 10;
  c.YSkala = 200;
  c.SF = 0.25;
  c.LowestAltitude = 100;
  c.Background = "Default.bmp";
  return c;
}

// Every line, the last one too, ends in CR LF.
inline std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The lines of a small version-11 file with `points` point lines at 10 s steps.
inline std::vector<std::string> SmallFileLines(int points, const std::string& version = "11") {
  std::vector<std::string> lines = {"BrixomantDatas", version + "\t600\t400\t550\t800\t10\t200\t25"};
  for (int i = 0; i < points; ++i) {
    // Point i has distance i * 10 (read back as i / 100 km), altitude 400 + i, a 10:00:00 + 10·i
    // clock, temperature 12,5 with a decimal comma, and cadence 80.
    lines.push_back("120\t255\t" + std::to_string(i * 10) + "\t" + std::to_string(400 + i) + "\t0\t0\t12,5\t" +
                    SecondsToClock(36000 + i * 10) + "\t\t80");
  }
  // The tail holds "***", the summary (with last index points - 1), the text line, the zone times,
  // the background, the source line (interval 10), the map name, the ISBN, then a marker section
  // and a note.
  lines.insert(lines.end(), {"***",
                             "150\t120\t110\t4500\t2010\t130\t170\t" + std::to_string(points - 1) +
                                 "\t88\t68\t191\t9,5\t18,0\t0\t00:45:00\t20,00\t500",
                             "01.02.03\t10:00:00\t01:00:00\t2\t3\tRunde", "200\t1000\t3000\t400\t50", "1\t",
                             "10\t12\thttp://x", "Karte", "ISBN", "***", "150\t420\t3,0 %", "***", "Notiz"});
  return lines;
}

// Sets the process locale (C and C++) for the scope. A German locale is looked for among the
// installed ones, else built into a temporary folder when localedef is there.
class ScopedLocale {
 public:
  // The current locale name is copied into a string at once, because later setlocale calls can
  // overwrite the text the returned pointer shows.
  explicit ScopedLocale(const std::string& name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    ok_ = name == "C" ? set("C") : setGerman();
  }
  // Only the C locale is given back its former name; the global C++ locale is always reset to
  // classic.
  ~ScopedLocale() {
    std::setlocale(LC_ALL, previous_.c_str());
    std::locale::global(std::locale::classic());
  }
  bool ok() const { return ok_; }

 private:
  // Sets the C and the C++ locale together; std::locale throws on an unknown name, which is
  // reported as failure.
  bool set(const char* name) {
    if (!std::setlocale(LC_ALL, name)) return false;
    try {
      std::locale::global(std::locale(name));
    } catch (const std::exception&) {
      return false;
    }
    return true;
  }
  bool setGerman() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE@euro"}) {
      if (set(name)) return true;
    }
    // Being static, the folder is built by localedef at most once per process; on failure an empty
    // path is kept, so later calls return false at once.
    static const std::filesystem::path built = [] {
      const auto dir = std::filesystem::temp_directory_path() / "altimara-locales";
      std::filesystem::create_directories(dir);
      const std::string cmd = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
      return std::system(cmd.c_str()) == 0 ? dir : std::filesystem::path();
    }();
    if (built.empty()) return false;
    ::setenv("LOCPATH", built.c_str(), 1);
    return set("de_DE.UTF-8");
  }

  std::string previous_;
  bool ok_ = false;
};

}  // namespace alt::testing
