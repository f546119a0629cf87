/*
 * Wraps the link library's C exports in one process-wide XTLink object. start initialises the
 * library once, giving it a static callback and the object's exchange buffer. The callback finds
 * the object through instance(), copies the exchange and header buffers into an event and hands it
 * to the sink. Separate mutexes guard start/close and the sink, so setSink does not wait on
 * initialisation.
 */
#include "xtimport/exports/antlink_c_link.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "antlink/antlink.h"

namespace alt {
namespace {

class CLink : public XTLink {
 public:
  int start() override {
    std::lock_guard lock(startMutex_);
    // Repeat calls report acceptance without initialising the library again.
    if (started_) return kLinkAccepted;
    const int result = DLL_init(&CLink::callback, exchange_, sizeof exchange_);
    // A library that reports itself already initialised also counts as started, and both cases
    // reach the caller as kLinkAccepted. Any other code leaves started_ false, so a later call
    // tries again.
    started_ = result == kLinkAccepted || result == kLinkAlreadyInitialised;
    return started_ ? kLinkAccepted : result;
  }
  void setSink(XTLinkSink sink) override {
    std::lock_guard lock(sinkMutex_);
    sink_ = std::move(sink);
  }
  int pairingRequest() override { return pairing_request(); }
  int requestRecordNumber(std::uint32_t id) override { return request_record_number(id); }
  int requestFileHeader(std::uint32_t id, std::uint16_t file) override {
    // header_ receives the file header; its bytes reach the sink only with the next callback.
    return request_file_header(id, file, header_, sizeof header_);
  }
  int requestFile(std::uint32_t id, std::uint16_t file) override { return request_file(id, file); }
  int deleteAllFiles(std::uint32_t id) override { return delete_all_file(id); }
  int endComm(std::uint32_t id) override { return end_comm(id); }
  int filePercentage(std::uint32_t id) override { return file_percentage(id); }
  std::string profilePath() override {
    char buffer[1024] = {};
    // The zeroed buffer keeps the text terminated; a failed lookup gives an empty string.
    return get_profile_path(buffer, sizeof buffer) ? std::string(buffer) : std::string();
  }
  bool changeProfilePath(const std::string& path) override { return change_profile_path(path.c_str()); }

  void close() {
    std::lock_guard lock(startMutex_);
    // Closing an unstarted link does nothing; clearing started_ lets start initialise again.
    if (!started_) return;
    DLL_close();
    started_ = false;
  }

  static CLink& instance() {
    static CLink link;
    return link;
  }

 private:
  // The link library writes the records just before it calls; they are copied here, on its thread.
  static std::int64_t callback(std::uint32_t deviceId, std::int32_t event) {
    CLink& self = instance();
    std::lock_guard lock(self.sinkMutex_);
    // Without a sink the event is dropped; the library gets 0 either way.
    if (!self.sink_) return 0;
    XTLinkEvent e;
    e.deviceId = deviceId;
    e.event = event;
    std::copy(std::begin(self.exchange_), std::end(self.exchange_), e.exchange.begin());
    std::copy(std::begin(self.header_), std::end(self.header_), e.header.begin());
    self.sink_(e);
    return 0;
  }

  std::mutex startMutex_;
  bool started_ = false;
  std::mutex sinkMutex_;
  XTLinkSink sink_;
  unsigned char exchange_[264] = {};
  unsigned char header_[10] = {};
};

}  // namespace

XTLink& AntlinkCLink() { return CLink::instance(); }
void CloseAntlinkCLink() { CLink::instance().close(); }

}  // namespace alt
