#pragma once
// A Prompter for tests: records every text it is shown and answers from a queue.
#include <deque>
#include <string>
#include <vector>

#include "platform/prompter.h"

namespace alt {

class ScriptedPrompter : public Prompter {
 public:
  struct Shown {
    MsgKind kind;
    std::string text;
    unsigned buttons;
  };

  // Answers are used in order; with the queue empty, a message answers its first button
  // in the order Ok, Yes, Retry, Ignore, No, Cancel, Abort.
  std::deque<MsgButton> answers;
  std::deque<std::optional<std::string>> fileAnswers;

  std::vector<Shown> messages;
  std::vector<std::string> balloons;
  std::vector<MsgKind> beeps;
  std::vector<SoundEvent> sounds;
  std::vector<int> progress;  // every position reported, -1 for an end
  int busyDepth = 0;

  MsgButton message(MsgKind kind, const std::string& text, unsigned buttons) override;
  void beep(MsgKind kind) override { beeps.push_back(kind); }
  void sound(SoundEvent event) override { sounds.push_back(event); }
  void balloon(const std::string& text) override { balloons.push_back(text); }
  std::optional<std::string> openFileName(const std::string&, const std::string&, const std::string&) override;
  std::optional<std::string> saveFileName(const std::string&, const std::string&, const std::string&,
                                          const std::string&) override;
  void progressBegin(int maximum) override { progress.push_back(maximum); }
  void progressStep(int position) override { progress.push_back(position); }
  void progressEnd() override { progress.push_back(-1); }
  void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }

  // The last message text, or empty when none was shown.
  std::string lastText() const { return messages.empty() ? std::string() : messages.back().text; }

 private:
  std::optional<std::string> nextFileAnswer();
};

}  // namespace alt
