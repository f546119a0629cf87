// Writes the seed inputs of tur_file_fuzz and text_export_fuzz from the test builders:
//   clang++ -std=c++20 -I tests -o /tmp/make_tour_file_seeds fuzz/make_tour_file_seeds.cpp
//   /tmp/make_tour_file_seeds fuzz/corpus
#include <filesystem>
#include <fstream>
#include <string>

#include "import/tour_file_builders.h"

namespace fs = std::filesystem;
using namespace alt::testing;

namespace {

// Creates the folder first, then writes the bytes in binary, replacing any existing file of that
// name.
void put(const fs::path& folder, const std::string& name, const std::string& bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

// Only version and records are set, so every other field of the spec keeps its default.
TurSpec tour(const std::string& version, int points, unsigned step) {
  TurSpec s;
  s.version = version;
  s.records = EvenRecords(points, step);
  return s;
}

// Each assignment from tour() starts a fresh spec, so the markers, notes and flags of one seed
// never carry into the next.
void turSeeds(const fs::path& dir) {
  TurSpec s = tour("3", 12, 5);
  s.markers = {{"10", "Brücke;links"}, {"30", "Hütte"}, {"900", "Ende"}};
  put(dir, "v3_markers", BuildTur(s));
  s = tour("3", 8, 2);
  s.fullLastRecord = true;
  s.notes = {"Regen", "Wind"};
  s.markers = {{"4", "Quelle"}};
  put(dir, "v3_full_last_record_notes", BuildTur(s));
  s = tour("2", 10, 10);
  s.energy = "Reserve";
  put(dir, "v2_sixteen_bytes", BuildTur(s));
  s = tour("1.4", 6, 20);
  s.start = "23:59";
  // Gives the seed a negative altitude and a negative temperature in records 2 and 3, alongside
  // the 23:59 start.
  s.records[2].altitude = -200;
  s.records[3].temperature = -5;
  put(dir, "midnight_negative", BuildTur(s));
  put(dir, "version_zero", BuildTur(tour("0", 3, 5)));
  s = tour("3", 5, 5);
  // Declares 9 records while only 5 are written.
  s.countLine = "9";
  s.markerCountLine = false;
  put(dir, "count_beyond_file", BuildTur(s));
  put(dir, "interval_zero", BuildTur(tour("3", 6, 60)));
  s = tour("3", 1, 5);
  s.records[0].pulse = 0;
  put(dir, "one_point", BuildTur(s));
}

// Each seed is the reader byte followed by the file. '\6' is 2 + 4: the XT reader with ride-time
// markers.
void textSeeds(const fs::path& dir) {
  // The first byte chooses the reader: 0 points, 1 commas, 2 XT (4 adds ride-time markers).
  put(dir, "ride_time_point", std::string(1, '\0') + BuildTextExport(true, EvenTextPoints(8)));
  put(dir, "time_comma", std::string(1, '\1') + BuildTextExport(false, EvenTextPoints(8, ',')));
  std::vector<TextPointSpec> points = EvenTextPoints(5);
  points[1].altitude = "hoch";
  points.back().rideTime = "01:30:00";
  put(dir, "skipped_lines", std::string(1, '\0') + BuildTextExport(true, points));
  // 86340 s is 23:59:00, the same time as the header line below.
  std::vector<XTLineSpec> lines = EvenXTLines(8, 86340);
  lines[3].marker = 1;
  lines[6].marker = 1;
  put(dir, "xt_midnight_markers", std::string(1, '\6') + BuildXTExport(lines, XTHeaderLine("23:59:00")));
  put(dir, "xt_one_line", std::string(1, '\2') + BuildXTExport(EvenXTLines(1)));
  // Gives the XT reader a header line of only two fields.
  put(dir, "xt_short_header", std::string(1, '\2') + BuildXTExport(EvenXTLines(4), "4\t500"));
}

}  // namespace

// Seeds go into the tur_file and text_export subfolders of the corpus folder given as the first
// argument, or of fuzz/corpus by default.
int main(int argc, char** argv) {
  const fs::path corpus = argc > 1 ? argv[1] : "fuzz/corpus";
  turSeeds(corpus / "tur_file");
  textSeeds(corpus / "text_export");
  return 0;
}
