#pragma once
// "&Versenden...": hands a profile file to the desktop's mail program as an attachment, and the
// problem report to the support address. xdg-email does the hand-over; its exit codes are told to
// the person in the words of the simple messaging interface the command was made for.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/config_store.h"
#include "platform/process_runner.h"
#include "platform/prompter.h"

namespace alt {

inline constexpr char kMailProgram[] = "xdg-email";
inline constexpr char kMailSubject[] = "Altimara DKPData-Attachment";
inline constexpr char kMailBody[] = "...";
inline constexpr char kBugReportSubject[] = "Altimara BugReport";
// The value of the settings store that holds the support address of problem reports.
inline constexpr char kSupportAddressValue[] = "SupportEMail";

// What the mail hand-over is asked to do.
struct MailRequest {
  std::string subject;
  std::string body;
  std::filesystem::path attachment;  // none when empty
  std::string address;               // the mail program asks when empty
};

// The argument list of xdg-email for a request.
std::vector<std::string> MailArguments(const MailRequest& request);
// The messaging result an xdg-email outcome stands for; 0 for success.
int MailResultFor(const ProcessOutcome& outcome);
// The error text of a messaging result; empty for results that show nothing.
std::string MailErrorText(int result);

// Hands the request over and shows the error, if any (error, OK). The result code, 0 on success.
int SendMail(ProcessRunner& runner, Prompter& prompter, const MailRequest& request);

// The profile file to the user's own address (`EMail`).
int SendProfileMail(ProcessRunner& runner, Prompter& prompter, const std::filesystem::path& file,
                    const std::string& ownAddress);
// The problem report with `text` to the support address of the settings store.
int SendProblemReport(ProcessRunner& runner, Prompter& prompter, const ConfigStore& store, const std::string& text);

}  // namespace alt
