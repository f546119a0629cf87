/*
 * Turns the program's first parameter into a CommandLineAction. The parameter is trimmed and
 * compared case-insensitively with /R and /F. Any other parameter is classified by its extension
 * as a profile, an archive or a file to import.
 */
#include "shell/command_line.h"

#include <string_view>

#include "platform/number_format.h"

namespace alt {
namespace {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // ASCII letters only; other bytes, including those of UTF-8 characters, pass unchanged.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The extension of the last path element, dot included; "" when it has none.
std::string_view extension(std::string_view path) {
  // Both separators count, so in "C:\d.x\name" the dot in the folder name gives no extension.
  const auto slash = path.find_last_of("/\\");
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // "x.tar.gz" yields ".gz", and ".alp" yields ".alp" itself. A name ending in a dot yields ".",
  // which matches nothing and leads to Import.
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

}  // namespace

CommandLineAction parseCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) return {};
  const std::string first(trim(args.front()));
  if (first.empty()) return {};
  const std::string word = upper(first);
  if (word == "/R") return {CommandLineAction::Register, {}};
  if (word == "/F") return {CommandLineAction::Ignore, {}};
  const std::string ext = upper(extension(first));
  // The path keeps its original case; only the comparison uses upper case.
  if (ext == ".ALP") return {CommandLineAction::LoadAlp, first};
  if (ext == ".ZIP") return {CommandLineAction::OpenZip, first};
  return {CommandLineAction::Import, first};
}

}  // namespace alt
