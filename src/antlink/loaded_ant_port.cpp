/*
 * Loads an ANT interface library with dlopen, checks that every required function is exported, and
 * wraps the resolved pointers in a LoadedAntPort that forwards each AntPort call. The library's
 * callbacks carry only a channel and a code. So the static onResponse and onChannelEvent reach the
 * instance through the atomic active pointer, set by init and cleared by the destructor. They hand
 * the listener the buffers the instance registered in init.
 */
#include "antlink/loaded_ant_port.h"

#include <dlfcn.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

#include "antlink/ant_codes.h"
#include "antlink/ant_interface_abi.h"

namespace alt::ant {
namespace {

struct Functions {
  AntInitFn init;
  AntCloseFn close;
  AntAssignResponseFunctionFn assignResponse;
  AntAssignChannelEventFunctionFn assignChannelEvent;
  AntChannelFn unassign;
  AntAssignChannelFn assign;
  AntSetChannelIdFn setId;
  AntSetChannelPeriodFn setPeriod;
  AntSetChannelRFFreqFn setRf;
  AntSetNetworkKeyFn setKey;
  AntChannelFn open;
  AntChannelFn closeChannel;
  AntRequestMessageFn request;
  AntSendBurstTransferFn burst;
  // The two optional functions stay null when the library lacks them; the other names are checked
  // before this struct is filled.
  AntLastErrorFn lastError = nullptr;
  AntSelectPortFn selectPort = nullptr;
};

class LoadedAntPort;
// Set by init before the library starts, so the instance initialised last receives the callbacks.
std::atomic<LoadedAntPort*> active{nullptr};

class LoadedAntPort : public AntPort {
 public:
  LoadedAntPort(void* handle, Functions f, std::string port) : handle_(handle), f_(f), port_(std::move(port)) {}
  ~LoadedAntPort() override {
    // Stops the library before unloading it. active is cleared only while it still names this
    // object, so a newer instance stays registered. dlclose comes last because f_ points into the
    // library.
    close();
    LoadedAntPort* self = this;
    active.compare_exchange_strong(self, nullptr);
    dlclose(handle_);
  }

  void setListener(AntListener* listener) override { listener_ = listener; }

  bool init(std::uint8_t usbDevice, unsigned baud) override {
    // A library with port choice is told the port first. A refusal fails init before any callback
    // is registered.
    if (f_.selectPort && !port_.empty() && !f_.selectPort(port_.c_str())) return false;
    active = this;
    // Callbacks and their buffers are registered before _ANT_Init, so routing is in place once the
    // library starts.
    f_.assignResponse(&LoadedAntPort::onResponse, responseBuffer_.data());
    for (int ch = 0; ch < kChannels; ++ch) {
      f_.assignChannelEvent(static_cast<unsigned char>(ch), &LoadedAntPort::onChannelEvent, eventBuffers_[ch].data());
    }
    // Remembered so close calls _ANT_Close only after a successful start, and only once.
    started_ = f_.init(usbDevice, baud);
    return started_;
  }
  void close() override {
    if (started_) f_.close();
    started_ = false;
  }
  bool unassignChannel(std::uint8_t ch) override { return f_.unassign(ch); }
  bool assignChannel(std::uint8_t ch, std::uint8_t type, std::uint8_t network) override {
    return f_.assign(ch, type, network);
  }
  bool setChannelId(std::uint8_t ch, std::uint16_t device, std::uint8_t type, std::uint8_t trans) override {
    return f_.setId(ch, device, type, trans);
  }
  bool setChannelPeriod(std::uint8_t ch, std::uint16_t period) override { return f_.setPeriod(ch, period); }
  bool setChannelRfFreq(std::uint8_t ch, std::uint8_t freq) override { return f_.setRf(ch, freq); }
  bool setNetworkKey(std::uint8_t network, const std::uint8_t key[8]) override { return f_.setKey(network, key); }
  bool openChannel(std::uint8_t ch) override { return f_.open(ch); }
  bool closeChannel(std::uint8_t ch) override { return f_.closeChannel(ch); }
  bool requestMessage(std::uint8_t ch, std::uint8_t id) override { return f_.request(ch, id); }
  bool sendBurst(std::uint8_t ch, const std::uint8_t* data, std::uint16_t packets) override {
    return f_.burst(ch, data, packets);
  }
  std::string lastError() const override {
    if (!f_.lastError) return port_.empty() ? std::string() : "Der ANT-Stick \"" + port_ + "\" antwortet nicht.";
    char text[512] = {};
    f_.lastError(text, sizeof text);
    // The buffer starts zeroed and its last byte is forced to NUL, so a text that fills all 512
    // bytes still ends.
    text[sizeof text - 1] = '\0';
    return text;
  }

