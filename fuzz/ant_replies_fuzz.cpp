// Replies and events from an ANT stick and an XT computer, in any order, into the link library's
// channel state machine, with host commands and time passing in between. Nothing the other end
// sends may crash it, make it write outside its buffers, or grow a file beyond a computer's memory.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "antlink/ant_link.h"
#include "platform/config_store.h"

namespace {

using namespace alt;
using namespace alt::ant;

// Keeps values in one map keyed by name alone; the section argument is ignored. names() is always
// empty, and sync() and readable() always report success.
class Store : public ConfigStore {
 public:
  std::optional<std::string> read(std::string_view, std::string_view name) const override {
    const auto it = values.find(std::string(name));
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void writeText(std::string_view, std::string_view name, const std::string& v) override { values[std::string(name)] = v; }
  // Stores the decimal text through writeText, so read() returns ints as text.
  void writeInt(std::string_view k, std::string_view name, int v) override { writeText(k, name, std::to_string(v)); }
  void remove(std::string_view, std::string_view name) override { values.erase(std::string(name)); }
  std::vector<std::string> names(std::string_view) const override { return {}; }
  bool sync() override { return true; }
  bool readable() const override { return true; }
  std::map<std::string, std::string> values;
};

// Confirms every configuration call at once, on the caller's thread.
class AnsweringPort : public AntPort {
 public:
  // setListener must be called before any configuration call, because ok() and requestMessage()
  // dereference listener.
  void setListener(AntListener* l) override { listener = l; }
  bool init(std::uint8_t, unsigned) override { return true; }
  void close() override {}
  bool unassignChannel(std::uint8_t ch) override { return ok(ch, msg::kUnassign); }
  bool assignChannel(std::uint8_t ch, std::uint8_t, std::uint8_t) override { return ok(ch, msg::kAssign); }
  bool setChannelId(std::uint8_t ch, std::uint16_t, std::uint8_t, std::uint8_t) override { return ok(ch, msg::kChannelId); }
  bool setChannelPeriod(std::uint8_t ch, std::uint16_t) override { return ok(ch, msg::kPeriod); }
  bool setChannelRfFreq(std::uint8_t ch, std::uint8_t) override { return ok(ch, msg::kRfFrequency); }
  bool setNetworkKey(std::uint8_t n, const std::uint8_t*) override { return ok(n, msg::kNetworkKey); }
  bool openChannel(std::uint8_t ch) override { return ok(ch, msg::kOpen); }
  bool closeChannel(std::uint8_t ch) override { return ok(ch, msg::kClose); }
  // Answers at once, under the requested message id, with a single zero byte as data.
  bool requestMessage(std::uint8_t ch, std::uint8_t id) override {
    const std::uint8_t data[1] = {0};
    listener->antResponse(ch, id, data, 1);
    return true;
  }
  bool sendBurst(std::uint8_t, const std::uint8_t*, std::uint16_t) override { return true; }
  std::string lastError() const override { return {}; }

 private:
  // Reports a channel response carrying the channel, the confirmed message id and code 0. The
  // response arrives synchronously, before the port call returns.
  bool ok(std::uint8_t ch, std::uint8_t message) {
    const std::uint8_t data[3] = {ch, message, 0};
    listener->antResponse(ch, msg::kChannelResponse, data, 3);
    return true;
  }
  AntListener* listener = nullptr;
};

// Computed once per process: a temp folder named by the pid. The lambda registers, only once, an
// atexit handler that removes the folder. The handler uses an error_code, so a failed removal does
// not throw.
std::filesystem::path folder() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("altimara-ant-fuzz-" + std::to_string(::getpid()));
  static const bool cleanedAtExit = [] {
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    });
    return true;
  }();
  (void)cleanedAtExit;
  return dir;
}

}  // namespace

