// Sending a file or a problem report through xdg-email.
#include "shell/mail_sender.h"

namespace alt {
namespace {

// Results of the simple messaging interface whose texts the person is shown.
constexpr int kMailCancelledOrMissing = 1;
// Result codes whose texts MailErrorText shows. Code 1 covers both a cancelled send and a missing
// mail tool.
constexpr int kMailUnknownError = 2;
constexpr int kMailAttachmentMissing = 11;
constexpr int kMailAttachmentUnreadable = 12;

}  // namespace

// Options come first and the address last. A subject "X" with an empty body, no attachment and an
// address gives {"--subject", "X", address}.
std::vector<std::string> MailArguments(const MailRequest& r) {
  // xdg-email refuses an option with an empty value, so empty parts are left out.
  std::vector<std::string> args;
  if (!r.subject.empty()) args.insert(args.end(), {"--subject", r.subject});
  if (!r.body.empty()) args.insert(args.end(), {"--body", r.body});
  if (!r.attachment.empty()) {
    args.push_back("--attach");
    args.push_back(r.attachment.string());
  }
  if (!r.address.empty()) args.push_back(r.address);
  return args;
}

// Maps xdg-email exit codes to messaging results: 0 gives 0, 2 gives 11, 5 gives 12, 3 gives 1,
// and every other code gives 2. A run that started but did not finish also gives 2.
int MailResultFor(const ProcessOutcome& outcome) {
  // A desktop without xdg-email is a system without a mail hand-over.
  if (!outcome.started) return kMailCancelledOrMissing;
  if (!outcome.finished) return kMailUnknownError;
  switch (outcome.exitCode) {
    case 0: return 0;
    case 2: return kMailAttachmentMissing;
    case 5: return kMailAttachmentUnreadable;
    case 3: return kMailCancelledOrMissing;
    case 1:
    case 4: return kMailUnknownError;
    default: return kMailUnknownError;
  }
}

// Results not listed, 0 among them, give empty text, so SendMail shows no message for them.
std::string MailErrorText(int result) {
  switch (result) {
    case 1: return "Benutzer hat Senden abgebrochen oder MAPI nicht installiert.";
    case 2: return "Unbekannter Fehler.";
    case 3: return "Benutzerlogin (z.B. bei Outlook) fehlgeschlagen.";
    case 5: return "Nicht genug Speicher.";
    case 9: return "Zu viele Dateien zum Anhängen.";
    case 10: return "Zu viele Empfänger angegeben.";
    case 11: return "Datei zum Anhängen nicht gefunden";
    case 12: return "Datei zum Anhängen konnte nicht geöffnet werden.";
    case 14: return "Empfänger nicht in Adressbuch gefunden. (Nur möglich, wenn Emailadresse nicht angegeben.)";
    case 15: return "Empfängertyp nicht MAPI_TO, MAPI_CC oder MAPI_BCC.";
    case 18: return "Text zu groß.";
    case 21: return "Empfänger nicht eindeutig. (Nur möglich, wenn Emailadresse nicht angegeben.)";
    default: return {};
  }
}

int SendMail(ProcessRunner& runner, Prompter& prompter, const MailRequest& request) {
  // The error box is shown only for a result with text. The code is returned either way, so
  // callers can tell success from failure.
  const int result = MailResultFor(runner.run(kMailProgram, MailArguments(request)));
  const std::string text = MailErrorText(result);
  if (!text.empty()) prompter.message(MsgKind::Error, text, BtnOk);
  return result;
}

int SendProfileMail(ProcessRunner& runner, Prompter& prompter, const std::filesystem::path& file,
                    const std::string& ownAddress) {
  // Braced in field order: subject, body, attachment, address.
  return SendMail(runner, prompter, {kMailSubject, kMailBody, file, ownAddress});
}

int SendProblemReport(ProcessRunner& runner, Prompter& prompter, const ConfigStore& store, const std::string& text) {
  // A missing support value gives an empty address, which MailArguments leaves out of the argument
  // list.
  const std::string address = store.read("", kSupportAddressValue).value_or("");
  // The empty path means no attachment.
  return SendMail(runner, prompter, {kBugReportSubject, text, {}, address});
}

}  // namespace alt
