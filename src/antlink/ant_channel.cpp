/*
 * Runs the protocol steps for one ANT channel. queueCommand sends a host command at once when the
 * link is idle, or else parks it in pendingPacket for transmitOpportunity to send. Replies arrive
 * through handleReply and stick events through channelEvent. Most commands end in toIdle plus a
 * Delivery for the host. No step does any I/O: each only updates the record and fills Effects.
 * Link states are ordered numerically, so linkState >= link::kIdle picks out the protocol stages.
 */
#include "antlink/ant_channel.h"

#include "antlink/ant_codes.h"

namespace alt::ant {

void Channel::reset() {
  deviceId = 0;
  linkState = link::kFree;
  commandState = command::kNone;
  pairing = linked = configuring = timeoutDue = false;
  pairByte = 0;
  lastActivity = lastSend = waitStart = 0;
  pending = false;
  pendingPacket = {};
  // This goes back to eight bytes, because the pair, keep-link and end packets copy its first
  // eight.
  packet.assign(8, 0);
  received = {};
  header = {};
  headerFirstHalf = false;
  hostHeader = nullptr;
  hostHeaderCapacity = 0;
  settingsResends = 0;
  file.keepPartial();
  fileName.clear();
}

Delivery Channel::delivery(int event) const {
  Delivery d;
  d.deviceId = deviceId;
  d.event = event;
  return d;
}

// Stamping lastSend and lastActivity restarts the resend and inactivity timers. In state kSent,
// transmitOpportunity repeats these bytes every kResendMs.
void Channel::sendCommand(const std::uint8_t* bytes, std::size_t size, int state, long long now, Effects& fx) {
  packet.assign(bytes, bytes + size);
  commandState = state;
  fx.burst = packet;
  lastSend = lastActivity = now;
  linkState = link::kSent;
}

namespace {
int commandStateFor(std::uint8_t code) {
  switch (code) {
    case out::kPair: return command::kPair;
    case out::kAssignId: return command::kAssignId;
    case out::kRecordNumber: return command::kRecordNumber;
    case out::kFileHeader: return command::kFileHeader;
    case out::kFileRequest: return command::kFileRequest;
    case out::kDeleteAll: return command::kDeleteAll;
    case out::kSettings: return command::kSettings;
    case out::kEnd: return command::kEnd;
    default: return command::kNone;
  }
}
}  // namespace

void Channel::sendQueued(const Packet& p, long long now, Effects& fx) {
  // The settings go as their own six-packet burst.
  if (p[0] == out::kSettings) {
    sendCommand(settingsBurst.data(), settingsBurst.size(), command::kSettings, now, fx);
  } else {
    sendCommand(p.data(), p.size(), commandStateFor(p[0]), now, fx);
  }
}

// A command is refused with kBusy while another runs or is queued, so at most one is pending. A
// queued command waits for the next transmit opportunity at idle.
int Channel::queueCommand(const Packet& p, long long now, Effects& fx) {
  if (!linked) return kNotLinked;
  if (commandState != command::kNone || pending) return kBusy;
  if (linkState == link::kIdle) {
    sendQueued(p, now, fx);
  } else {
    pending = true;
    pendingPacket = p;
  }
  return kAccepted;
}

void Channel::toIdle(long long now) {
  commandState = command::kNone;
  linkState = link::kIdle;
  lastActivity = now;
}

void Channel::transmitOpportunity(long long now, Effects& fx) {
  // The pair request reuses bytes 1 to 7 of the last sent packet and goes out through the pending
  // path.
  if (linkState == link::kSearching) {
    // First contact with a computer in pairing mode: ask for its id.
    linkState = link::kIdle;
    lastActivity = now;
    pairing = true;
    pending = true;
    std::copy(packet.begin(), packet.begin() + 8, pendingPacket.begin());
    pendingPacket[0] = out::kPair;
    return;
  }
  if (linkState < link::kIdle || configuring) return;
  // After 300 s with no activity, or after a stuck transfer was reported, the channel sends
  // nothing and the caller runs the time-out.
  if (timeoutDue || now - lastActivity > kInactivityMs) {
    fx.timeOut = true;
    return;
  }
  switch (linkState) {
    case link::kIdle:
      // Keep-link takes precedence over a pending command, so after 30 s of silence a queued
      // command waits until something stamps lastActivity again.
      if (linked && now - lastActivity > kKeepLinkMs) {
        // Keep-link packets go out at every opportunity until the computer answers; they are
        // no command and stamp nothing, so a silent computer still times out.
        fx.burst.assign(packet.begin(), packet.begin() + 8);
        fx.burst[0] = out::kKeepLink;
      } else if (pending) {
        pending = false;
        sendQueued(pendingPacket, now, fx);
      }
      break;
    case link::kSent:
      // The command is resent every 5 s until the stick reports it sent, and then every 5 s while
      // no reply comes.
      if (now - lastSend > kResendMs) {
        fx.burst = packet;
        lastSend = now;
      }
      break;
    case link::kWaiting:
      if (now - waitStart > kResendMs) {
        fx.burst = packet;
        waitStart = now;
      }
      break;
    default:
      break;
  }
}

void Channel::channelEvent(std::uint8_t ev, long long now, Effects& fx) {
  switch (ev) {
    case event::kSearchTimeout:
      if (linkState >= link::kSearching && !configuring) fx.timeOut = true;
      break;
    case event::kBurstReceiveFailed:
      if (commandState == command::kReceiving) applyTransfer(transfer.onBurstFailed(), now, fx);
      break;
    case event::kTransferDone:
      if (linkState == link::kSent) {
        linkState = link::kWaiting;
        waitStart = now;
      }
      if (commandState == command::kEnd) {
        linked = false;
        fx.closeChannel = true;
      }
      break;
    case event::kTransferFailed:
      if (linkState >= link::kIdle && now - lastActivity > kInactivityMs) fx.timeOut = true;
      break;
    case event::kClosed:
      // A late report of an earlier close must not undo a channel set up again since.
      if (configuring || linkState >= link::kOpenRequested) break;
      fx.release = linkState != link::kReleaseRequested + 1;  // not when released already
      linkState = link::kFree;
      break;
    default:
      break;
  }
}

// Progress keeps the timers fresh. Restart queues a request for the transfer's restart page.
// Complete and Fail end the command with event 5 or 10.
void Channel::applyTransfer(FileTransfer::Step step, long long now, Effects& fx) {
  switch (step) {
    case FileTransfer::Step::Ignored:
      return;
    case FileTransfer::Step::Progress:
      commandState = command::kReceiving;
      lastActivity = lastSend = waitStart = now;
      return;
    case FileTransfer::Step::Restart:
      // Ask again from the last full page at the next opportunity; the pages stay in the file.
      toIdle(now);
      pending = true;
      pendingPacket = fileRequestPacket(transfer.fileNumber(), transfer.restartPage());
      return;
    case FileTransfer::Step::Complete: {
      const bool saved = file.finish();
      toIdle(now);
      Delivery d = delivery(saved ? kEvFileReceived : kEvFileNotAvailable);
      if (saved) d.exchange.assign(fileName.begin(), fileName.end()), d.exchange.push_back(0);
      fx.deliveries.push_back(std::move(d));
      return;
    }
    case FileTransfer::Step::Fail:
      file.discard();
      toIdle(now);
      fx.deliveries.push_back(delivery(kEvFileNotAvailable));
      return;
  }
}

// A non-zero id completes pairing and is passed to the host little-endian in four bytes. An id of
// 0 makes the channel send an assign command with a fresh id, and that reply comes back here.
void Channel::handleLinkReply(std::uint32_t id, long long now, ChannelServices& services, Effects& fx) {
  if (id != 0) {
    services.rememberLink(id, pairByte);
    deviceId = id;
    linked = true;
    pairing = false;
    toIdle(now);
    Delivery d = delivery(kEvLinked);
    d.exchange.resize(4);
    putLe32(d.exchange.data(), id);
    fx.deliveries.push_back(std::move(d));
    return;
  }
  const std::uint32_t fresh = services.freshDeviceId();
  if (fresh == 0) {
    fx.timeOut = true;
    return;
  }
  const Packet p = assignIdPacket(fresh);
  sendCommand(p.data(), p.size(), command::kAssignId, now, fx);
}

void Channel::handleReply(const Packet& p, long long now, ChannelServices& services, Effects& fx) {
  received = p;
  const std::uint8_t code = p[0];
  if (code == in::kEnds) {
    if (linked) endCommunication(fx);
    return;
  }
  if (code == in::kIdleNote && commandState == command::kNone) {
    linkState = link::kIdle;
    lastActivity = now;
  }
  // These data packets count only while the channel waits on a file request or is receiving;
  // anywhere else they reach the switch and are ignored.
  if (linkState == link::kWaiting && code >= in::kRestart && code <= in::kDataLast &&
      (commandState == command::kFileRequest || commandState == command::kReceiving)) {
    applyTransfer(transfer.onData(p), now, fx);
    return;
  }
  switch (code) {
    case in::kId:
      if (commandState == command::kPair || commandState == command::kAssignId) handleLinkReply(le32(&p[1]), now, services, fx);
      break;
    case in::kRecordNumber:
      if (commandState == command::kRecordNumber) {
        toIdle(now);
        Delivery d = delivery(kEvRecordNumber);
        d.exchange = {p[1], p[2]};
        fx.deliveries.push_back(std::move(d));
      }
      break;
    case in::kHeaderFirst:
      if (commandState == command::kFileHeader) {
        // The first half fills the header from offset 0 and the second from offset 7. Only a
        // second half that follows a first one completes the command.
        std::copy(p.begin() + 1, p.end(), header.begin());
        headerFirstHalf = true;
        lastActivity = now;
      }
      break;
    case in::kHeaderSecond:
      if (commandState == command::kFileHeader && headerFirstHalf) {
        std::copy(p.begin() + 1, p.end(), header.begin() + 7);
        toIdle(now);
        Delivery d = delivery(kEvFileHeader);
        d.exchange.assign(header.begin(), header.end());
        d.fillHeader = true;
        d.header = hostHeaderRecord(header);
        d.headerTarget = hostHeader;
        d.headerCapacity = hostHeaderCapacity;
        fx.deliveries.push_back(std::move(d));
      }
      break;
    case in::kDeleted:
      if (commandState == command::kDeleteAll) {
        toIdle(now);
        fx.deliveries.push_back(delivery(kEvAllDeleted));
      }
      break;
    case in::kSettingsReceived:
      if (commandState == command::kSettings) {
        // While settingsResends is 0, an acknowledgement sends the burst once more and sets it to
        // 1. With it at 1, an acknowledgement completes the command with event 8.
        if (settingsResends == 0) {
          settingsResends = 1;
          sendCommand(settingsBurst.data(), settingsBurst.size(), command::kSettings, now, fx);
        } else {
          toIdle(now);
          fx.deliveries.push_back(delivery(kEvSettingsSent));
        }
      }
      break;
    case in::kIdleNote:
      commandState = command::kNone;
      break;
    case in::kNotAvailable:
      if (commandState == command::kFileHeader || commandState == command::kFileRequest ||
          commandState == command::kReceiving) {
        // A header request leaves the file as it is; a file request or a running receive discards
        // it.
        if (commandState != command::kFileHeader) file.discard();
        toIdle(now);
        fx.deliveries.push_back(delivery(kEvFileNotAvailable));
      }
      break;
    case in::kEndOfData:
      if (commandState == command::kReceiving) applyTransfer(transfer.onEnd(p), now, fx);
      break;
    default:
      break;
  }
}

// A linked channel sends the end packet and reports event 6. A channel that is not linked asks for
// a close and reports event 2.
void Channel::timeOut(Effects& fx) {
  file.keepPartial();
  pending = false;
  timeoutDue = false;
  if (linked) {
    // Ended before the host hears of it, so that it finds the link gone when it looks.
    endCommunication(fx);
    fx.deliveries.push_back(delivery(kEvLinkLost));
  } else {
    pairing = false;
    commandState = command::kNone;
    linkState = link::kCloseRequested;
    fx.closeChannel = true;
    fx.deliveries.push_back(delivery(kEvNoLink));
  }
}

// The end packet reuses the last sent bytes with byte 0 replaced and is kept as packet, so the
// resend paths repeat it.
void Channel::endCommunication(Effects& fx) {
  commandState = command::kEnd;
  linkState = link::kIdle;
  pending = false;
  std::vector<std::uint8_t> bytes(packet.begin(), packet.begin() + 8);
  bytes[0] = out::kEnd;
  packet = bytes;
  fx.burst = bytes;
  linked = false;
  pairing = false;
  file.keepPartial();
  fx.finishEnd = true;
}

}  // namespace alt::ant
