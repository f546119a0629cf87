/*
 * Answers message and file dialogs from the queues a test fills, falling back to a default button
 * or to no file once a queue runs dry; each message is recorded before it is answered.
 */
#include "platform/scripted_prompter.h"

namespace alt {

MsgButton defaultButton(unsigned buttons) {
  // With BtnYes | BtnNo offered the default is Yes, because Yes comes before No in this list.
  for (MsgButton b : {BtnOk, BtnYes, BtnRetry, BtnIgnore, BtnNo, BtnCancel, BtnAbort}) {
    if (buttons & b) return b;
  }
  return BtnOk;
}

MsgButton ScriptedPrompter::message(MsgKind kind, const std::string& text, unsigned buttons) {
  messages.push_back({kind, text, buttons});
  if (answers.empty()) return defaultButton(buttons);
  // A queued answer is returned even when it is not among the offered buttons.
  MsgButton answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedPrompter::nextFileAnswer() {
  if (fileAnswers.empty()) return std::nullopt;
  auto answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedPrompter::openFileName(const std::string&, const std::string&,
                                                          const std::string&) {
  return nextFileAnswer();
}

std::optional<std::string> ScriptedPrompter::saveFileName(const std::string&, const std::string&,
                                                          const std::string&, const std::string&) {
  return nextFileAnswer();
}

}  // namespace alt
