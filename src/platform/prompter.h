#pragma once
// Everything the program says to a person or asks of them passes this interface, so that tests
// can script the answers and the command-line tool can run without a window.
#include <optional>
#include <string>

namespace alt {

enum class MsgKind { Error, Warning, Information, Confirmation };

// Buttons of a message box; a set is an or-ed combination, the answer is one of them.
enum MsgButton : unsigned {
  BtnNone = 0,
  BtnOk = 1,
  BtnCancel = 2,
  BtnYes = 4,
  BtnNo = 8,
  BtnAbort = 16,
  BtnRetry = 32,
  BtnIgnore = 64,
};

// Program events that play one of the program's short sounds.
enum class SoundEvent { Error, Save, Open, UserChange, Warning, Done, Paging, Click, Drop, Paste };

class Prompter {
 public:
  virtual ~Prompter() = default;

  // Shows a modal message; texts are UTF-8. Returns the button pressed.
  virtual MsgButton message(MsgKind kind, const std::string& text, unsigned buttons) = 0;
  // The system's warning or error beep that precedes most messages.
  virtual void beep(MsgKind kind) = 0;
  // A program sound; silent when system sounds are switched off.
  virtual void sound(SoundEvent event) = 0;
  // The main window's assistant balloon: a hint that needs no answer.
  virtual void balloon(const std::string& text) = 0;

  // File dialogs; nullopt when the person cancels.
  virtual std::optional<std::string> openFileName(const std::string& title, const std::string& folder,
                                                  const std::string& filter) = 0;
  virtual std::optional<std::string> saveFileName(const std::string& title, const std::string& folder,
                                                  const std::string& suggestedName,
                                                  const std::string& filter) = 0;

  // Progress of long work (status-bar progress bar) and the busy cursor.
  virtual void progressBegin(int maximum) = 0;
  virtual void progressStep(int position) = 0;
  virtual void progressEnd() = 0;
  virtual void setBusy(bool busy) = 0;

  // Convenience: the usual beep followed by a message.
  MsgButton error(const std::string& text, unsigned buttons = BtnOk) {
    beep(MsgKind::Error);
    return message(MsgKind::Error, text, buttons);
  }
  MsgButton warning(const std::string& text, unsigned buttons = BtnOk) {
    beep(MsgKind::Warning);
    return message(MsgKind::Warning, text, buttons);
  }
  MsgButton info(const std::string& text, unsigned buttons = BtnOk) {
    return message(MsgKind::Information, text, buttons);
  }
  MsgButton confirm(const std::string& text, unsigned buttons = BtnYes | BtnNo) {
    return message(MsgKind::Confirmation, text, buttons);
  }
};

}  // namespace alt
