/*
 * Tests loading, saving, save-as, overlay reading, concatenation and reading notes, all against a
 * Workspace whose profile and map folders live in a temp dir. Input files come either from the
 * writer (writeTour, through BuildProfileFile) or as raw CRLF-joined lines from SmallFileLines,
 * which lets a test break a single line. A ScriptedPrompter supplies button answers and
 * file-dialog results and records messages, beeps, progress and busy depth. Case loops reset the
 * prompter per case but reuse one workspace, so each case starts from whatever the previous load
 * left.
 */
#include "shell/profile_commands.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <memory>

#include "model/packed_text.h"
#include "model/profile_fixtures.h"
#include "model/read_list.h"
#include "platform/scripted_prompter.h"
#include "settings_test_support.h"
#include "shell/profile_commands_messages.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::FillTour;
using testing::JoinCrLf;
using testing::SampleChart;
using testing::SmallFileLines;

// Every command reads and writes in the folders set here, so they are created before any test body
// runs.
class ProfileCommands : public ::testing::Test {
 protected:
  ProfileCommands() {
    ws_->options.folders.profile = dir_.path() / "profile";
    ws_->options.folders.map = dir_.path() / "map";
    fs::create_directories(ws_->options.folders.profile);
    fs::create_directories(ws_->options.folders.map);
  }

  fs::path profileFolder() const { return ws_->options.folders.profile; }

  // A tour file of `points` points written by the writer, after `change`.
  fs::path writeTour(const std::string& name, int points, const std::function<void(TProfile&)>& change = {},
                     std::uint8_t source = 12) {
    auto p = std::make_unique<TProfile>();
    FillTour(*p, points);
    if (change) change(*p);
    const fs::path file = profileFolder() / name;
    // change runs before the file is built, so each case can damage or reshape the tour the writer
    // stores.
    testing::writeText(file, BuildProfileFile(*p, SampleChart(), source));
    return file;
  }
  fs::path writeText(const std::string& name, const std::string& text) {
    const fs::path file = profileFolder() / name;
    testing::writeText(file, text);
    return file;
  }
  // With a path given no file dialog is consulted; the dialog form is the overload without a file,
  // which takes its answer from fileAnswers.
  LoadProfileResult load(const fs::path& file) { return LoadProfile(*ws_, prompter_, true, true, file); }

  testing::TempDir dir_;
  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  ScriptedPrompter prompter_;
};

