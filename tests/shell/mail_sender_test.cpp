/*
 * Tests that SendProfileMail and SendProblemReport build an argument list for the mail tool and
 * run it through a ProcessRunner, turning the run's outcome into a result code and, on failure,
 * exactly one error message. FakeRunner keeps the last program and arguments, counts runs, and
 * returns a preset ProcessOutcome, so no real mail program starts. MailErrorText is checked on its
 * own for which result codes have a text.
 */
#include "shell/mail_sender.h"

#include <gtest/gtest.h>

#include "platform/scripted_prompter.h"
#include "settings_test_support.h"

namespace alt {
namespace {

class FakeRunner : public ProcessRunner {
 public:
  // With this default outcome SendProfileMail returns 0 and shows nothing.
  ProcessOutcome outcome{true, true, 0};
  std::string program;
  std::vector<std::string> arguments;
  int runs = 0;

  ProcessOutcome run(const std::string& p, const std::vector<std::string>& a) override {
    ++runs;
    program = p;
    arguments = a;
    return outcome;
  }
  // Never starts anything; the mail commands tested here go through run.
  bool startDetached(const std::string&, const std::vector<std::string>&) override { return false; }
};

TEST(MailSender, ProfileGoesAsAttachmentWithAnArgumentList) {
  FakeRunner runner;
  ScriptedPrompter prompter;
  // A path with spaces, a semicolon and shell words arrives as a single argument, unchanged.
  EXPECT_EQ(SendProfileMail(runner, prompter, "/touren/Über den Kamm; rm -rf.alp", "ich@example.org"), 0);
  EXPECT_EQ(runner.program, "xdg-email");
  EXPECT_EQ(runner.arguments,
            (std::vector<std::string>{"--subject", "Altimara DKPData-Attachment", "--body", "...", "--attach",
                                      "/touren/Über den Kamm; rm -rf.alp", "ich@example.org"}));
  EXPECT_TRUE(prompter.messages.empty());

  SendProfileMail(runner, prompter, "/touren/a.alp", "");
  // With an empty address no recipient argument is added, so the attachment path is last.
  EXPECT_EQ(runner.arguments.back(), "/touren/a.alp");  // no address: the mail program asks
}

TEST(MailSender, ExitCodesBecomeTheMessagingTexts) {
  struct Case {
    ProcessOutcome outcome;
    int result;
    const char* text;
  };
  // Exit 2 gives 11, 5 gives 12, 3 gives 1, and 4 or 1 give 2. An outcome whose first two values
  // are false gives 1; first true, second false gives 2. Every nonzero result shows one Error
  // message with an OK button.
  const Case cases[] = {
      {{true, true, 0}, 0, ""},
      {{true, true, 2}, 11, "Datei zum Anhängen nicht gefunden"},
      {{true, true, 5}, 12, "Datei zum Anhängen konnte nicht geöffnet werden."},
      {{true, true, 3}, 1, "Benutzer hat Senden abgebrochen oder MAPI nicht installiert."},
      {{true, true, 4}, 2, "Unbekannter Fehler."},
      {{true, true, 1}, 2, "Unbekannter Fehler."},
      {{false, false, 0}, 1, "Benutzer hat Senden abgebrochen oder MAPI nicht installiert."},
      {{true, false, 0}, 2, "Unbekannter Fehler."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    FakeRunner runner;
    runner.outcome = c.outcome;
    ScriptedPrompter prompter;
    EXPECT_EQ(SendProfileMail(runner, prompter, "/t.alp", "a@b.de"), c.result);
    // An empty expected text marks success, which must show no message.
    if (*c.text == 0) {
      EXPECT_TRUE(prompter.messages.empty());
    } else {
      ASSERT_EQ(prompter.messages.size(), 1u);
      EXPECT_EQ(prompter.messages[0].kind, MsgKind::Error);
      EXPECT_EQ(prompter.messages[0].buttons, static_cast<unsigned>(BtnOk));
      EXPECT_EQ(prompter.messages[0].text, c.text);
    }
  }
}

TEST(MailSender, EveryMessagingResultHasItsText) {
  for (const int r : {1, 2, 3, 5, 9, 10, 11, 12, 14, 15, 18, 21}) EXPECT_FALSE(MailErrorText(r).empty()) << r;
  // Codes without a text, including unused and negative ones, give an empty string rather than a
  // fallback.
  for (const int r : {0, 4, 6, 13, 22, -1}) EXPECT_TRUE(MailErrorText(r).empty()) << r;
  EXPECT_EQ(MailErrorText(18), "Text zu groß.");
}

TEST(MailSender, ProblemReportGoesToTheStoredSupportAddress) {
  FakeRunner runner;
  ScriptedPrompter prompter;
  testing::MemoryStore store;
  // The support address is read from the store under SupportEMail in the unnamed section.
  store.writeText("", "SupportEMail", "hilfe@altimara.example");
  SendProblemReport(runner, prompter, store, "Absturz beim Laden");
  EXPECT_EQ(runner.arguments, (std::vector<std::string>{"--subject", "Altimara BugReport", "--body",
                                                        "Absturz beim Laden", "hilfe@altimara.example"}));
  testing::MemoryStore empty;
  SendProblemReport(runner, prompter, empty, "");
  // With no stored address and an empty text, only the subject pair remains; body and recipient
  // are left out, not passed empty.
  EXPECT_EQ(runner.arguments, (std::vector<std::string>{"--subject", "Altimara BugReport"}));
}

}  // namespace
}  // namespace alt
