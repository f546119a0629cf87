#include "platform/cli_prompter.h"

#include <bit>
#include <ios>

namespace alt {
namespace {

// The slot of every stream that holds its answer mode; 0 (the default of a fresh slot) refuses.
int answersSlot() {
  static const int slot = std::ios_base::xalloc();
  return slot;
}

// The captions of the buttons as the German message boxes show them.
const char* caption(MsgButton b) {
  switch (b) {
    case BtnOk: return "OK";
    case BtnYes: return "Ja";
    case BtnNo: return "Nein";
    case BtnRetry: return "Wiederholen";
    case BtnIgnore: return "Ignorieren";
    case BtnCancel:
    case BtnAbort: return "Abbrechen";
    case BtnNone: break;
  }
  return "";
}

// The answer that changes nothing. Abort comes before No: No means "do it another way" (save
// under another name), which only opens a dialog that nobody will fill in.
MsgButton safeAnswer(unsigned buttons) {
  for (MsgButton b : {BtnCancel, BtnAbort, BtnNo, BtnOk, BtnIgnore}) {
    if (buttons & b) return b;
  }
  return BtnOk;
}

// The answer that goes ahead, when the set is a question that has one.
MsgButton goAheadAnswer(unsigned buttons) {
  if (std::popcount(buttons) < 2) return BtnNone;
  if (buttons & BtnYes) return BtnYes;
  if (buttons & BtnOk) return BtnOk;
  return BtnNone;
}

}  // namespace

void SetCliAnswers(std::ostream& err, CliAnswers answers) {
  err.iword(answersSlot()) = answers == CliAnswers::GoAhead ? 1 : 0;
}

CliAnswers CliAnswersOf(std::ostream& err) {
  return err.iword(answersSlot()) == 1 ? CliAnswers::GoAhead : CliAnswers::Refuse;
}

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
  err_ << prefix << oneLine(text);
  const MsgButton safe = safeAnswer(buttons);
  const MsgButton ahead = goAheadAnswer(buttons);
  if (ahead == BtnNone || ahead == safe) {
    err_ << '\n';
    return safe;
  }
  if (answers_ == CliAnswers::GoAhead) {
    err_ << " Antwort: " << caption(ahead) << " (--yes)\n";
    return ahead;
  }
  err_ << " Antwort: " << caption(safe) << " (mit --yes: " << caption(ahead) << ")\n";
  return safe;
}

void CliPrompter::balloon(const std::string& text) { err_ << oneLine(text) << '\n'; }

}  // namespace alt
