#pragma once
// The download sessions on a link library with the simulated stick and XT computer, on virtual
// time: a link over the library's core, a view that records what the window would show, and a
// loop that moves the radio on one message slot at a time.
#include <QCoreApplication>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "antlink/ant_test_support.h"
#include "sim/ant/xt_tour_maker.h"
#include "xtimport/xt_link.h"
#include "xtimport/xt_session.h"

namespace alt::testing {

// XTLink over an AntLink of the test harness. `repeatEvent` delivers that event twice, as a radio
// that passes an answer twice would.
class CoreLink : public XTLink {
 public:
  explicit CoreLink(ant::AntLink& link) : link_(link) {}
  int repeatEvent = 0;
  std::vector<int> endCommCalls;

  int start() override {
    const int r = link_.init([this](std::uint32_t id, int event) { callback(id, event); }, exchange_.data(),
                             exchange_.size());
    return r == kLinkAlreadyInitialised ? kLinkAccepted : r;
  }
  void setSink(XTLinkSink sink) override {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
  }
  int pairingRequest() override { return link_.pairingRequest(); }
  int requestRecordNumber(std::uint32_t id) override { return link_.requestRecordNumber(id); }
  int requestFileHeader(std::uint32_t id, std::uint16_t file) override {
    return link_.requestFileHeader(id, file, header_.data(), header_.size());
  }
  int requestFile(std::uint32_t id, std::uint16_t file) override { return link_.requestFile(id, file); }
  int deleteAllFiles(std::uint32_t id) override { return link_.deleteAllFiles(id); }
  int endComm(std::uint32_t id) override {
    endCommCalls.push_back(static_cast<int>(id));
    return link_.endComm(id);
  }
  int filePercentage(std::uint32_t id) override { return link_.filePercentage(id); }
  std::string profilePath() override {
    char buffer[1024];
    return link_.profilePath(buffer, sizeof buffer) ? std::string(buffer) : std::string();
  }
  bool changeProfilePath(const std::string& path) override { return link_.changeProfilePath(path.c_str()); }

 private:
  void callback(std::uint32_t id, int event) {
    std::lock_guard lock(mutex_);
    if (!sink_) return;
    XTLinkEvent e;
    e.deviceId = id;
    e.event = event;
    e.exchange = exchange_;
    e.header = header_;
    sink_(e);
    if (event == repeatEvent) sink_(e);
  }
  ant::AntLink& link_;
  std::mutex mutex_;
  XTLinkSink sink_;
  std::array<std::uint8_t, 264> exchange_{};
  std::array<std::uint8_t, 10> header_{};
};

class RecordingView : public XTSessionView {
 public:
  std::vector<std::string> messages, questions, bigLabels;
  std::array<std::string, 3> status;
  std::deque<bool> answers;
  int finishedCount = 0, beeps = 0;

  void showStatus(int panel, const std::string& text) override { status.at(panel) = text; }
  void showBigLabel(const std::string& text) override { bigLabels.push_back(text); }
  void showMessage(const std::string& text, const std::string& title) override {
    messages.push_back(title.empty() ? text : title + ": " + text);
  }
  bool ask(const std::string& text) override {
    questions.push_back(text);
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void beep() override { ++beeps; }
  void setAnimation(bool) override {}
  void refresh() override {}
  void windowDone() override { ++finishedCount; }
  bool saw(const std::string& text) const {
    for (const auto& m : messages) {
      if (m == text) return true;
    }
    return false;
  }
};

inline std::vector<std::uint8_t> Tour(int day, int records, std::size_t minimumSize = 0) {
  sim::TourSpec spec;
  spec.start = {2024, 5, day};
  spec.hour = 7 + day % 10;
  spec.records = records;
  spec.seed = static_cast<std::uint32_t>(day);
  spec.minimumSize = minimumSize;
  return sim::makeXtTour(spec);
}

inline sim::SimScenario Computer(std::vector<std::vector<std::uint8_t>> tours) {
  sim::SimScenario s;
  s.deviceId = 4711;
  s.files = std::move(tours);
  return s;
}

// One harness per test: the link, the simulated computer, the base folder of the downloads.
struct SessionRig {
  explicit SessionRig(sim::SimScenario scenario) : harness(std::move(scenario)), link(*harness.link) {}
  std::filesystem::path base() const { return harness.dir / "Velmo" / "XT2007"; }

  // Moves the radio on one slot at a time, handing queued events and due timers to the session,
  // until `done`; false when `limitMs` of virtual time passed first.
  bool run(XTSession& session, const std::function<bool()>& done, long long limitMs) {
    for (long long t = 0; t <= limitMs; t += 125) {
      QCoreApplication::processEvents();
      session.tick();
      if (done()) return true;
      if (harness.stick) harness.stick->advance(125);
    }
    return done();
  }
  long long now() const { return harness.clock.millis(); }

  ant::test::LinkHarness harness;
  CoreLink link;
  RecordingView view;
};

}  // namespace alt::testing