 private:
  static bool onResponse(unsigned char channel, unsigned char messageId) {
    LoadedAntPort* self = active;
    if (self && self->listener_) {
      self->listener_->antResponse(channel, messageId, self->responseBuffer_.data(), self->responseBuffer_.size());
    }
    return true;
  }
  static bool onChannelEvent(unsigned char channel, unsigned char event) {
    LoadedAntPort* self = active;
    // Events for channels beyond the buffer array are dropped. Only data and burst events carry
    // bytes, passed from the second byte of the channel's buffer on; other events get null.
    if (!self || !self->listener_ || channel >= kChannels) return true;
    const std::uint8_t* buffer = self->eventBuffers_[channel].data();
    const bool data = event == event::kDataReceived || event == event::kBurstPacket;
    self->listener_->antChannelEvent(channel, event, data ? buffer + 1 : nullptr);
    return true;
  }

  void* handle_;
  Functions f_;
  std::string port_;
  AntListener* listener_ = nullptr;
  bool started_ = false;
  std::array<std::uint8_t, kCallbackBufferSize> responseBuffer_{};
  std::array<std::array<std::uint8_t, kCallbackBufferSize>, kChannels> eventBuffers_{};
};

template <typename T>
T resolve(void* handle, const char* name) {
  // dlsym returns void*; the cast yields the typed function pointer, which is null when the name
  // is missing.
  return reinterpret_cast<T>(dlsym(handle, name));
}

}  // namespace

std::unique_ptr<AntPort> loadAntInterface(const std::string& library, const std::string& port, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<AntPort> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // Only an absolute name: a relative one would be looked up in the working folder.
  if (library.empty() || library.front() != '/') {
    return fail("Die ANT-Schnittstellenbibliothek \"" + library + "\" ist kein absoluter Dateiname.");
  }
  // RTLD_NOW resolves the library's symbols at load, so a broken file fails here. RTLD_LOCAL keeps
  // its symbols out of later lookups.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return fail("Die ANT-Schnittstellenbibliothek \"" + library + "\" kann nicht geladen werden: " +
                (why ? why : "unbekannter Fehler"));
  }
  // Every required name is checked before any is resolved. The first missing one unloads the
  // library and is named in the error.
  for (const char* name : kInterfaceFunctionNames) {
    if (!dlsym(handle, name)) {
      dlclose(handle);
      return fail("Der ANT-Schnittstellenbibliothek \"" + library + "\" fehlt die Funktion " + name + ".");
    }
  }
  Functions f{};
  f.init = resolve<AntInitFn>(handle, "_ANT_Init");
  f.close = resolve<AntCloseFn>(handle, "_ANT_Close");
  f.assignResponse = resolve<AntAssignResponseFunctionFn>(handle, "_ANT_AssignResponseFunction");
  f.assignChannelEvent = resolve<AntAssignChannelEventFunctionFn>(handle, "_ANT_AssignChannelEventFunction");
  f.unassign = resolve<AntChannelFn>(handle, "_ANT_UnAssignChannel");
  f.assign = resolve<AntAssignChannelFn>(handle, "_ANT_AssignChannel");
  f.setId = resolve<AntSetChannelIdFn>(handle, "_ANT_SetChannelId");
  f.setPeriod = resolve<AntSetChannelPeriodFn>(handle, "_ANT_SetChannelPeriod");
  f.setRf = resolve<AntSetChannelRFFreqFn>(handle, "_ANT_SetChannelRFFreq");
  f.setKey = resolve<AntSetNetworkKeyFn>(handle, "_ANT_SetNetworkKey");
  f.open = resolve<AntChannelFn>(handle, "_ANT_OpenChannel");
  f.closeChannel = resolve<AntChannelFn>(handle, "_ANT_CloseChannel");
  f.request = resolve<AntRequestMessageFn>(handle, "_ANT_RequestMessage");
  f.burst = resolve<AntSendBurstTransferFn>(handle, "_ANT_SendBurstTransfer");
  f.lastError = resolve<AntLastErrorFn>(handle, kLastErrorName);
  f.selectPort = resolve<AntSelectPortFn>(handle, kSelectPortName);
  // The LoadedAntPort takes over the handle and unloads the library when destroyed.
  return std::make_unique<LoadedAntPort>(handle, f, port);
}

}  // namespace alt::ant
