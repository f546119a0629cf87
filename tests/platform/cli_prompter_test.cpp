#include <gtest/gtest.h>

#include <sstream>

#include "platform/cli_prompter.h"

namespace alt {
namespace {

// Each button set of the program's messages, with and without --yes: the answer and the line.
TEST(CliPrompterAnswers, QuestionsTakeTheSafeAnswerUnlessTheRunSaysYes) {
  struct Case {
    unsigned buttons;
    CliAnswers mode;
    MsgButton answer;
    const char* line;
  };
  const Case cases[] = {
      {BtnYes | BtnNo | BtnAbort, CliAnswers::Refuse, BtnAbort, "F? Antwort: Abbrechen (mit --yes: Ja)"},
      {BtnYes | BtnNo | BtnAbort, CliAnswers::GoAhead, BtnYes, "F? Antwort: Ja (--yes)"},
      {BtnYes | BtnNo | BtnCancel, CliAnswers::Refuse, BtnCancel, "F? Antwort: Abbrechen (mit --yes: Ja)"},
      {BtnYes | BtnNo | BtnCancel, CliAnswers::GoAhead, BtnYes, "F? Antwort: Ja (--yes)"},
      {BtnYes | BtnNo, CliAnswers::Refuse, BtnNo, "F? Antwort: Nein (mit --yes: Ja)"},
      {BtnOk | BtnCancel, CliAnswers::Refuse, BtnCancel, "F? Antwort: Abbrechen (mit --yes: OK)"},
      {BtnOk | BtnCancel, CliAnswers::GoAhead, BtnOk, "F? Antwort: OK (--yes)"},
      // Retry waits for a person to put something right; --yes never chooses it.
      {BtnRetry | BtnCancel, CliAnswers::GoAhead, BtnCancel, "F?"},
      {BtnAbort | BtnRetry | BtnIgnore, CliAnswers::GoAhead, BtnAbort, "F?"},
      // A plain message is no question, whatever the mode.
      {BtnOk, CliAnswers::GoAhead, BtnOk, "F?"},
      {BtnOk, CliAnswers::Refuse, BtnOk, "F?"},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    CliPrompter p(err, c.mode);
    EXPECT_EQ(p.message(MsgKind::Confirmation, "\rF?\r", c.buttons), c.answer) << c.buttons;
    EXPECT_EQ(err.str(), std::string(c.line) + "\n") << c.buttons;
  }
}

TEST(CliPrompterAnswers, APrompterFollowsTheMarkOfItsStream) {
  std::ostringstream marked, plain;
  SetCliAnswers(marked, CliAnswers::GoAhead);
  EXPECT_EQ(CliPrompter(marked).confirm("Weiter?"), BtnYes);
  EXPECT_EQ(CliPrompter(plain).confirm("Weiter?"), BtnNo);
  SetCliAnswers(marked, CliAnswers::Refuse);
  EXPECT_EQ(CliPrompter(marked).confirm("Weiter?"), BtnNo);
}

}  // namespace
}  // namespace alt