// Each input gets a fresh store, clock and link. Only the file folder persists between runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Store store;
  store.values["network_key"] = "0011223344556677";
  store.values["profile_dir"] = folder().string() + "/";
  FakeClock clock;
  LinkEnvironment env;
  env.clock = &clock;
  env.store = &store;
  env.seed = 1;
  // The response timeout is 1 ms, so any nonzero clock step from op 8 already exceeds it.
  env.responseTimeoutMs = 1;
  env.openPort = [](std::string*) { return std::make_unique<AnsweringPort>(); };
  AntLink link(std::move(env));
  std::array<std::uint8_t, 264> exchange{};
  std::array<std::uint8_t, 10> header{};
  // The link must accept init; otherwise the harness itself is broken and the run aborts.
  if (link.init([](std::uint32_t, int) {}, exchange.data(), exchange.size()) != kAccepted) std::abort();
  link.pairingRequest();

  // Linked to computer 1234 first, so that the input reaches the protocol.
  link.antChannelEvent(0, event::kTransmit, nullptr);
  link.antChannelEvent(0, event::kTransmit, nullptr);
  link.antChannelEvent(0, event::kTransferDone, nullptr);
  // 0xD2, 0x04 is 1234 in little-endian order, the computer number that the later requests use.
  const std::uint8_t linked[8] = {in::kId, 0xD2, 0x04, 0, 0, 0, 0, 0};
  link.antChannelEvent(0, event::kBurstPacket, linked);

  std::size_t at = 0;
  while (at < size) {
    // The top two bits pick channel 0–3 and the low four bits pick the action; bits 4–5 are
    // ignored. Example: op 0x51 is a burst packet on channel 1.
    const std::uint8_t op = data[at++];
    const std::uint8_t channel = op >> 6;
    switch (op & 0x0F) {
      case 0: link.antChannelEvent(channel, event::kTransmit, nullptr); break;
      case 1:
      case 2: {
        std::uint8_t packet[8] = {};
        // Near the end of the input the packet takes only the bytes that remain, and its other
        // bytes stay zero.
        for (int i = 0; i < 8 && at < size; ++i) packet[i] = data[at++];
        link.antChannelEvent(channel, (op & 0x0F) == 1 ? event::kBurstPacket : event::kDataReceived, packet);
        break;
      }
      case 3: link.antChannelEvent(channel, event::kBurstReceiveFailed, nullptr); break;
      case 4: link.antChannelEvent(channel, event::kTransferDone, nullptr); break;
      case 5: link.antChannelEvent(channel, event::kTransferFailed, nullptr); break;
      case 6: link.antChannelEvent(channel, event::kClosed, nullptr); break;
      case 7: link.antChannelEvent(channel, event::kSearchTimeout, nullptr); break;
      // The next byte times 2000 ms advances the clock by 0 to 510000 ms. With no byte left, it
      // advances 1000 ms.
      case 8: clock.ms += at < size ? data[at++] * 2000LL : 1000; break;
      // The file number is a byte reduced modulo 4, so only 0–3 are requested.
      case 9: link.requestFile(1234, at < size ? data[at++] % 4 : 0); break;
      case 10: link.requestFileHeader(1234, 0, header.data(), header.size()); break;
      case 11: link.requestRecordNumber(1234); break;
      case 12: link.filePercentage(1234); break;
      case 13: link.endComm(1234); break;
      case 14: link.pairingRequest(); break;
      default: {
        // The next byte is used as the message id of a transfer-in-progress response.
        const std::uint8_t response[3] = {channel, at < size ? data[at++] : std::uint8_t(0), response::kTransferInProgress};
        link.antResponse(channel, msg::kChannelResponse, response, 3);
        break;
      }
    }
  }
  // The link is closed before the files are measured.
  link.close();
  // A file never grows beyond a computer's memory and the page that may follow.
  std::error_code ec;
  // The error_code form keeps a missing folder from throwing; the loop then simply does nothing.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder(), ec)) {
    if (entry.is_regular_file() && entry.file_size() > kDeviceMemory + 64) std::abort();
  }
  return 0;
}
