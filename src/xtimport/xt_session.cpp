/*
 * Holds the work both windows share. open starts the link, routes its events into a locked queue
 * and asks for pairing. drainEvents hands each event to handle on the session's thread, where the
 * common status is updated and the event is passed on to the mode's onEvent. The first link event
 * fixes the device id and calls onLinked, and the end of the link calls onLinkEnded. requestClose
 * ends the link and waits for it; tick calls finish when the deadline passes, and finish runs once
 * and closes the window.
 */
#include "xtimport/xt_session.h"

#include <QMetaObject>
#include <cstdio>

#include "platform/special_folders.h"
#include "xtimport/xt_archive.h"
#include "xtimport/xt_texts.h"

namespace alt {

namespace fs = std::filesystem;

std::filesystem::path XTDownloadBaseFolder() { return SpecialFolder(SpecialFolderKind::Personal) / "Velmo" / "XT2007"; }

XTSession::XTSession(Mode mode, XTLink& link, const Clock& clock, XTSessionView& view, int language,
                     fs::path baseFolder)
    : link_(link), view_(view), mode_(mode), clock_(clock), language_(XTLanguage(language)),
      baseFolder_(std::move(baseFolder)) {}

// Clears the sink so the link no longer calls post on a destroyed session.
XTSession::~XTSession() { link_.setSink(nullptr); }

std::string XTSession::text(int number) const { return XTText(language_, number); }

bool XTSession::open() {
  view_.setAnimation(true);
  const int started = link_.start();
  if (started != kLinkAccepted) return false;
  // The sink is set only after the link has started; it runs on the link's thread and does nothing
  // but queue.
  link_.setSink([this](const XTLinkEvent& e) { post(e); });
  view_.showStatus(0, "Connected with ANT");

  // The link keeps its own download folder; point it at ours so both name the same files.
  std::error_code ec;
  fs::create_directories(baseFolder_, ec);
  const fs::path current = link_.profilePath();
  // Appending "" gives the folder a trailing separator, so both sides are compared in that form
  // and the link is given the folder that way.
  if (current.lexically_normal() != (baseFolder_ / "").lexically_normal()) {
    link_.changeProfilePath((baseFolder_ / "").string());
  }

  const int paired = link_.pairingRequest();
  if (paired == kLinkAccepted) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", paired);
    view_.showStatus(1, hex);
    if (mode_ == Mode::Service) view_.showBigLabel("Pairing...");
  } else {
    // A refused pairing is shown, but the window still opens; open returns false only when the
    // link does not start.
    view_.showMessage("Pairing Error", {});
  }
  return true;
}

void XTSession::post(const XTLinkEvent& event) {
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(event);
  }
  // Each post schedules one drain; because a drain empties the whole queue, the later ones find it
  // empty and return at once.
  QMetaObject::invokeMethod(&context_, [this] { drainEvents(); }, Qt::QueuedConnection);
}

void XTSession::drainEvents() {
  for (;;) {
    XTLinkEvent event;
    {
      std::lock_guard lock(queueMutex_);
      if (queue_.empty()) return;
      event = queue_.front();
      queue_.pop_front();
    }
    // After finish, events are still taken off the queue but ignored; handling happens outside the
    // lock, so the link's thread is not held up while a handler runs.
    if (closed_) continue;
    handle(event);
  }
}

void XTSession::handle(const XTLinkEvent& event) {
  switch (event.event) {
    case kXTEvPaired:
      view_.showStatus(1, "Paired");
      break;
    case kXTEvNoLink:
      view_.showStatus(1, "Unpaired");
      view_.setAnimation(false);
      view_.showBigLabel("UnPaired");
      if (mode_ == Mode::Service) view_.showStatus(0, "Timeout");
      linkEnded();
      break;
    case kXTEvLinked: {
      // The device id is the first four exchange bytes, least significant first.
      const std::uint32_t id = event.exchange[0] | event.exchange[1] << 8 | event.exchange[2] << 16 |
                               static_cast<std::uint32_t>(event.exchange[3]) << 24;
      const std::string paired = "Paired (" + std::to_string(id) + ")";
      view_.showStatus(1, paired);
      view_.showBigLabel(paired);
      view_.setAnimation(false);
      // Only the first link of a session, and none while closing, sets the device id and starts
      // the mode's work; later ones only update the labels.
      if (everLinked_ || closing_) break;
      deviceId_ = id;
      linked_ = everLinked_ = true;
      onLinked();
      break;
    }
    case kXTEvOtherComputer:
      view_.showStatus(1, "Unpaired");
      break;
    case kXTEvLinkLost:
    case kXTEvReleased:
      linkEnded();
      break;
    case kXTEvFileNotAvailable:
      if (mode_ == Mode::Service) view_.showStatus(0, "FError");
      break;
    default:
      break;
  }
  // While closing, the mode sees no events, but the window is still refreshed.
  if (!closing_) onEvent(event);
  view_.refresh();
}

void XTSession::linkEnded() {
  linked_ = false;
  // While closing, the end of the link is what the close was waiting for.
  if (closing_) {
    finish();
    return;
  }
  onLinkEnded();
}

void XTSession::tick() {
  // Queued events are handled first, so an end of link reported before the deadline is seen before
  // the deadline check.
  drainEvents();
  if (closed_) return;
  if (closing_) {
    // The link had kXTCloseWaitMs (30 s) after endComm to end; after that the window closes
    // anyway.
    if (now() >= closeDeadline_) finish();
    return;
  }
  onTick(now());
}

void XTSession::requestClose() {
  if (closing_ || closed_) return;
  closing_ = true;
  // Whether the window counts as cancelled is fixed when closing is asked for.
  cancelled_ = !succeeded();
  // With no link there is nothing to wait for.
  if (!linked_) {
    finish();
    return;
  }
  closeDeadline_ = now() + kXTCloseWaitMs;
  link_.endComm(deviceId_);
}

void XTSession::finish() {
  if (closed_) return;
  closed_ = true;
  linked_ = false;
  view_.setAnimation(false);
  view_.windowDone();
}

fs::path XTSession::downloadedPath(const XTLinkEvent& event) const {
  const auto* bytes = reinterpret_cast<const char*>(event.exchange.data());
  std::size_t n = 0;
  while (n < event.exchange.size() && bytes[n] != '\0') ++n;
  const std::string name(bytes, n);
  // The name comes from our own link library, but it becomes part of a path all the same.
  if (!IsXTTourEntryName(name)) return {};
  return baseFolder_ / std::to_string(event.deviceId) / name;
}

void XTSession::showResult(int result) { view_.showMessage(std::to_string(result), {}); }

bool XTSession::linkGone(int result) {
  return result == kLinkNotLinked || result == kLinkUnknownDevice || result == kLinkNotInitialised;
}

}  // namespace alt
