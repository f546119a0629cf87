#pragma once
// The download window's work (`ImportXT`): count the computer's tours, download each of them,
// ask again for a file that arrived empty, and keep the memory gauge.
//
// Success needs at least one file that arrived complete and not empty, and a link that lasted to
// the end; after a link loss the loop stops instead of asking for every remaining file.
#include <filesystem>
#include <string>
#include <vector>

#include "xtimport/xt_session.h"

namespace alt {

class XTDownloadSession : public XTSession {
 public:
  // The pause between two files and how often the file bar asks for its percentage.
  static constexpr long long kPauseMs = 200;
  static constexpr long long kPollMs = 50;
  // How often a file that arrived empty is asked for again.
  static constexpr int kEmptyRetries = 3;

  XTDownloadSession(XTLink& link, const Clock& clock, XTSessionView& view, int language,
                    std::filesystem::path baseFolder);

  bool succeeded() const override { return succeeded_; }

  // What the window shows.
  int records() const { return records_; }
  int fileIndex() const { return index_; }
  std::string percentLabel() const { return percentLabel_; }
  bool fileBarVisible() const { return waitingFile_; }
  int filePercent() const { return filePercent_; }
  int memoryPercent() const { return static_cast<int>(totalBytes_ * 100 / kXTDeviceMemory); }
  bool linkLost() const { return linkLost_; }

  // The files that arrived complete and not empty, in order; the folder of the last one is packed.
  const std::vector<std::filesystem::path>& downloaded() const { return downloaded_; }

 protected:
  void onLinked() override;
  void onEvent(const XTLinkEvent& event) override;
  void onLinkEnded() override;
  void onTick(long long now) override;

 private:
  void requestCurrent();
  void fileDone(const std::filesystem::path& path);
  void next();
  void endLoop();

  int records_ = 0;
  int index_ = 0;
  int retries_ = 0;
  bool counting_ = false, downloading_ = false, waitingFile_ = false, pausing_ = false;
  bool linkLost_ = false, succeeded_ = false;
  long long pauseUntil_ = 0, nextPoll_ = 0;
  int filePercent_ = 0;
  long long totalBytes_ = 0;
  std::string percentLabel_;
  std::vector<std::filesystem::path> downloaded_;
};

struct XTImportResult {
  bool ok = false;
  std::filesystem::path archive;
  std::string message;
};

// The last step of `ImportXT`: packs the folder of the last downloaded file into "Connect.daz" in
// `targetFolder` (the documents folder when it names no existing folder). The previous archive is
// replaced only by a complete new one; the downloaded files stay when packing fails.
XTImportResult PackXTImport(const XTDownloadSession& session, const std::filesystem::path& targetFolder,
                            const std::filesystem::path& documentsFolder);

}  // namespace alt