TEST_F(ProfileCommands, LoadSettlesHowTheWindowShowsTheTour) {
  struct Case {
    const char* name;
    std::function<void(TProfile&)> change;
    std::function<void(const LoadProfileResult&, const Workspace&, const ScriptedPrompter&)> check;
  };
  const std::vector<Case> cases = {
      {"a tour with distances", {},
       [](const LoadProfileResult& r, const Workspace& ws, const ScriptedPrompter& pr) {
         EXPECT_TRUE(pr.messages.empty());
         EXPECT_FALSE(r.timeAxis);
         EXPECT_TRUE(r.timeSwitchEnabled);
         EXPECT_TRUE(r.sectionModeEnabled);
         EXPECT_TRUE(r.computeTimeAxisParameters);
         EXPECT_TRUE(r.tvEnabled);
         // 200 points give LastIndex 199; zoomEndKm is the last point's distance and endDistance
         // the one before it.
         EXPECT_EQ(ws.profile.LastIndex, 199);
         EXPECT_EQ(r.zoomEndKm, ws.profile.series.Distance[199]);
         EXPECT_EQ(r.endDistance, ws.profile.series.Distance[198]);
         EXPECT_EQ(r.progressMaximum, 199);
         EXPECT_EQ(r.statusText, "Pixel: 800*550");
         EXPECT_EQ(r.stretchBoxValue, 25);
         EXPECT_EQ(r.rememberedSF, 0.25);
         EXPECT_EQ(r.rememberedXSkala, 10);
         EXPECT_EQ(r.tourStartSeconds, 36000);
         EXPECT_TRUE(r.markerCommandsEnabled);
         EXPECT_FALSE(r.pulseCurveOff);
       }},
      {"distances within 0.1 km: a time axis, and still every point",
       [](TProfile& p) {
         // Distance 0.1 at every point and 0.5 at the last keeps the whole tour within 0.1 km,
         // which turns on the time axis while all 200 points stay.
         for (int i = 0; i <= p.LastIndex; ++i) p.series.Distance[i] = i == p.LastIndex ? 0.5 : 0.1;
       },
       [](const LoadProfileResult& r, const Workspace& ws, const ScriptedPrompter&) {
         EXPECT_TRUE(r.timeAxis);
         EXPECT_FALSE(r.timeSwitchEnabled);
         EXPECT_FALSE(r.sectionModeEnabled);
         EXPECT_FALSE(r.tvEnabled);
         EXPECT_EQ(ws.profile.LastIndex, 199);
         EXPECT_EQ(r.zoomEndKm, 0.5);
       }},
      {"a tour of more than 24 hours is not shown over time",
       [](TProfile& p) {
         for (int i = 0; i <= p.LastIndex; ++i) p.series.Distance[i] = 0;
         p.header.TotalTime = "25:00:00";
       },
       [](const LoadProfileResult& r, const Workspace&, const ScriptedPrompter& pr) {
         EXPECT_FALSE(r.timeAxis);
         ASSERT_EQ(pr.messages.size(), 1u);
         EXPECT_EQ(pr.messages[0].text, kMultiDayText);
       }},
      {"a full day does not fit the time axis",
       [](TProfile& p) {
         for (int i = 0; i <= p.LastIndex; ++i) p.series.Distance[i] = 0;
         p.header.TotalTime = "24:00:00";
       },
       [](const LoadProfileResult& r, const Workspace&, const ScriptedPrompter& pr) {
         EXPECT_FALSE(r.timeAxis);
         ASSERT_EQ(pr.messages.size(), 1u);
         EXPECT_EQ(pr.messages[0].text, kMultiDayText);
       }},
      {"one second less than a day still does",
       [](TProfile& p) {
         for (int i = 0; i <= p.LastIndex; ++i) p.series.Distance[i] = 0;
         p.header.TotalTime = "23:59:59";
       },
       [](const LoadProfileResult& r, const Workspace&, const ScriptedPrompter& pr) {
         EXPECT_TRUE(r.timeAxis);
         EXPECT_TRUE(pr.messages.empty());
       }},
      {"no time at point 3: no time axis parameters",
       [](TProfile& p) { p.series.TimeText[3].clear(); },
       [](const LoadProfileResult& r, const Workspace&, const ScriptedPrompter&) {
         EXPECT_FALSE(r.computeTimeAxisParameters);
         EXPECT_FALSE(r.timeSwitchEnabled);
       }},
      {"no heart rate: pulse curve off, no markers: marker commands off",
       [](TProfile& p) {
         p.header.AvgPulse = 0;
         p.MarkerCount = 0;
       },
       [](const LoadProfileResult& r, const Workspace&, const ScriptedPrompter&) {
         EXPECT_TRUE(r.pulseCurveOff);
         EXPECT_FALSE(r.markerCommandsEnabled);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh prompter per case, so the messages checked belong to that case only.
    prompter_ = ScriptedPrompter();
    const fs::path file = writeTour("tour.alp", 200, c.change);
    const LoadProfileResult r = load(file);
    ASSERT_TRUE(r.loaded) << r.detail;
    EXPECT_TRUE(ws_->options.Loaded);
    EXPECT_FALSE(ws_->options.Changed);
    EXPECT_EQ(ws_->options.SourceCode, 5);
    EXPECT_EQ(ws_->options.StoredSourceCode, 12);
    EXPECT_EQ(ws_->options.FileName, "tour.alp");
    EXPECT_EQ(ws_->options.FullPath, file.string());
    EXPECT_EQ(r.recentPath, file.string());
    // Zero means every busy state started during the load was ended again, on success as well as
    // on failure.
    EXPECT_EQ(prompter_.busyDepth, 0);
    c.check(r, *ws_, prompter_);
  }
}

TEST_F(ProfileCommands, LoadTakesTheChartSettingsOfTheFile) {
  std::vector<std::string> lines = SmallFileLines(5);
  // The stored stretch of 0 is replaced by kDefaultStretch on load.
  lines[1] = "11\t600\t400\t480\t640\t5\t100\t0";  // a stored stretch of 0
  // The background named in the file does not exist, so the load falls back to options.BGPic.
  lines[11] = "1\tnirgends.bmp";
  lines[12] = "10\t3\t";
  testing::writeText(dir_.path() / "Default.bmp", "BM");
  ws_->options.BGPic = (dir_.path() / "Default.bmp").string();
  ws_->options.PN = 1;
  // A map file named M plus the tour's base name in the map folder is what enables the map
  // commands for runde.alp.
  testing::writeText(ws_->options.folders.map / "Mrunde.jpg", "jpg");
  const LoadProfileResult r = load(writeText("runde.alp", JoinCrLf(lines)));
  ASSERT_TRUE(r.loaded) << r.detail;
  const TOptions& o = ws_->options;
  EXPECT_EQ(o.Phoehe, 480);
  EXPECT_EQ(o.Pbreite, 640);
  EXPECT_EQ(o.XSkala, 5);
  EXPECT_EQ(o.YSkala, 100);
  EXPECT_EQ(o.SF, kDefaultStretch);
  EXPECT_EQ(o.DPAR[2], 0);
  EXPECT_EQ(o.StoredSourceCode, 3);
  EXPECT_FALSE(r.timeSwitchEnabled);  // a text import without times
  EXPECT_TRUE(r.sectionModeEnabled);
  EXPECT_EQ(r.background, dir_.path() / "Default.bmp");  // the stored one does not exist
  EXPECT_TRUE(r.mapCommandsEnabled);
  // With PN the zone seconds follow the pulses (120 bpm is below zone 1), not the file.
  EXPECT_EQ(ws_->profile.ZoneSeconds[kBelowZone1], 5 * 10);
  EXPECT_EQ(ws_->profile.ZoneSeconds[kInZone2], 0);
  EXPECT_EQ(ws_->profile.header.AvgTemperature, 12.5f);
}

TEST_F(ProfileCommands, FailedLoadsSayWhyAndLeaveTheProfileClearedAndNotLoaded) {
  const std::string good = JoinCrLf(SmallFileLines(3));
  // Builds a 3-point file with one line replaced, breaking exactly one field.
  auto withLine = [](int index, const std::string& line) {
    auto l = SmallFileLines(3);
    l[index] = line;
    return JoinCrLf(l);
  };
  struct Case {
    const char* name;
    std::optional<std::string> content;  // nullopt: no file
    std::vector<std::string> texts;      // the messages shown, in order
    std::vector<MsgKind> beeps;
  };
  const std::vector<Case> cases = {
      {"missing file", std::nullopt, {kFileMissingText}, {MsgKind::Warning}},
      {"not a profile file", "Hallo\r\n", {kUnknownFormatText}, {MsgKind::Warning}},
      {"packed and cut short", PackText(good).substr(0, 40), {kDamagedProfileText}, {MsgKind::Error}},
      {"a field that must be a number", withLine(3, "x"), {kDamagedProfileText}, {MsgKind::Error}},
      {"an unknown source code", withLine(10, "10\t99\t"), {kDamagedProfileText}, {MsgKind::Error}},
      {"no points", JoinCrLf(SmallFileLines(0)), {kDamagedProfileText}, {MsgKind::Error}},
      {"the former product's file", withLine(1, "150\t1"), {}, {}},
      {"newer and damaged", withLine(1, "12\tx"), {kNewerVersionLoadText, kDamagedProfileText},
       {MsgKind::Warning, MsgKind::Error}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case first loads a good 50-point tour, so a refused file must actively clear it and
    // reset Loaded.
    ASSERT_TRUE(load(writeTour("vorher.alp", 50)).loaded);
    const TOptions before = ws_->options;
    prompter_ = ScriptedPrompter();
    const fs::path file = profileFolder() / "kaputt.alp";
    // Remove the previous case's file so the missing-file case really finds nothing.
    fs::remove(file);
    if (c.content) testing::writeText(file, *c.content);

    // attempted is true for every case, even a missing file, because a path was given.
    const LoadProfileResult r = load(file);
    EXPECT_TRUE(r.attempted);
    EXPECT_FALSE(r.loaded);
    EXPECT_FALSE(ws_->options.Loaded);
    std::vector<std::string> shown;
    for (const auto& m : prompter_.messages) shown.push_back(m.text);
    EXPECT_EQ(shown, c.texts);
    EXPECT_EQ(prompter_.beeps, c.beeps);
    EXPECT_EQ(prompter_.busyDepth, 0);
    // The profile is checked only where a file existed; the former product's file shows no message
    // at all and still does not load.
    if (c.content) {
      EXPECT_EQ(ws_->profile.LastIndex, 0);
      EXPECT_EQ(ws_->profile.header.TourName, "");
      EXPECT_EQ(ws_->profile.series.Distance[1], 0);
      EXPECT_EQ(ws_->profile.Notes.size(), 0u);
      // A refused file brings none of its chart settings.
      EXPECT_EQ(ws_->options.Phoehe, before.Phoehe);
      EXPECT_EQ(ws_->options.SF, before.SF);
    }
  }
  // After the loop the prompter holds the last case's messages: the newer-version warning, then
  // the damaged-profile error.
  EXPECT_EQ(prompter_.messages.size(), 2u);
  EXPECT_EQ(prompter_.messages[1].kind, MsgKind::Error);
}

TEST_F(ProfileCommands, NewerVersionWarnsAndLoads) {
  auto l = SmallFileLines(4);
  // Replaces the first two characters of the version line with 12.
  l[1] = "12" + l[1].substr(2);
  const LoadProfileResult r = load(writeText("neu.alp", JoinCrLf(l)));
  EXPECT_TRUE(r.loaded) << r.detail;
  ASSERT_EQ(prompter_.messages.size(), 1u);
  EXPECT_EQ(prompter_.messages[0].text, kNewerVersionLoadText);
  // A newer file that parses loads with an Information message, while a newer damaged file gets a
  // Warning first.
  EXPECT_EQ(prompter_.messages[0].kind, MsgKind::Information);
}

TEST_F(ProfileCommands, MissingFileMayBeAPackedNamesakeUnderAnotherExtension) {
  // Only tour.dkp exists; loading tour.alp takes it and renames it, so afterwards only the .alp
  // name remains.
  writeTour("tour.dkp", 20);
  const LoadProfileResult r = load(profileFolder() / "tour.alp");
  EXPECT_TRUE(r.loaded);
  EXPECT_TRUE(fs::exists(profileFolder() / "tour.alp"));
  EXPECT_FALSE(fs::exists(profileFolder() / "tour.dkp"));

  // A plain-text namesake under .txt is not taken: the load reports a missing file and leaves
  // plain.txt in place.
  writeText("plain.txt", JoinCrLf(SmallFileLines(3)));
  EXPECT_FALSE(load(profileFolder() / "plain.alp").loaded);
  EXPECT_EQ(prompter_.lastText(), kFileMissingText);
  EXPECT_TRUE(fs::exists(profileFolder() / "plain.txt"));
}

TEST_F(ProfileCommands, OpenDialogChoosesTheFileAndCancellingChangesNothing) {
  const fs::path file = writeTour("wahl.alp", 30);
  ASSERT_TRUE(load(writeTour("alt.alp", 10)).loaded);
  // The first dialog answer cancels and the second picks the file.
  prompter_.fileAnswers = {std::nullopt, file.string()};
  const LoadProfileResult cancelled = LoadProfile(*ws_, prompter_, false, false);
  // A cancelled dialog reports no attempt and keeps the 10-point tour.
  EXPECT_FALSE(cancelled.attempted);
  EXPECT_EQ(ws_->profile.LastIndex, 9);
  const LoadProfileResult chosen = LoadProfile(*ws_, prompter_, false, false);
  EXPECT_TRUE(chosen.loaded);
  EXPECT_EQ(ws_->profile.LastIndex, 29);
  // A tour chosen in the dialog leaves recentPath empty, unlike a load with a given path.
  EXPECT_TRUE(chosen.recentPath.empty());
}

TEST_F(ProfileCommands, SaveAfterAnImportWritesAnAlpFileIntoTheProfileFolder) {
  FillTour(ws_->profile, 40);
  // The tab in the label comes back as a space after reloading.
  ws_->profile.series.PointLabel[5] = "Rast\tam See";
  ws_->options.FileName = "20070714.hrm";
  ws_->options.SourceCode = 16;
  ws_->options.Changed = true;
  ASSERT_TRUE(SaveProfile(*ws_, prompter_));
  EXPECT_TRUE(prompter_.messages.empty());
  EXPECT_FALSE(ws_->options.Changed);
  // The imported name keeps its base and gets the .alp extension, in the profile folder.
  EXPECT_EQ(ws_->options.FileName, "20070714.alp");
  const fs::path file = profileFolder() / "20070714.alp";
  EXPECT_EQ(ws_->options.FullPath, file.string());
  const std::string bytes = testing::readText(file);
  ASSERT_GE(bytes.size(), 2u);
  // The saved file begins with these two fixed bytes rather than plain text, yet loads again
  // below.
  EXPECT_EQ(bytes.substr(0, 2), "\x78\xDA");
  EXPECT_FALSE(prompter_.progress.empty());
  // Progress was reported, and the last value reported is -1.
  EXPECT_EQ(prompter_.progress.back(), -1);

  ASSERT_TRUE(load(file).loaded);
  EXPECT_EQ(ws_->profile.LastIndex, 39);
  EXPECT_EQ(ws_->profile.series.PointLabel[5], "Rast am See");
  EXPECT_EQ(ws_->options.StoredSourceCode, 16);
  // Saving a loaded tour keeps where its data came from.
  fs::remove(file);
  ASSERT_TRUE(SaveProfile(*ws_, prompter_));
  ASSERT_TRUE(load(file).loaded);
  EXPECT_EQ(ws_->options.StoredSourceCode, 16);
}

TEST_F(ProfileCommands, SavingOverAnExistingFileAsksFirst) {
  struct Case {
    const char* name;
    MsgButton answer;
    std::optional<std::string> dialog;  // what the save-as dialog answers, if it opens
    bool saved;
    bool oldFileKept;
    bool aborted;
  };
  // Yes overwrites. No opens save-as, writes anders.alp and keeps the old file. No followed by a
  // cancelled dialog writes nothing. Abort writes nothing and alone sets SaveAborted.
  const std::vector<Case> cases = {
      {"Yes replaces it", BtnYes, std::nullopt, true, false, false},
      {"No opens save as", BtnNo, "anders", true, true, false},
      {"No, then the dialog cancelled", BtnNo, std::nullopt, false, true, false},
      {"Abort writes nothing", BtnAbort, std::nullopt, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = writeText("tour.alp", "ALT");
    fs::remove(profileFolder() / "anders.alp");
    FillTour(ws_->profile, 10);
    ws_->options.FileName = "tour.alp";
    ws_->options.SaveToDialogFile = false;
    ws_->options.Changed = true;
    prompter_ = ScriptedPrompter();
    prompter_.answers = {c.answer};
    if (c.dialog) prompter_.fileAnswers = {(profileFolder() / *c.dialog).string()};

    EXPECT_EQ(SaveProfile(*ws_, prompter_), c.saved);
    ASSERT_GE(prompter_.messages.size(), 1u);
    EXPECT_EQ(prompter_.messages[0].text, kOverwriteQuestion);
    EXPECT_EQ(prompter_.messages[0].kind, MsgKind::Information);
    EXPECT_EQ(prompter_.messages[0].buttons, unsigned(BtnYes | BtnNo | BtnAbort));
    // The overwrite question is an Information message, but it is preceded by a Warning beep.
    EXPECT_EQ(prompter_.beeps, std::vector<MsgKind>{MsgKind::Warning});
    EXPECT_EQ(testing::readText(file) == "ALT", c.oldFileKept);
    EXPECT_EQ(fs::exists(profileFolder() / "anders.alp"), c.dialog.has_value());
    EXPECT_EQ(ws_->options.SaveAborted, c.aborted);
    // Changed stays true exactly when nothing was saved.
    EXPECT_EQ(ws_->options.Changed, !c.saved);
  }
}

TEST_F(ProfileCommands, SaveAsNamesTheFile) {
  struct Case {
    std::string chosen;
    std::string fileName;
  };
  // .hrm, .TUR and no extension all become .alp, while .txt is kept.
  const std::vector<Case> cases = {
      {"tour.hrm", "tour.alp"}, {"tour.TUR", "tour.alp"}, {"tour", "tour.alp"}, {"tour.txt", "tour.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    FillTour(ws_->profile, 5);
    ws_->options.FileName = "alt.alp";
    const fs::path elsewhere = dir_.path() / "woanders";
    fs::create_directories(elsewhere);
    prompter_.fileAnswers = {(elsewhere / c.chosen).string()};
    ASSERT_TRUE(SaveProfileAs(*ws_, prompter_));
    EXPECT_EQ(ws_->options.FileName, c.fileName);
    EXPECT_TRUE(fs::exists(elsewhere / c.fileName));
    // From now on plain saves go to the profile folder.
    EXPECT_FALSE(ws_->options.SaveToDialogFile);
    // The file was written elsewhere, yet FullPath and later plain saves point to the profile
    // folder.
    EXPECT_EQ(ws_->options.FullPath, (profileFolder() / c.fileName).string());
  }
  prompter_.fileAnswers = {std::nullopt};
  // A cancelled save-as dialog returns false.
  EXPECT_FALSE(SaveProfileAs(*ws_, prompter_));
}

TEST_F(ProfileCommands, FailedSaveLeavesTheOldFileAndTheChangedState) {
  const fs::path file = writeText("tour.alp", "ALT");
  // 2000 points make the file far larger than the 100-byte limit below.
  FillTour(ws_->profile, 2000);
  ws_->options.FileName = "tour.alp";
  ws_->options.Changed = true;
  prompter_.answers = {BtnYes};

  // Files may not grow beyond 100 bytes for this save: the write fails half way.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto* previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = SaveProfile(*ws_, prompter_);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(prompter_.lastText(), kSaveFailedText);
  EXPECT_EQ(prompter_.messages.back().kind, MsgKind::Warning);
  EXPECT_TRUE(ws_->options.Changed);
  // The old file keeps its content after the failed save.
  EXPECT_EQ(testing::readText(file), "ALT");
  int files = 0;
  // Only tour.alp remains, so the failed save left no temporary or partial file behind.
  for (const auto& entry : fs::directory_iterator(profileFolder())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(ProfileCommands, OverlayReadsBesideTheCurrentTourWhichStaysLoaded) {
  ASSERT_TRUE(load(writeTour("haupt.alp", 30)).loaded);
  const std::string name = ws_->profile.header.TourName;
  // 4711 is a marker value: every failed read below must leave the overlay buffer untouched.
  auto overlay = std::make_unique<TDKP2Type>();
  overlay->Altitude[0] = 4711;

  struct Case {
    const char* name;
    std::optional<std::string> content;
    std::string text;
    MsgKind kind;
    unsigned buttons;
  };
  // The message kind and buttons differ per failure: a missing file is Information with OK, while
  // an unknown or former-product file is an Error with Cancel.
  const std::vector<Case> cases = {
      {"missing", std::nullopt, kFileMissingText, MsgKind::Information, BtnOk},
      {"unknown", "Text\r\n", kUnknownFormatText, MsgKind::Error, BtnCancel},
      {"former product", [] {
         auto l = SmallFileLines(3);
         l[1] = "150\t1";
         return JoinCrLf(l);
       }(),
       kDkpIncompatibleText, MsgKind::Error, BtnCancel},
      {"damaged", JoinCrLf({"BrixomantDatas", "11", "x"}), kDamagedProfileText, MsgKind::Error, BtnOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompter_ = ScriptedPrompter();
    const fs::path file = profileFolder() / "zweit.alp";
    fs::remove(file);
    if (c.content) testing::writeText(file, *c.content);
    EXPECT_FALSE(ReadOverlay(*ws_, prompter_, file, *overlay).ok);
    ASSERT_EQ(prompter_.messages.size(), 1u);
    EXPECT_EQ(prompter_.messages[0].text, c.text);
    EXPECT_EQ(prompter_.messages[0].kind, c.kind);
    EXPECT_EQ(prompter_.messages[0].buttons, c.buttons);
    EXPECT_EQ(overlay->Altitude[0], 4711);
    EXPECT_TRUE(ws_->options.Loaded);
    // A failed overlay read leaves the main tour loaded with its 30 points.
    EXPECT_EQ(ws_->profile.LastIndex, 29);
  }

  // A good 40-point file fills the overlay and reports its point count and title, while the main
  // tour keeps its name.
  const OverlayOutcome ok = ReadOverlay(*ws_, prompter_, writeText("zweit.alp", JoinCrLf(SmallFileLines(40))), *overlay);
  ASSERT_TRUE(ok.ok);
  EXPECT_EQ(ok.pointCount, 40);
  EXPECT_EQ(ok.title.tourName, "Runde");
  EXPECT_EQ(overlay->Altitude[0], 400);
  bool anyPower = false;
  for (int i = 0; i < 40; ++i) anyPower |= overlay->Power[i] > 0;
  EXPECT_TRUE(anyPower);
  EXPECT_EQ(ws_->profile.header.TourName, name);
}

class Concatenation : public ProfileCommands {
 protected:
  // The current tour: `points` points, loaded from a file.
  void loadCurrent(int points) {
    // The prompter is reset after loading so only the concatenation's messages are checked.
    ASSERT_TRUE(load(writeText("erste.alp", JoinCrLf(SmallFileLines(points)))).loaded);
    prompter_ = ScriptedPrompter();
  }
};

TEST_F(Concatenation, FillsTheSeriesToTheLastSlotAndRefusesOneMore) {
  loadCurrent(10000);
  ASSERT_EQ(ws_->profile.LastIndex, 9999);
  // 10000 + 15002 points is one more than the series holds, while 10000 + 15001 fills it to index
  // 25000, which equals kProfileSlots - 1.
  const fs::path tooLong = writeText("lang.alp", JoinCrLf(SmallFileLines(15002)));
  // Copies of the distances and header to prove the refused join changed nothing.
  const std::vector<double> distances(ws_->profile.series.Distance.begin(), ws_->profile.series.Distance.end());
  const THRMGenType header = ws_->profile.header;

  EXPECT_FALSE(ConcatenateProfile(*ws_, prompter_, tooLong).ok);
  ASSERT_EQ(prompter_.messages.size(), 1u);
  EXPECT_EQ(prompter_.messages[0].text,
            "Limit von 25000 Datenpunkten erreicht!\rDie beiden ALP-Dateien können nicht miteinander verkettet werden.");
  EXPECT_EQ(ws_->profile.LastIndex, 9999);
  EXPECT_EQ(ws_->profile.series.Distance, distances);
  EXPECT_EQ(ws_->profile.header.AvgPulse, header.AvgPulse);
  EXPECT_EQ(ws_->profile.header.MaxPulse, header.MaxPulse);
  EXPECT_EQ(ws_->profile.header.TotalTime, header.TotalTime);

  prompter_ = ScriptedPrompter();
  const ConcatOutcome ok = ConcatenateProfile(*ws_, prompter_, writeText("passt.alp", JoinCrLf(SmallFileLines(15001))));
  EXPECT_TRUE(ok.ok);
  EXPECT_TRUE(prompter_.messages.empty());
  EXPECT_EQ(ws_->profile.LastIndex, kProfileSlots - 1);
  // Distances go on from the first tour's total distance.
  EXPECT_EQ(ws_->profile.series.Distance[10000], 1.5);
  EXPECT_EQ(ws_->profile.series.Distance[25000], 1.5 + 1500.0);
  EXPECT_EQ(ws_->profile.header.TotalDistance, 1501.5);
}

TEST_F(Concatenation, RecomputesTheTotalsOfTheJoinedTour) {
  loadCurrent(4);
  // Gives the second file's points pulses, altitudes, temperatures and times that differ from the
  // first file's, so the recomputed totals can be traced.
  auto second = SmallFileLines(3);
  second[2] = "0\t300\t0\t500\t0\t0\t10,0\t10:00:00\t\t0";
  second[3] = "180\t300\t10\t380\t0\t0\t20,0\t10:00:10\t\t0";
  second[10] = "5\t12\t";  // another recording interval
  const ConcatOutcome r = ConcatenateProfile(*ws_, prompter_, writeText("zwei.alp", JoinCrLf(second)));
  ASSERT_TRUE(r.ok);
  EXPECT_FALSE(r.pulseCurveOff);
  ASSERT_EQ(prompter_.messages.size(), 1u);
  EXPECT_EQ(prompter_.messages[0].text, kIntervalMismatchText);
  EXPECT_EQ(prompter_.messages[0].kind, MsgKind::Warning);

  const TProfile& p = ws_->profile;
  const THRMGenType& h = p.header;
  EXPECT_EQ(p.LastIndex, 6);
  // 4 + 3 points give LastIndex 6.
  EXPECT_EQ(h.TotalTime, "02:00:00");
  EXPECT_EQ(h.RidingTime, "01:30:00");
  EXPECT_EQ(h.TotalDistance, p.series.Distance[6]);
  EXPECT_EQ(h.TotalDistance, 1.5 + 0.2);
  EXPECT_EQ(h.MaxSpeed, 30.0);
  EXPECT_EQ(h.MaxPulse, 180);
  EXPECT_EQ(h.AvgPulse, (4 * 120 + 180 + 120) / 6);  // points without a heart rate do not count
  // 1.7 km over the total 7200 s gives AvgSpeed; over the riding time of 5400 s it gives
  // NetAvgSpeed.
  EXPECT_DOUBLE_EQ(h.AvgSpeed, 1.7 * 3600 / 7200);
  EXPECT_DOUBLE_EQ(h.NetAvgSpeed, 1.7 * 3600 / 5400);
  EXPECT_EQ(h.MaxAltitude, 500);
  EXPECT_EQ(h.MinAltitude, 380);
  EXPECT_EQ(p.import.Altitude[5], 380);
  // The temperature average counts all seven points.
  EXPECT_FLOAT_EQ(h.AvgTemperature, (4 * 12.5f + 10 + 20 + 12.5f) / 7);
}

TEST_F(Concatenation, RefusedFilesLeaveTheTourAsItWas) {
  loadCurrent(5);
  struct Case {
    const char* name;
    std::optional<std::string> content;
    std::string text;
  };
  // Replaces the version line of a 3-point file.
  auto version = [](const std::string& v) {
    auto l = SmallFileLines(3);
    l[1] = v;
    return JoinCrLf(l);
  };
  const std::vector<Case> cases = {
      {"missing", std::nullopt, kFileMissingText},
      {"unknown", "Text", kUnknownFormatText},
      {"version 60", version("60\t1"), kFaultyAlpText},
      {"damaged", JoinCrLf({"BrixomantDatas", "11", "1\t2"}), kDamagedProfileText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompter_ = ScriptedPrompter();
    const fs::path file = profileFolder() / "zwei.alp";
    fs::remove(file);
    if (c.content) testing::writeText(file, *c.content);
    EXPECT_FALSE(ConcatenateProfile(*ws_, prompter_, file).ok);
    EXPECT_EQ(prompter_.lastText(), c.text);
    // Every refusal keeps the 5-point tour and its average pulse of 130, and the tour stays
    // loaded.
    EXPECT_EQ(ws_->profile.LastIndex, 4);
    EXPECT_EQ(ws_->profile.header.AvgPulse, 130);
    EXPECT_TRUE(ws_->options.Loaded);
  }
}

TEST_F(ProfileCommands, NotesAloneFromTheProfileFolder) {
  writeTour("Notiz.alp", 5, [](TProfile& p) { p.Notes = {"eins", "zwei"}; });
  std::vector<std::string> lines = {"alt"};
  // The notes replace whatever the vector held before.
  EXPECT_TRUE(ReadProfileNotes(ws_->options, "Notiz.alp", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"eins", "zwei"}));
  // A name that differs only in case still finds the file.
  EXPECT_TRUE(ReadProfileNotes(ws_->options, "notiz.ALP", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"eins", "zwei"}));
  // A missing file gives false and leaves the vector empty.
  EXPECT_FALSE(ReadProfileNotes(ws_->options, "fehlt.alp", lines));
  EXPECT_TRUE(lines.empty());
  // A relative name that goes up out of the profile folder is refused.
  EXPECT_FALSE(ReadProfileNotes(ws_->options, "../profile/Notiz.alp", lines));
}

}  // namespace
}  // namespace alt
