/*
 * Tests that registering the profile file type writes a MIME package file and a desktop entry
 * under a given data folder, then runs two desktop tools in a fixed order. They also check that
 * the result is reported as a bool, with a balloon only when errors are to be shown. FakeTools
 * hands out a runner that records each tool call and answers Failed for one chosen tool, so call
 * order and tool failures can be checked without running real programs. Separate tests pin down
 * how the program path is quoted in the Exec line, and that the process runner passes arguments to
 * a tool without a shell.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/scripted_prompter.h"
#include "settings_test_support.h"
#include "shell/file_association.h"

namespace alt {
namespace {

using testing::readText;
using testing::TempDir;

// One recorded runner call: the tool name and its argument list, in the order they were passed.
struct ToolCall {
  std::string tool;
  std::vector<std::string> args;
};

// A runner that records its calls and answers `result` for the tool named `failing`.
struct FakeTools {
  std::vector<ToolCall> calls;
  // Empty by default, so no tool name matches and every call answers Done.
  std::string failing;
  // A test may change this, for example to Missing, to see how the code under test treats that
  // answer.
  ToolResult failure = ToolResult::Failed;

  // The lambda captures this, so the FakeTools must outlive the runner it returns; calls are
  // appended in the order the code under test makes them.
  ToolRunner runner() {
    return [this](const std::string& tool, const std::vector<std::string>& args) {
      calls.push_back({tool, args});
      return tool == failing ? failure : ToolResult::Done;
    };
  }
};

TEST(RegisterFileType, WritesTheTypeAndTheDesktopEntryThenUpdatesTheDesktop) {
  TempDir dir;
  FakeTools tools;
  ScriptedPrompter prompter;
  // Data folder, program path and runner together; with the temp dir as data folder, the files
  // land under its mime/packages and applications subfolders.
  const FileAssociation where{dir.path(), "/opt/altimara/altimara", tools.runner()};
  ASSERT_TRUE(RegisterFileType(true, prompter, where));

  const std::string xml = readText(dir.path() / "mime/packages/altimara.xml");
  EXPECT_NE(xml.find("<mime-type type=\"application/x-altimara-profile\">"), std::string::npos);
  EXPECT_NE(xml.find("<glob pattern=\"*.alp\"/>"), std::string::npos);
  EXPECT_NE(xml.find("<comment>Altimara Datafile</comment>"), std::string::npos);
  const std::string desktop = readText(dir.path() / "applications/altimara.desktop");
  EXPECT_NE(desktop.find("\nExec=/opt/altimara/altimara %f\n"), std::string::npos);
  EXPECT_NE(desktop.find("\nMimeType=application/x-altimara-profile;\n"), std::string::npos);

  // Exactly two calls: first the MIME database update on the mime folder, then setting the desktop
  // entry as default for the type, so the order is part of the contract.
  ASSERT_EQ(tools.calls.size(), 2u);
  EXPECT_EQ(tools.calls[0].tool, "update-mime-database");
  EXPECT_EQ(tools.calls[0].args, std::vector<std::string>{(dir.path() / "mime").string()});
  EXPECT_EQ(tools.calls[1].tool, "xdg-mime");
  EXPECT_EQ(tools.calls[1].args,
            (std::vector<std::string>{"default", "altimara.desktop", "application/x-altimara-profile"}));
  // showErrors is true here, yet success produces no balloon.
  EXPECT_TRUE(prompter.balloons.empty());
}

TEST(RegisterFileType, ReplacesAnEarlierRegistrationWithoutLeavingTemporaryFiles) {
  TempDir dir;
  // An earlier entry with an old Exec path, which the registration must overwrite.
  testing::writeText(dir.path() / "applications/altimara.desktop", "[Desktop Entry]\nExec=/old/altimara %f\n");
  ScriptedPrompter prompter;
  // A null runner does not make the registration fail.
  ASSERT_TRUE(RegisterFileType(false, prompter, {dir.path(), "/new/altimara", nullptr}));
  EXPECT_NE(readText(dir.path() / "applications/altimara.desktop").find("Exec=/new/altimara %f"), std::string::npos);
  // Counting every entry in the applications folder catches any temporary file left beside the
  // desktop entry; only the replaced entry may remain.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "applications")) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

// A runner that answers Missing for every tool still gives true and no balloon, so tools that are
// not installed do not count as errors.
TEST(RegisterFileType, MissingToolsAreNoFailure) {
  TempDir dir;
  ScriptedPrompter prompter;
  const FileAssociation where{dir.path(), "/opt/altimara/altimara",
                              [](const std::string&, const std::vector<std::string>&) { return ToolResult::Missing; }};
  EXPECT_TRUE(RegisterFileType(true, prompter, where));
  EXPECT_TRUE(prompter.balloons.empty());
}

// One way to make registration fail: the data folder is a plain file, a named tool fails, or the
// program path cannot go into a desktop entry.
struct FailureCase {
  const char* what;
  bool dataHomeIsAFile;
  std::string failingTool;
  std::string program;
};

TEST(RegisterFileType, AnyFailureGivesFalseAndIsShownOnlyWhenAskedFor) {
  const std::vector<FailureCase> cases = {
      {"data folder not writable", true, "", "/opt/altimara/altimara"},
      {"mime database", false, "update-mime-database", "/opt/altimara/altimara"},
      {"default application", false, "xdg-mime", "/opt/altimara/altimara"},
      {"program path with a line break", false, "", "/opt/alti\nmara"},
  };
  for (const FailureCase& c : cases) {
    // Each failure runs twice: the result is false either way, and exactly one balloon appears
    // only when showErrors is true.
    for (bool showErrors : {true, false}) {
      TempDir dir;
      auto dataHome = dir.path() / "share";
      // A plain file at the data-home path means no folders can be created beneath it.
      if (c.dataHomeIsAFile) testing::writeText(dataHome, "not a folder");
      FakeTools tools;
      tools.failing = c.failingTool;
      ScriptedPrompter prompter;
      EXPECT_FALSE(RegisterFileType(showErrors, prompter, {dataHome, c.program, tools.runner()})) << c.what;
      EXPECT_EQ(prompter.balloons.size(), showErrors ? 1u : 0u) << c.what;
      if (showErrors && !prompter.balloons.empty()) {
        // rfind with start 0 returning 0 means the balloon begins with this fixed prefix; the
        // cause follows after it.
        EXPECT_EQ(prompter.balloons[0].rfind("Die Dateiverknüpfung (ALP-Dateien) kann nicht eingerichtet werden: ", 0),
                  0u)
            << c.what;
      }
      // Failures never use a message box, only the balloon.
      EXPECT_TRUE(prompter.messages.empty());
    }
  }
}

TEST(DesktopEntry, QuotesTheProgramPathAsDesktopsReadIt) {
  struct Case {
    std::string program;
    std::optional<std::string> exec;  // the Exec line's value without " %f"
  };
  // A plain path stays as it is; a space puts the whole path in double quotes; % is doubled so it
  // is not read as a field code like %f; a tab cannot be written, and desktopEntry returns
  // nullopt.
  const std::vector<Case> cases = {
      {"/opt/altimara/altimara", "/opt/altimara/altimara"},
      {"/home/a b/altimara", "\"/home/a b/altimara\""},
      {"/srv/100%/altimara", "/srv/100%%/altimara"},
      // Inside quotes $ and \ are escaped, and the line's own escaping doubles every backslash.
      {"/srv/a$b/altimara", "\"/srv/a\\\\$b/altimara\""},
      {"/srv/a\"b/altimara", "\"/srv/a\\\\\"b/altimara\""},
      {"/srv/a\tb/altimara", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto entry = desktopEntry(c.program);
    // A nullopt entry must match a nullopt expectation, and only then is the Exec line left
    // unchecked.
    ASSERT_EQ(entry.has_value(), c.exec.has_value()) << c.program;
    if (entry) {
      EXPECT_NE(entry->find("\nExec=" + *c.exec + " %f\n"), std::string::npos) << *entry;
    }
  }
}

TEST(ProcessToolRunner, PassesArgumentsWithoutAShellAndReportsTheOutcome) {
  TempDir dir;
  const auto record = dir.path() / "args.txt";
  const auto tool = dir.path() / "fake-tool";
  // The script appends each argument in brackets, one per line, to the record file.
  testing::writeText(tool, "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\" >> '" + record.string() +
                               "'; done\n");
  ::chmod(tool.c_str(), 0755);
  testing::writeText(dir.path() / "failing-tool", "#!/bin/sh\nexit 3\n");
  ::chmod((dir.path() / "failing-tool").c_str(), 0755);

  // Tools are looked up only in the given folder list.
  const ToolRunner run = processToolRunner({dir.path().string()});
  // "a b", "$HOME" and "*" must come back literally, which rules out word splitting, variable
  // expansion and globbing by a shell.
  EXPECT_EQ(run("fake-tool", {"a b", "$HOME", "*"}), ToolResult::Done);
  EXPECT_EQ(readText(record), "[a b]\n[$HOME]\n[*]\n");
  // A nonzero exit (3 here) is Failed, while a name not found in the folder list is Missing.
  EXPECT_EQ(run("failing-tool", {}), ToolResult::Failed);
  EXPECT_EQ(run("no-such-tool-here", {}), ToolResult::Missing);
}

}  // namespace
}  // namespace alt
