/*
 * Runs the download as a state machine driven by link events and clock ticks. onLinked asks for
 * the record count, and the count event starts the loop; requestCurrent asks for each file, which
 * fileDone finishes or the not-available event skips. next schedules the following request after a
 * pause that onTick ends. counting_, downloading_, waitingFile_ and pausing_ mark where the loop
 * stands; endLoop clears them, settles success and asks the session to close, and PackXTImport
 * then packs the result.
 */
#include "xtimport/xt_download_session.h"

#include <algorithm>
#include <system_error>

#include "xtimport/xt_archive.h"

namespace alt {

namespace fs = std::filesystem;

XTDownloadSession::XTDownloadSession(XTLink& link, const Clock& clock, XTSessionView& view, int language,
                                     fs::path baseFolder)
    : XTSession(Mode::Download, link, clock, view, language, std::move(baseFolder)) {}

void XTDownloadSession::onLinked() {
  const int result = link_.requestRecordNumber(deviceId());
  if (result != kLinkAccepted) {
    showResult(result);
    return;
  }
  counting_ = true;
}

void XTDownloadSession::onEvent(const XTLinkEvent& event) {
  // counting_ makes a count event that arrives outside the counting step change nothing.
  if (event.event == kXTEvRecordNumber && counting_) {
    counting_ = false;
    // No computer holds more tours than it has pages.
    records_ = std::min<int>(word(event.exchange.data()), kXTMaxTours);
    // With no tours the session closes without endLoop, so succeeded_ stays false.
    if (records_ == 0) {
      view_.showMessage(text(101), {});
      requestClose();
      return;
    }
    downloading_ = true;
    index_ = 0;
    requestCurrent();
    return;
  }
  if (!waitingFile_) return;
  if (event.event == kXTEvFileReceived) {
    fileDone(downloadedPath(event));
  } else if (event.event == kXTEvFileNotAvailable) {
    // The computer has no such file: asking again would get the same answer.
    waitingFile_ = false;
    retries_ = 0;
    next();
  }
}

void XTDownloadSession::requestCurrent() {
  // Integer division drops the fraction: index 2 of 7 records shows "28 %".
  percentLabel_ = std::to_string(index_ * 100 / records_) + " %";
  const int result = link_.requestFile(deviceId(), static_cast<std::uint16_t>(index_));
  // The status panel counts files from 1.
  view_.showStatus(2, std::to_string(index_ + 1));
  if (result == kLinkAccepted) {
    waitingFile_ = true;
    filePercent_ = 0;
    nextPoll_ = now() + kPollMs;
    return;
  }
  showResult(result);
  // When the link itself is gone the rest are not asked for; any other refusal just skips to the
  // next file.
  if (linkGone(result)) {
    linkLost_ = true;
    endLoop();
    return;
  }
  next();
}

void XTDownloadSession::fileDone(const fs::path& path) {
  waitingFile_ = false;
  std::error_code ec;
  const auto size = path.empty() ? 0 : fs::file_size(path, ec);
  // An empty or unreadable file is asked for again up to kEmptyRetries times, each after a pause;
  // index_ is left alone, so the pause requests the same file.
  if ((ec || size == 0) && retries_ < kEmptyRetries) {
    ++retries_;
    pausing_ = true;
    pauseUntil_ = now() + kPauseMs;
    return;
  }
  if (!ec && size > 0) {
    totalBytes_ += static_cast<long long>(size);
    downloaded_.push_back(path);
  } else if (!path.empty()) {
    // An empty file holds no tour; left in the folder it would be packed as one.
    fs::remove(path, ec);
  }
  retries_ = 0;
  next();
}

void XTDownloadSession::next() {
  ++index_;
  pausing_ = true;
  pauseUntil_ = now() + kPauseMs;
}

void XTDownloadSession::onTick(long long t) {
  if (waitingFile_ && t >= nextPoll_) {
    const int percent = link_.filePercentage(deviceId());
    // Values outside 0..100 are refusals and keep the last percentage.
    if (percent >= 0 && percent <= 100) filePercent_ = percent;
    nextPoll_ = t + kPollMs;
    view_.refresh();
  }
  if (pausing_ && t >= pauseUntil_) {
    pausing_ = false;
    // The pause ends in a request for the file at index_ or, past the last one, in endLoop.
    if (index_ < records_) {
      requestCurrent();
    } else {
      endLoop();
    }
    view_.refresh();
  }
}

void XTDownloadSession::onLinkEnded() {
  // After endLoop both flags are false, so a link that ends later does nothing here.
  if (counting_ || downloading_) {
    linkLost_ = true;
    endLoop();
  }
}

void XTDownloadSession::endLoop() {
  // Runs once: the first call clears the flags that let it through.
  if (!downloading_ && !counting_) return;
  downloading_ = counting_ = waitingFile_ = pausing_ = false;
  if (memoryPercent() > 90) view_.showMessage(text(100), {});
  succeeded_ = !linkLost_ && !downloaded_.empty();
  requestClose();
}

XTImportResult PackXTImport(const XTDownloadSession& session, const fs::path& targetFolder,
                            const fs::path& documentsFolder) {
  XTImportResult result;
  if (!session.succeeded() || session.downloaded().empty()) {
    result.message = "no tours downloaded";
    return result;
  }
  std::error_code ec;
  // An empty or missing target folder falls back to the documents folder.
  const fs::path folder = !targetFolder.empty() && fs::is_directory(targetFolder, ec) ? targetFolder : documentsFolder;
  result.archive = folder / "Connect.daz";
  // Only the folder of the last downloaded file is packed.
  const XTArchiveBuild build = PackXTDownloadFolder(session.downloaded().back().parent_path(), result.archive);
  result.ok = build.ok;
  result.message = build.ok ? build.warning : build.message;
  return result;
}

}  // namespace alt
