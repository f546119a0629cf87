/*
 * Calls runCli directly with string streams to cover settings, --version, --help and bad commands.
 * The settings tests check that the command prints the corrected values, one line per table
 * setting outside the Elsewhere group. They also check that it warns on stderr about an unreadable
 * value and leaves the file byte for byte as it was. Without a store, runCli finds its file under
 * XDG_CONFIG_HOME.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "platform/qsettings_store.h"
#include "settings_test_support.h"
#include "shell/cli.h"
#include "shell/settings_table.h"

namespace alt {
namespace {

using testing::TempDir;

// Splits at each newline; a final newline adds no empty last line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

bool contains(const std::vector<std::string>& all, const std::string& line) {
  return std::find(all.begin(), all.end(), line) != all.end();
}

TEST(Cli, SettingsPrintsTheCorrectedValuesAndLeavesTheStoreAlone) {
  TempDir dir;
  const auto file = dir.path() / "Altimara.conf";
  // Every value here is one the command corrects. MaxHF 80 prints as 195, and DW "schief", no
  // number, prints as 65.
  const std::string ini = "[General]\nMaxHF=80\nSF=0\nFRP=20\nHMode=0\nGW=70\nDW=schief\n";
  testing::writeText(file, ini);
  QSettingsStore store(file.string());
  std::ostringstream out, err;
  ASSERT_EQ(runCli({"settings"}, out, err, &store), 0);

  const auto printed = lines(out.str());
  // ERWOpt and STA are not in the file, so their defaults are printed.
  for (const char* line : {"MaxHF=195", "SF=10", "FRP=9", "HMode=3", "DW=65", "ERWOpt=1,0,0,0", "STA=0"}) {
    EXPECT_TRUE(contains(printed, line)) << line;
  }
  std::size_t tableSize = 0;
  // Counting the table's settings outside Elsewhere shows the output has exactly that many lines.
  for (const Setting& s : SettingsTable()) tableSize += s.group != SettingGroup::Elsewhere;
  EXPECT_EQ(printed.size(), tableSize);
  // The unreadable DW is named on stderr.
  EXPECT_NE(err.str().find("DW"), std::string::npos);

  // Looking is not starting: no first-start mark, the old weight still there for the program.
  EXPECT_TRUE(store.sync());
  // Even after sync the file is unchanged, so neither corrections nor any mark were written back.
  EXPECT_EQ(testing::readText(file), ini);
}

TEST(Cli, SettingsReadsTheProgramsOwnStoreUnderTheConfigFolder) {
  TempDir dir;
  // ERWOpt is quoted in the file but must print without quotes.
  testing::writeText(dir.path() / "Lunavix/Altimara.conf", "[General]\nMaxHF=172\n[Printing]\nERWOpt=\"0,1,0,1\"\n");
  // The variable is saved and restored before any ASSERT, so a failing check cannot leave it
  // changed for later tests.
  const char* before = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = before ? before : "";
  ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  std::ostringstream out, err;
  // Without a store argument, runCli opens its own under the config folder.
  const int rc = runCli({"settings"}, out, err);
  if (before) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(rc, 0) << err.str();
  EXPECT_TRUE(contains(lines(out.str()), "MaxHF=172"));
  EXPECT_TRUE(contains(lines(out.str()), "ERWOpt=0,1,0,1"));
}

TEST(Cli, VersionAndHelpGoToStandardOutput) {
  std::ostringstream out, err;
  EXPECT_EQ(runCli({"--version"}, out, err), 0);
  EXPECT_EQ(out.str(), "altimara-cli 0.1.0\n");
  std::ostringstream helpOut, helpErr;
  EXPECT_EQ(runCli({"--help"}, helpOut, helpErr), 0);
  EXPECT_NE(helpOut.str().find("settings"), std::string::npos);
  // Neither --version nor --help writes anything to stderr.
  EXPECT_TRUE(err.str().empty());
  EXPECT_TRUE(helpErr.str().empty());
}

TEST(Cli, UnknownOrMissingCommandsFailWithTheUsageOnStandardError) {
  using Args = std::vector<std::string>;
  // Cases are: no arguments, an unknown command, and settings with an extra argument. Each fails
  // with nothing on stdout.
  for (const Args& args : {Args{}, Args{"frobnicate"}, Args{"settings", "x"}}) {
    std::ostringstream out, err;
    EXPECT_NE(runCli(args, out, err), 0);
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find("Aufruf: altimara-cli"), std::string::npos);
  }
}

}  // namespace
}  // namespace alt
