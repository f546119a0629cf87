/*
 * Provides the shared pieces from which each import test builds its own set of fresh objects.
 * RecordingTourHost turns every host callback into a counter, a flag or an entry in shown, and
 * answers the save question and profile loads from fields a test sets beforehand. ImportTempDir
 * gives its owner a folder that write fills and the destructor removes. WorkspaceWithTour and
 * ExpectSameProfile work as a pair: one builds the edited tour, the other compares a profile
 * against a copy of it.
 */
#pragma once
// A host for the tour-file import that records what it was asked, a temporary folder, and a
// comparison of two profiles that names the first field in which they differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/tour_file_import.h"
#include "model/workspace.h"
#include "platform/clock.h"
#include "platform/scripted_prompter.h"

namespace alt::testing {

namespace fs = std::filesystem;

class RecordingTourHost : public TourFileHost {
 public:
  // Keeps only the last call, so tests see the final maximum and position, not the sequence.
  void progress(int position, int maximum) override {
    lastPosition = position;
    lastMaximum = maximum;
  }
  void hideProgress() override { ++progressHidden; }
  void pulseCurveOff() override { pulseOff = true; }
  void noTimeAxis() override { timeAxisOff = true; }
  void ShowArchive(const fs::path& f) override { shown.push_back("archive:" + f.filename().string()); }
  void ShowXTRawData(const fs::path& f) override { shown.push_back("xt:" + f.filename().string()); }
  void ShowZelRawData(const fs::path& f) override { shown.push_back("zel:" + f.filename().string()); }
  // Records the request before answering, so a test can see the load was asked for even when
  // loadResult is false.
  bool LoadProfileFile(const fs::path& f) override {
    shown.push_back("load:" + f.filename().string());
    return loadResult;
  }
  // Counts every call; setting saveAnswer to false makes the import end as cancelled, as the tests
  // expect.
  bool AskToSaveChanges() override {
    ++asked;
    return saveAnswer;
  }

  // -1 means progress was never called.
  int lastPosition = -1, lastMaximum = -1, progressHidden = 0, asked = 0;
  bool pulseOff = false, timeAxisOff = false;
  bool loadResult = true, saveAnswer = true;
  std::vector<std::string> shown;
};

class ImportTempDir {
 public:
  ImportTempDir() {
    // mkdtemp replaces the trailing XXXXXX in name's own buffer and creates a directory with that
    // unique name; name.data() is writable since C++17.
    std::string name = (fs::temp_directory_path() / "altimara-import-XXXXXX").string();
    path_ = ::mkdtemp(name.data());
  }
  ~ImportTempDir() {
    std::error_code ec;
    // The error_code overload does not throw, so the destructor stays quiet if removal fails.
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  fs::path write(const std::string& name, const std::string& bytes) const {
    const fs::path file = path_ / name;
    // Binary mode keeps CR LF and high bytes exactly; the temporary stream closes at the end of
    // the statement, so the file is complete before its path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  fs::path path_;
};

// A workspace whose current profile is a small edited tour, as a person has it open.
inline std::unique_ptr<Workspace> WorkspaceWithTour() {
  auto ws = std::make_unique<Workspace>();
  TProfile& p = ws->profile;
  // Four points, indices 0 to 3, to match LastIndex 3; TotalDistance 4.5 is the distance at index
  // 3.
  for (int i = 0; i <= 3; ++i) {
    p.series.Distance[i] = i * 1.5;
    p.series.Altitude[i] = 700 + 10 * i;
    p.series.TimeText[i] = "09:0" + std::to_string(i) + ":00";
    // Day seconds start at 32400 (09:00:00) and move 60 s a point, in step with TimeText.
    p.series.DaySeconds[i] = 32400 + 60 * i;
    p.series.Pulse[i] = static_cast<std::uint16_t>(130 + i);
    p.import.Distance[i] = i * 1.5;
  }
  // A label, a marker, a note and a name, so a replacing import can be seen to drop each of them.
  p.series.PointLabel[2] = "Hütte";
  p.LastIndex = 3;
  p.MarkerCount = 1;
  p.series.MarkerPos[1] = 2.0;
  p.series.MarkerText[1] = "5.0 %";
  p.Notes = {"offen"};
  p.header.TourName = "Bestehende Tour";
  p.header.TotalDistance = 4.5;
  // Loaded and Changed set and two different source codes, so an import must reset or overwrite
  // each of them to pass.
  ws->options.Loaded = true;
  ws->options.Changed = true;
  ws->options.FileName = "bestehend.alp";
  ws->options.SourceCode = 5;
  ws->options.StoredSourceCode = 12;
  return ws;
}

// Each field gets its own EXPECT_EQ so a failure names the field; only the fields listed here are
// compared.
inline void ExpectSameProfile(const TProfile& a, const TProfile& b) {
  EXPECT_EQ(a.LastIndex, b.LastIndex);
  EXPECT_EQ(a.MarkerCount, b.MarkerCount);
  EXPECT_EQ(a.Notes, b.Notes);
  EXPECT_EQ(a.ZoneSeconds, b.ZoneSeconds);
  EXPECT_EQ(a.series.Distance, b.series.Distance);
  EXPECT_EQ(a.series.Altitude, b.series.Altitude);
  EXPECT_EQ(a.series.TimeText, b.series.TimeText);
  EXPECT_EQ(a.series.DaySeconds, b.series.DaySeconds);
  EXPECT_EQ(a.series.Pulse, b.series.Pulse);
  EXPECT_EQ(a.series.Speed, b.series.Speed);
  EXPECT_EQ(a.series.PointLabel, b.series.PointLabel);
  EXPECT_EQ(a.series.MarkerPos, b.series.MarkerPos);
  EXPECT_EQ(a.series.MarkerText, b.series.MarkerText);
  EXPECT_EQ(a.import.Distance, b.import.Distance);
  EXPECT_EQ(a.import.PointLabel, b.import.PointLabel);
  EXPECT_EQ(a.header.TourName, b.header.TourName);
  EXPECT_EQ(a.header.TotalDistance, b.header.TotalDistance);
  EXPECT_EQ(a.header.Climb, b.header.Climb);
}

}  // namespace alt::testing
