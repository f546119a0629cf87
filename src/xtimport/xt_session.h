#pragma once
// What the download and the service window have in common: starting the link, pairing, the
// events every window shows, and closing with `end_comm` and a bounded wait.
//
// Events arrive on the link's thread. They are queued under a lock and handled on the thread that
// made the session, through a queued call; nothing of the session is touched on the link's thread.
// Waits are deadlines on the injected clock, checked by `tick`, which the window calls from a timer
// and a test calls after moving virtual time on.
#include <QObject>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/clock.h"
#include "xtimport/xt_link.h"

namespace alt {

// A computer holds at most this many bytes of tours; both windows show the share used.
inline constexpr long long kXTDeviceMemory = 122752;
// How long closing waits for the link to end.
inline constexpr long long kXTCloseWaitMs = 30000;

// The window side. Texts are UTF-8.
class XTSessionView {
 public:
  virtual ~XTSessionView() = default;
  virtual void showStatus(int panel, const std::string& text) = 0;
  virtual void showBigLabel(const std::string& text) = 0;
  virtual void showMessage(const std::string& text, const std::string& title) = 0;
  // Yes/No question; true for Yes.
  virtual bool ask(const std::string& text) = 0;
  virtual void beep() {}
  virtual void setAnimation(bool running) = 0;
  // Counters, bars, labels or rows changed; the window reads them from the session.
  virtual void refresh() = 0;
  // The window closes now.
  virtual void windowDone() = 0;
};

class XTSession {
 public:
  enum class Mode { Service = 1, Download = 2 };

  XTSession(Mode mode, XTLink& link, const Clock& clock, XTSessionView& view, int language,
            std::filesystem::path baseFolder);
  virtual ~XTSession();
  XTSession(const XTSession&) = delete;
  XTSession& operator=(const XTSession&) = delete;

  // Starts the link and asks for pairing. False when the link does not start: no window then.
  bool open();
  // Runs what is due on the clock.
  void tick();
  // "Abbruch" or the window's close button: ends the link and waits for it, then `finished`.
  void requestClose();
  // Any thread.
  void post(const XTLinkEvent& event);
  // Handles the queued events now (the queued call does this too).
  void drainEvents();

  Mode mode() const { return mode_; }
  int language() const { return language_; }
  bool linked() const { return linked_; }
  bool closing() const { return closing_; }
  bool closed() const { return closed_; }
  bool cancelled() const { return cancelled_; }
  std::uint32_t deviceId() const { return deviceId_; }
  const std::filesystem::path& baseFolder() const { return baseFolder_; }
  // True when the window ended with tours downloaded.
  virtual bool succeeded() const = 0;

 protected:
  virtual void onLinked() = 0;
  virtual void onEvent(const XTLinkEvent& event) = 0;
  // The link ended (time-out, loss or release): every wait for an answer ends.
  virtual void onLinkEnded() = 0;
  virtual void onTick(long long) {}

  std::string text(int number) const;
  long long now() const { return clock_.millis(); }
  // Where the link library put a downloaded file: base folder, device id, name from the record.
  std::filesystem::path downloadedPath(const XTLinkEvent& event) const;
  static std::uint16_t word(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }
  // The result number of a refused request, as the windows show it.
  void showResult(int result);
  // A refusal that means there is no link any more.
  static bool linkGone(int result);

  XTLink& link_;
  XTSessionView& view_;

 private:
  void handle(const XTLinkEvent& event);
  void linkEnded();
  void finish();

  const Mode mode_;
  const Clock& clock_;
  const int language_;
  const std::filesystem::path baseFolder_;
  QObject context_;  // queued calls land on the session's thread through it

  std::mutex queueMutex_;
  std::deque<XTLinkEvent> queue_;

  bool linked_ = false, everLinked_ = false;
  bool closing_ = false, closed_ = false, cancelled_ = false;
  std::uint32_t deviceId_ = 0;
  long long closeDeadline_ = 0;
};

// The download base folder: the user's documents folder, "Velmo", "XT2007".
std::filesystem::path XTDownloadBaseFolder();

}  // namespace alt
