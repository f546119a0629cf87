/*
 * Exercises ConcatenateCommand and SaveConcateFile on a Workspace whose first tour (200 points) is
 * loaded by the fixture, with a second tour (100 points) waiting on disk. ScriptedPrompter hands
 * out button answers and file choices in order and records every message. A join leaves LastIndex
 * at 299, while a refused or failed one leaves it at 199. The tests cover the save question before
 * joining, the delete question after a join with shift, a failed join, an empty workspace, and
 * saving under the fixed concat name.
 */
#include "shell/concat_commands.h"

#include <gtest/gtest.h>

#include "model/profile_file.h"
#include "model/profile_fixtures.h"
#include "platform/scripted_prompter.h"
#include "settings_test_support.h"
#include "shell/load_view.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

class ConcatCommand : public ::testing::Test {
 protected:
  // The profile folder is set before loading, and afterLoad brings the view up to date. The
  // prompter is reset last so that nothing from loading counts in the tests.
  ConcatCommand() {
    ws->options.folders.profile = dir.path();
    first = writeTour("erste.alp", 200);
    second = writeTour("zweite.alp", 100);
    const LoadProfileResult loaded = LoadProfile(*ws, prompter, true, true, first);
    commands.afterLoad(loaded);
    prompter = ScriptedPrompter{};
  }

  fs::path writeTour(const std::string& name, int points) {
    auto p = std::make_unique<TProfile>();
    testing::FillTour(*p, points);
    const fs::path file = dir.path() / name;
    testing::writeText(file, BuildProfileFile(*p, testing::SampleChart(), 12));
    return file;
  }

  testing::TempDir dir;
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  ChartViewState view;
  ScriptedPrompter prompter;
  // Holds references to ws, view and prompter, so it must be declared after them. Assigning a new
  // ScriptedPrompter later keeps the object these references point to.
  ViewCommands commands{*ws, view, prompter};
  fs::path first, second;
};

TEST_F(ConcatCommand, SaveQuestionDecidesWhetherToGoOn) {
  struct Case {
    const char* name;
    std::vector<MsgButton> answers;
    bool joined;
    bool saved;
  };
  const Case cases[] = {
      {"Yes saves, then joins", {BtnYes, BtnYes}, true, true},
      {"No joins without saving", {BtnNo}, true, false},
      {"Cancel stops before the dialog", {BtnCancel}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rewritten and reloaded each case, because a Yes case saved over the file and an earlier join
    // left 300 points.
    first = writeTour("erste.alp", 200);
    ASSERT_TRUE(commands.afterLoad(LoadProfile(*ws, prompter, true, true, first)).rebuildChart);
    // The change flag makes the save question appear, and the new name reveals on rereading
    // whether the save happened.
    ws->options.Changed = true;
    ws->profile.header.TourName = "geändert";
    prompter = ScriptedPrompter{};
    prompter.answers.assign(c.answers.begin(), c.answers.end());
    prompter.fileAnswers.push_back(second.string());
    const ConcatCommandResult r = ConcatenateCommand(*ws, prompter, commands, false);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages[0].text, "\rProfildaten wurden verändert!\rSpeichern unter erste.alp?");
    EXPECT_EQ(r.joined, c.joined);
    // 200 + 100 points give indices 0 to 299 after a join.
    EXPECT_EQ(ws->profile.LastIndex, c.joined ? 299 : 199);
    // The file answer is used up only when the command goes on to the dialog; Cancel leaves it
    // unused.
    EXPECT_EQ(prompter.fileAnswers.empty(), c.joined);
    auto reread = std::make_unique<Workspace>();
    ScriptedPrompter quiet;
    // Reading the file into a separate workspace shows what was actually saved.
    LoadProfile(*reread, quiet, true, false, first);
    EXPECT_EQ(reread->profile.header.TourName == "geändert", c.saved);
    if (c.joined) {
      EXPECT_TRUE(ws->options.Changed);
      EXPECT_TRUE(r.effects.rebuildChart);
      EXPECT_EQ(r.effects.valueBar, ValueBarShows::Totals);
      EXPECT_FALSE(view.zoom.zoomed);
      // After a join the zoom covers the whole joined tour up to its last point.
      EXPECT_DOUBLE_EQ(view.zoom.endKm, ws->profile.series.Distance[299]);
      EXPECT_DOUBLE_EQ(commands.display().rememberedXSkala, ws->options.XSkala);
    }
  }
}

