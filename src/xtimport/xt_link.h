#pragma once
// What the download windows need of the ANT link library, as a small table of operations, so that
// the library's C exports serve the shipped windows and a link on a simulated stick serves tests.
//
// Events come on the link's own thread. The link copies the exchange record and the header record
// at the moment of the event, because both buffers are overwritten by the next one.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace alt {

struct XTLinkEvent {
  std::uint32_t deviceId = 0;
  int event = 0;
  std::array<std::uint8_t, 264> exchange{};
  // The header record of event 4: year (16-bit), month, day, hour, minute, second, -, pages (16-bit).
  std::array<std::uint8_t, 10> header{};
};

using XTLinkSink = std::function<void(const XTLinkEvent&)>;

class XTLink {
 public:
  virtual ~XTLink() = default;
  // Starts the link once per process; 16 when it runs (also when it already ran).
  virtual int start() = 0;
  // Where events go from now on; null stops them. Returns only when no event is being delivered.
  virtual void setSink(XTLinkSink sink) = 0;
  virtual int pairingRequest() = 0;
  virtual int requestRecordNumber(std::uint32_t id) = 0;
  virtual int requestFileHeader(std::uint32_t id, std::uint16_t file) = 0;
  virtual int requestFile(std::uint32_t id, std::uint16_t file) = 0;
  virtual int deleteAllFiles(std::uint32_t id) = 0;
  virtual int endComm(std::uint32_t id) = 0;
  // 0..100; above 100 a refusal.
  virtual int filePercentage(std::uint32_t id) = 0;
  virtual std::string profilePath() = 0;
  virtual bool changeProfilePath(const std::string& path) = 0;
};

// Link results and events the windows react to.
inline constexpr int kLinkAccepted = 16;
inline constexpr int kLinkNotLinked = 17;
inline constexpr int kLinkAlreadyInitialised = 18;
inline constexpr int kLinkNotInitialised = 19;
inline constexpr int kLinkUnknownDevice = 26;

enum XTLinkEventCode {
  kXTEvPaired = 1,
  kXTEvNoLink = 2,
  kXTEvRecordNumber = 3,
  kXTEvFileHeader = 4,
  kXTEvFileReceived = 5,
  kXTEvLinkLost = 6,
  kXTEvAllDeleted = 7,
  kXTEvReleased = 9,
  kXTEvFileNotAvailable = 10,
  kXTEvLinked = 11,
  kXTEvOtherComputer = 12,
};

}  // namespace alt
