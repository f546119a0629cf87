#pragma once
// The Prompter of the command-line tool. There is never a person to ask:
// - Messages go to stderr, one line each ("Fehler: " / "Warnung: " before errors and warnings).
// - A question (a message whose buttons offer Yes or OK beside another answer) takes the answer
//   that changes nothing (Cancel, Abort or No) and says so on the same line, naming the option that
//   would go ahead: "Datei schon vorhanden! Überschreiben? Antwort: Abbrechen (mit --yes: Ja)".
//   With --yes it takes Yes (or OK where there is no Yes) and says that instead.
// - Retry is never chosen: it waits for a person to put something right, and none will. A command
//   whose window would wait until the user aborts (a device that does not answer, a pairing)
//   waits no longer than the longest time-out its protocol names, then gives up with its message
//   on stderr and a non-zero exit.
// - File dialogs are cancelled; progress and the busy cursor show nothing.
//
// The answer mode travels with the error stream: the tool's `runCli` hands every command an error
// stream marked with `SetCliAnswers`, and a CliPrompter made on that stream follows the mark, so a
// command only has to write `CliPrompter prompter(err);` to obey --yes.
#include <ostream>

#include "platform/prompter.h"

namespace alt {

enum class CliAnswers {
  Refuse,   // the safe answer: nothing is replaced, deleted or written over
  GoAhead,  // --yes: the answer that goes ahead
};

// Marks `err` so that CliPrompters made on it answer the way `answers` says.
void SetCliAnswers(std::ostream& err, CliAnswers answers);
CliAnswers CliAnswersOf(std::ostream& err);

class CliPrompter : public Prompter {
 public:
  explicit CliPrompter(std::ostream& err) : err_(err), answers_(CliAnswersOf(err)) {}
  CliPrompter(std::ostream& err, CliAnswers answers) : err_(err), answers_(answers) {}

  MsgButton message(MsgKind kind, const std::string& text, unsigned buttons) override;
  void beep(MsgKind) override {}
  void sound(SoundEvent) override {}
  void balloon(const std::string& text) override;
  std::optional<std::string> openFileName(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> saveFileName(const std::string&, const std::string&, const std::string&,
                                          const std::string&) override {
    return std::nullopt;
  }
  void progressBegin(int) override {}
  void progressStep(int) override {}
  void progressEnd() override {}
  void setBusy(bool) override {}

 private:
  std::ostream& err_;
  CliAnswers answers_;
};

// The message text as one line: CR and LF become blanks, leading blanks go.
std::string oneLine(const std::string& text);

}  // namespace alt
