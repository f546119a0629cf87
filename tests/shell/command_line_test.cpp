/*
 * A table test of parseCommandLine. Only the first argument decides, /R and /F match in any case,
 * and trailing spaces are dropped. For any other argument the last extension of the last path part
 * chooses between LoadAlp, OpenZip and Import, so "/Rx" and "x.alp.bak" both import.
 */
#include <gtest/gtest.h>

#include "shell/command_line.h"

namespace alt {
namespace {

using K = CommandLineAction::Kind;

struct Case {
  std::vector<std::string> args;
  // Compared with EXPECT_EQ, so CommandLineAction needs operator==.
  CommandLineAction expected;
};

TEST(ParseCommandLine, OnlyTheFirstParameterCountsAndCaseDoesNot) {
  const std::vector<Case> cases = {
      {{}, {K::None, ""}},
      {{""}, {K::None, ""}},
      {{"/R"}, {K::Register, ""}},
      {{"/r"}, {K::Register, ""}},
      {{"/r", "tour.alp"}, {K::Register, ""}},  // registering loads nothing
      {{"/F"}, {K::Ignore, ""}},
      {{"/f "}, {K::Ignore, ""}},
      {{"x.ALP "}, {K::LoadAlp, "x.ALP"}},
      {{"/home/rad/Touren/Rhön 2007.alp"}, {K::LoadAlp, "/home/rad/Touren/Rhön 2007.alp"}},
      {{"y.zip"}, {K::OpenZip, "y.zip"}},
      {{"/data/archiv.Zip", "/R"}, {K::OpenZip, "/data/archiv.Zip"}},
      {{"z.tur"}, {K::Import, "z.tur"}},
      {{"/tmp/alp.d/export"}, {K::Import, "/tmp/alp.d/export"}},  // a dot in a folder is no extension
      {{"/tmp/x.alp.bak"}, {K::Import, "/tmp/x.alp.bak"}},
      {{"/Rx"}, {K::Import, "/Rx"}},
  };
  for (const Case& c : cases) {
    const std::string shown = c.args.empty() ? "<none>" : c.args.front();
    EXPECT_EQ(parseCommandLine(c.args), c.expected) << shown;
  }
}

}  // namespace
}  // namespace alt
