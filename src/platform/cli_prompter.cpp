#include "platform/cli_prompter.h"

namespace alt {

std::string oneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

MsgButton CliPrompter::message(MsgKind kind, const std::string& text, unsigned buttons) {
  const char* prefix = kind == MsgKind::Error ? "Fehler: " : kind == MsgKind::Warning ? "Warnung: " : "";
  err_ << prefix << oneLine(text) << '\n';
  // Without a person to ask, take the answer that changes nothing.
  for (MsgButton b : {BtnCancel, BtnNo, BtnAbort, BtnOk, BtnIgnore}) {
    if (buttons & b) return b;
  }
  return BtnOk;
}

void CliPrompter::balloon(const std::string& text) { err_ << oneLine(text) << '\n'; }

}  // namespace alt
