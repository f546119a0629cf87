#pragma once
// The Prompter of the command-line tool: messages go to stderr, questions take their safe answer
// (the default button of the set: Cancel or No where offered), file dialogs are cancelled.
#include <ostream>

#include "platform/prompter.h"

namespace alt {

class CliPrompter : public Prompter {
 public:
  explicit CliPrompter(std::ostream& err) : err_(err) {}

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
};

// The message text as one line: CR and LF become blanks, leading blanks go.
std::string oneLine(const std::string& text);

}  // namespace alt
