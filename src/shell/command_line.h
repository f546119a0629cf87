#pragma once
// The program's command line: what its first parameter asks for. Deciding is kept apart from doing
// so that the decision can be checked without a window.
#include <string>
#include <vector>

namespace alt {

struct CommandLineAction {
  enum Kind {
    None,      // no parameter
    Register,  // "/R": set up the file association and say so
    Ignore,    // "/F": accepted, nothing to do
    LoadAlp,   // a profile file
    OpenZip,   // an archive for the archive viewer
    Import,    // any other file: the importer is chosen by its extension
  };
  Kind kind = None;
  std::string path;  // the file for LoadAlp, OpenZip and Import

  bool operator==(const CommandLineAction&) const = default;
};

// `args` are the parameters without the program name. Only the first one counts; switches and
// extensions are compared without regard to case, and blanks around it are dropped (some
// launchers pass "x.ALP ").
CommandLineAction parseCommandLine(const std::vector<std::string>& args);

}  // namespace alt
