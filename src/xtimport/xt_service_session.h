#pragma once
// The service window's work (`ConnectToXT`): list the headers of the computer's tours, download
// the rows the user marks, and clear the computer's tour memory.
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "xtimport/xt_session.h"

namespace alt {

struct XTServiceRow {
  int id = 0;  // file number + 1
  std::string date, time, recordingTime;
  int blocks = 0;
  long long bytes = 0;
};

// A row for a header record, or nothing when its year is 10000 or more.
std::optional<XTServiceRow> XTServiceRowFromHeader(int fileNumber, const std::array<std::uint8_t, 10>& header);

class XTServiceSession : public XTSession {
 public:
  static constexpr long long kPollMs = 200;

  XTServiceSession(XTLink& link, const Clock& clock, XTSessionView& view, int language,
                   std::filesystem::path baseFolder);

  bool succeeded() const override { return !firstDownload_.empty(); }

  // What the window shows.
  const std::vector<XTServiceRow>& rows() const { return rows_; }
  std::string counterText() const { return counterText_; }
  std::string memoryText() const { return memoryText_; }
  int memoryPercent() const { return static_cast<int>(usedBytes_ * 100 / kXTDeviceMemory); }
  bool listReady() const { return listReady_; }
  bool deleteEnabled() const { return listReady_ && queue_.empty() && !waitingFile_ && !deleting_; }
  bool exitEnabled() const { return queue_.empty() && !waitingFile_; }
  bool fileBarVisible() const { return waitingFile_; }
  int filePercent() const { return filePercent_; }
  // The row marked after the listing (index into rows), -1 for none.
  int markedRow() const { return markedRow_; }
  // The full path of the first tour file downloaded.
  const std::filesystem::path& firstDownload() const { return firstDownload_; }

  // Double-click: downloads the rows with these ids one after another.
  void downloadRows(const std::vector<int>& ids);
  // "Tourenrecorder löschen": asks message 103 and clears the computer on Yes.
  void deleteAll();

 protected:
  void onLinked() override;
  void onEvent(const XTLinkEvent& event) override;
  void onLinkEnded() override;
  void onTick(long long now) override;

 private:
  void askHeader(int fileNumber);
  void header(const XTLinkEvent& event);
  void listingDone();
  void startNextDownload();
  void deleted();

  int count_ = 0, asking_ = -1;
  bool counting_ = false, waitingHeader_ = false, listReady_ = false;
  std::optional<std::array<std::uint8_t, 10>> lastHeader_;
  std::vector<XTServiceRow> rows_;
  long long usedBytes_ = 0;
  std::string counterText_, memoryText_;
  int markedRow_ = -1;

  std::deque<int> queue_;
  bool waitingFile_ = false, deleting_ = false;
  int filePercent_ = 0;
  long long nextPoll_ = 0;
  std::filesystem::path firstDownload_;
};

}  // namespace alt
