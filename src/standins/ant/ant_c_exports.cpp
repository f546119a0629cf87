// The 21 functions of an ANT interface library plus our two extras (port choice, error text).
// Built into each interface library; ANT_WITHOUT_CW_TEST leaves one out for the test of an
// incomplete library.
#include "standins/ant/ant_c_exports.h"

#include <array>
#include <cstring>
#include <mutex>

#include "antlink/ant_codes.h"
#include "antlink/ant_interface_abi.h"

namespace alt::ant {
namespace {

// Implements the exported C functions over one process-wide Exports object, which is both the
// port's listener and the holder of the chosen port text, the open port, the last error and the
// host's callbacks and buffers. ANT_SelectPort stores a port text, _ANT_Init makes and initializes
// a port from that text and only then publishes it, and _ANT_Close takes the port out before
// closing it. Every channel call goes through port() and returns false while no port is open.
// Stick responses and channel events arrive through antResponse and antChannelEvent, which copy
// into the buffers the host assigned and then call its functions.
class Exports : public AntListener {
 public:
  std::mutex mutex;  // guards the fields below against the host thread
  std::string portText;
  std::unique_ptr<AntPort> port;
  std::string lastError;
  AntResponseFunc responseFunc = nullptr;
  unsigned char* responseBuffer = nullptr;
  std::array<AntChannelEventFunc, kChannels> eventFuncs{};
  std::array<unsigned char*, kChannels> eventBuffers{};

  // Copies at most kCallbackBufferSize bytes of the response into the host's buffer, then passes
  // the host only the channel and message id. The response is dropped when either the function or
  // the buffer is unassigned.
  void antResponse(std::uint8_t channel, std::uint8_t messageId, const std::uint8_t* data, std::size_t size) override {
    if (!responseFunc || !responseBuffer) return;
    std::memcpy(responseBuffer, data, std::min(size, kCallbackBufferSize));
    responseFunc(channel, messageId);
  }
  void antChannelEvent(std::uint8_t channel, std::uint8_t event, const std::uint8_t* payload) override {
    // The host buffer gets the channel in byte 0 and, when there is a payload, its 8 bytes after
    // it, so it must hold 9 bytes. Events without a payload leave bytes 1 to 8 as they were.
    if (channel >= kChannels || !eventFuncs[channel] || !eventBuffers[channel]) return;
    eventBuffers[channel][0] = channel;
    if (payload) std::memcpy(eventBuffers[channel] + 1, payload, 8);
    eventFuncs[channel](channel, event);
  }
};

// A function-local static, built on first use and shared by every exported function and by each
// port as its listener.
Exports& exports() {
  static Exports e;
  return e;
}

// The lock covers only reading the pointer; the call made through it runs without the mutex.
AntPort* port() {
  std::lock_guard lock(exports().mutex);
  return exports().port.get();
}

}  // namespace
}  // namespace alt::ant

using alt::ant::exports;
using alt::ant::port;

ANT_EXPORT bool ANT_SelectPort(const char* text) {
  std::string error;
  // A null text counts as the empty text, which stands for no port chosen.
  const std::string chosen = text ? text : "";
  const bool ok = alt::ant::checkExportedPort(chosen, &error);
  std::lock_guard lock(exports().mutex);
  // A refused text keeps the earlier choice and only sets the error text.
  if (ok) exports().portText = chosen;
  else exports().lastError = error;
  return ok;
}

