/*
 * Declares the Qt Prompter, whose widgets are handed in after construction: the parent window for
 * dialogs, the status-bar progress bar and the balloon handler can each be set or replaced later,
 * and sounds can be switched off.
 */
#pragma once
// The program's Prompter: Qt message boxes, file dialogs, the status-bar progress bar.
#include <QPointer>
#include <QProgressBar>
#include <QWidget>
#include <functional>

#include "platform/prompter.h"


namespace alt {

class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}

  void setParent(QWidget* parent) { parent_ = parent; }
  void setProgressBar(QProgressBar* bar) { bar_ = bar; }
  void setSoundsEnabled(bool on) { soundsOn_ = on; }
  // The assistant balloon is drawn by the main window; until it exists, balloons become messages.
  void setBalloonHandler(std::function<void(const std::string&)> handler) { balloonHandler_ = std::move(handler); }

  MsgButton message(MsgKind kind, const std::string& text, unsigned buttons) override;
  void beep(MsgKind kind) override;
  void sound(SoundEvent event) override;
  void balloon(const std::string& text) override;
  std::optional<std::string> openFileName(const std::string& title, const std::string& folder,
                                          const std::string& filter) override;
  std::optional<std::string> saveFileName(const std::string& title, const std::string& folder,
                                          const std::string& suggestedName, const std::string& filter) override;
  void progressBegin(int maximum) override;
  void progressStep(int position) override;
  void progressEnd() override;
  void setBusy(bool busy) override;

 private:
  // QPointer turns null once its widget is destroyed, so a closed window or bar is skipped instead
  // of used.
  QPointer<QWidget> parent_;
  QPointer<QProgressBar> bar_;
  bool soundsOn_ = true;
  // Empty until set; balloon() checks it before calling.
  std::function<void(const std::string&)> balloonHandler_;
};

}  // namespace alt