TEST_F(ConcatCommand, ShiftAsksWhetherTheAppendedFileGoes) {
  struct Case {
    const char* name;
    bool shift;
    MsgButton answer;
    bool deleted;
  };
  const Case cases[] = {
      {"Shift and Yes", true, BtnYes, true},
      {"Shift and No", true, BtnNo, false},
      {"without Shift no question", false, BtnYes, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rewritten each case because a Yes case deletes it.
    second = writeTour("zweite.alp", 100);
    commands.afterLoad(LoadProfile(*ws, prompter, true, true, first));
    prompter = ScriptedPrompter{};
    prompter.answers.push_back(c.answer);
    prompter.fileAnswers.push_back(second.string());
    const ConcatCommandResult r = ConcatenateCommand(*ws, prompter, commands, c.shift);
    EXPECT_TRUE(r.joined);
    EXPECT_EQ(r.appendedDeleted, c.deleted);
    EXPECT_EQ(fs::exists(second), !c.deleted);
    if (c.shift) {
      // With shift, the only message is the delete question; without shift the scripted Yes stays
      // unused.
      ASSERT_EQ(prompter.messages.size(), 1u);
      EXPECT_EQ(prompter.messages[0].text, "Soll die verkettete ALP-Datei gelöscht werden?");
      EXPECT_EQ(prompter.messages[0].kind, MsgKind::Confirmation);
    } else {
      EXPECT_TRUE(prompter.messages.empty());
    }
  }
}

TEST_F(ConcatCommand, FailedJoinAsksNothingAndKeepsTheTour) {
  // The text is no profile, so the join fails. The scripted Yes would answer a delete question if
  // one were asked, and the file still existing shows none was.
  testing::writeText(dir.path() / "kaputt.alp", "kein Profil");
  prompter.fileAnswers.push_back((dir.path() / "kaputt.alp").string());
  prompter.answers.push_back(BtnYes);
  const ConcatCommandResult r = ConcatenateCommand(*ws, prompter, commands, true);
  EXPECT_FALSE(r.joined);
  EXPECT_FALSE(r.appendedDeleted);
  EXPECT_TRUE(fs::exists(dir.path() / "kaputt.alp"));
  EXPECT_EQ(ws->profile.LastIndex, 199);
  // The workspace loaded in the fixture stays unchanged.
  EXPECT_FALSE(ws->options.Changed);
  for (const auto& m : prompter.messages) EXPECT_NE(m.text, kConcatDeleteQuestion);
}

TEST_F(ConcatCommand, NothingWithoutAProfile) {
  auto empty = std::make_unique<Workspace>();
  ChartViewState otherView;
  ViewCommands other(*empty, otherView, prompter);
  prompter.fileAnswers.push_back(second.string());
  EXPECT_FALSE(ConcatenateCommand(*empty, prompter, other, false).joined);
  // Without a profile the file dialog is never opened, so its answer is still waiting.
  EXPECT_EQ(prompter.fileAnswers.size(), 1u);
  EXPECT_FALSE(SaveConcateFile(*empty, prompter));
}

TEST_F(ConcatCommand, F7SavesUnderTheConcateName) {
  ASSERT_TRUE(SaveConcateFile(*ws, prompter));
  EXPECT_TRUE(fs::exists(dir.path() / "000_ConcateFile.alp"));
  EXPECT_EQ(ws->options.FileName, "000_ConcateFile.alp");
  EXPECT_EQ(WindowTitleFor(ws->options), "000_ConcateFile.alp - Altimara");
  // The leading and trailing spaces are dropped in the title: "  Alpen 2026 " shows as "(Alpen
  // 2026)".
  ws->options.personal.Dataname = "  Alpen 2026 ";  // a current tour database is named in brackets
  EXPECT_EQ(WindowTitleFor(ws->options), "000_ConcateFile.alp - Altimara (Alpen 2026)");
  ws->options.personal.Dataname.clear();

  // A second F7 meets the file: refusing the overwrite keeps the former name.
  ws->options.FileName = "erste.alp";
  ws->options.FullPath = first.string();
  // The file from the first save is still there, so this answer goes to the overwrite question.
  prompter.answers.push_back(BtnAbort);
  EXPECT_FALSE(SaveConcateFile(*ws, prompter));
  EXPECT_EQ(ws->options.FileName, "erste.alp");
  EXPECT_EQ(ws->options.FullPath, first.string());
}

}  // namespace
}  // namespace alt