ANT_EXPORT unsigned int ANT_GetLastError(char* buffer, unsigned int capacity) {
  std::string text;
  {
    std::lock_guard lock(exports().mutex);
    // The open port's own error comes first; the library's error from select or init is used only
    // when the port has none or no port is open.
    text = exports().port ? exports().port->lastError() : std::string();
    if (text.empty()) text = exports().lastError;
  }
  if (buffer && capacity > 0) {
    // Copies at most capacity - 1 bytes and always terminates. For example, a 30-character text
    // with capacity 10 gives 9 characters and a NUL, and the function returns 30, so the caller
    // can tell the text was cut.
    const std::size_t n = std::min<std::size_t>(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<unsigned int>(text.size());
}

ANT_EXPORT bool _ANT_Init(unsigned char usbDevice, unsigned int baud) {
  std::string text;
  {
    std::lock_guard lock(exports().mutex);
    // A second init while a port is open succeeds without touching it, and its usbDevice and baud
    // are ignored.
    if (exports().port) return true;
    text = exports().portText;
  }
  std::string error;
  std::unique_ptr<alt::ant::AntPort> made = alt::ant::makeExportedPort(text, &error);
  if (!made) {
    std::lock_guard lock(exports().mutex);
    exports().lastError = error;
    return false;
  }
  // The listener is set before init, so the first message the reader thread delivers already has
  // somewhere to go.
  made->setListener(&exports());
  if (!made->init(usbDevice, baud)) {
    std::lock_guard lock(exports().mutex);
    exports().lastError = made->lastError();
    return false;
  }
  // The port is published only after init succeeded, so channel calls never see a half-started
  // port. On either failure path `made` is destroyed.
  std::lock_guard lock(exports().mutex);
  exports().port = std::move(made);
  return true;
}

ANT_EXPORT void _ANT_Close(void) {
  std::unique_ptr<alt::ant::AntPort> closing;
  {
    std::lock_guard lock(exports().mutex);
    // The port is taken out under the lock and closed outside it, so closing, which waits for the
    // port's threads, does not hold the mutex. Later calls see no port.
    closing = std::move(exports().port);
  }
  if (closing) closing->close();
}

ANT_EXPORT void _ANT_AssignResponseFunction(AntResponseFunc func, unsigned char* buffer) {
  std::lock_guard lock(exports().mutex);
  exports().responseFunc = func;
  exports().responseBuffer = buffer;
}

ANT_EXPORT void _ANT_AssignChannelEventFunction(unsigned char channel, AntChannelEventFunc func, unsigned char* buffer) {
  // Channels at or above kChannels are ignored without an error.
  if (channel >= alt::ant::kChannels) return;
  std::lock_guard lock(exports().mutex);
  exports().eventFuncs[channel] = func;
  exports().eventBuffers[channel] = buffer;
}

ANT_EXPORT bool _ANT_UnAssignChannel(unsigned char ch) {
  auto* p = port();
  return p && p->unassignChannel(ch);
}

ANT_EXPORT bool _ANT_AssignChannel(unsigned char ch, unsigned char type, unsigned char network) {
  auto* p = port();
  return p && p->assignChannel(ch, type, network);
}

ANT_EXPORT bool _ANT_SetChannelId(unsigned char ch, unsigned short device, unsigned char type, unsigned char trans) {
  auto* p = port();
  return p && p->setChannelId(ch, device, type, trans);
}

ANT_EXPORT bool _ANT_SetChannelPeriod(unsigned char ch, unsigned short period) {
  auto* p = port();
  return p && p->setChannelPeriod(ch, period);
}

ANT_EXPORT bool _ANT_SetChannelRFFreq(unsigned char ch, unsigned char frequency) {
  auto* p = port();
  return p && p->setChannelRfFreq(ch, frequency);
}

ANT_EXPORT bool _ANT_SetNetworkKey(unsigned char network, const unsigned char* key) {
  auto* p = port();
  // A null key is refused before the port is asked.
  return p && key && p->setNetworkKey(network, key);
}

ANT_EXPORT bool _ANT_OpenChannel(unsigned char ch) {
  auto* p = port();
  return p && p->openChannel(ch);
}

ANT_EXPORT bool _ANT_CloseChannel(unsigned char ch) {
  auto* p = port();
  return p && p->closeChannel(ch);
}

ANT_EXPORT bool _ANT_RequestMessage(unsigned char ch, unsigned char messageId) {
  auto* p = port();
  return p && p->requestMessage(ch, messageId);
}

ANT_EXPORT bool _ANT_SendBurstTransfer(unsigned char ch, const unsigned char* data, unsigned short packets) {
  auto* p = port();
  return p && p->sendBurst(ch, data, packets);
}

// Present because the library's users bind them; the link library never calls them.
ANT_EXPORT bool _ANT_SetChannelSearchTimeout(unsigned char, unsigned char) { return port() != nullptr; }
ANT_EXPORT bool _ANT_SetTransmitPower(unsigned char) { return port() != nullptr; }
ANT_EXPORT bool _ANT_ResetSystem(void) { return port() != nullptr; }
// These report failure whether or not a port is open.
ANT_EXPORT bool _ANT_SendBroadcastData(unsigned char, const unsigned char*) { return false; }
ANT_EXPORT bool _ANT_SendAcknowledgedData(unsigned char, const unsigned char*) { return false; }
ANT_EXPORT bool _ANT_InitCWTestMode(void) { return false; }
#ifndef ANT_WITHOUT_CW_TEST
ANT_EXPORT bool _ANT_SetCWTestMode(unsigned char, unsigned char) { return false; }
#endif
