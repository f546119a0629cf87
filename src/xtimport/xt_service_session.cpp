/*
 * Drives the service window over a linked computer. After linking it asks for the tour count, then
 * for each tour's header in turn, turning each header into a row and adding up the bytes used.
 * Once the listing is done it downloads the marked rows one at a time and can clear the computer's
 * memory. Every request goes to the link and its answer comes back later through onEvent, so
 * counting_, waitingHeader_, waitingFile_ and deleting_ record which answer is awaited and make
 * late or repeated answers harmless. Downloads and deleting are refused until listReady_ is set,
 * and onLinkEnded drops every wait.
 */
#include "xtimport/xt_service_session.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "xtimport/xt_archive.h"

namespace alt {

namespace fs = std::filesystem;

namespace {

// Hours are not wrapped at 24, so 90061 s gives "25:01:01".
std::string hms(long long seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2lld:%.2lld:%.2lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace

// The year is the little-endian word in bytes 0 and 1, byte 2 is the month and byte 3 the day,
// bytes 4 to 6 are the clock, and bytes 8 and 9 count blocks of 64 bytes.
std::optional<XTServiceRow> XTServiceRowFromHeader(int fileNumber, const std::array<std::uint8_t, 10>& h) {
  const int year = h[0] | h[1] << 8;
  if (year >= 10000) return std::nullopt;
  XTServiceRow row;
  row.id = fileNumber + 1;
  char text[64];
  std::snprintf(text, sizeof text, "%.2d.%.2d.%.2d", h[3], h[2], year);
  row.date = text;
  std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d", h[4], h[5], h[6]);
  row.time = text;
  row.blocks = h[8] | h[9] << 8;
  row.bytes = static_cast<long long>(row.blocks) * 64;
  // One 6-byte record per 20 s after the 25 header bytes: (bytes - 25) / 6 * 20 s, to the nearest
  // second (a third never ends in a half).
  const long long twentyTimes = std::max<long long>(row.bytes - 25, 0) * 20;
  // For 2 blocks: 128 bytes, (128 - 25) * 20 = 2060, and (2060 + 3) / 6 = 343, which prints as
  // "00:05:43".
  row.recordingTime = hms((twentyTimes + 3) / 6);
  return row;
}

XTServiceSession::XTServiceSession(XTLink& link, const Clock& clock, XTSessionView& view, int language,
                                   fs::path baseFolder)
    : XTSession(Mode::Service, link, clock, view, language, std::move(baseFolder)) {}

void XTServiceSession::onLinked() {
  // The tour count is the first answer awaited; if the request is refused, the listing never
  // starts and only the code is shown.
  const int result = link_.requestRecordNumber(deviceId());
  if (result != kLinkAccepted) {
    showResult(result);
    return;
  }
  counting_ = true;
}

void XTServiceSession::onEvent(const XTLinkEvent& event) {
  switch (event.event) {
    case kXTEvRecordNumber:
      // A count nobody asked for, or a second count, is dropped.
      if (!counting_) return;
      counting_ = false;
      // The count is the little-endian word at the start of the exchange, capped at kXTMaxTours;
      // with zero tours, listingDone puts message 102 in place of the number.
      count_ = std::min<int>(word(event.exchange.data()), kXTMaxTours);
      counterText_ = std::to_string(count_);
      if (count_ == 0) {
        listingDone();
      } else {
        askHeader(0);
      }
      return;
    case kXTEvFileHeader:
      header(event);
      return;
    case kXTEvFileNotAvailable:
      // While listing, a missing header skips that tour and moves on; while downloading, the
      // missing file is passed over for the next queued row.
      if (waitingHeader_) {
        waitingHeader_ = false;
        if (asking_ + 1 < count_) {
          askHeader(asking_ + 1);
        } else {
          listingDone();
        }
      } else if (waitingFile_) {
        waitingFile_ = false;
        startNextDownload();
      }
      return;
    case kXTEvFileReceived: {
      if (!waitingFile_) return;
      waitingFile_ = false;
      const fs::path path = downloadedPath(event);
      std::error_code ec;
      // Only the first download counts, and only if it has an accepted name and a non-empty file
      // on disk; it decides succeeded(), and file_size's failure is caught through ec.
      if (firstDownload_.empty() && !path.empty() && fs::file_size(path, ec) > 0 && !ec) firstDownload_ = path;
      startNextDownload();
      return;
    }
    case kXTEvAllDeleted:
      if (deleting_) deleted();
      return;
    default:
      return;
  }
}

void XTServiceSession::askHeader(int fileNumber) {
  asking_ = fileNumber;
  const int result = link_.requestFileHeader(deviceId(), static_cast<std::uint16_t>(fileNumber));
  // A refusal ends the listing with the rows gathered so far instead of leaving it waiting.
  if (result != kLinkAccepted) {
    showResult(result);
    listingDone();
    return;
  }
  waitingHeader_ = true;
}

void XTServiceSession::header(const XTLinkEvent& event) {
  // A second answer for a tour already listed is no new tour: it comes when no answer is awaited,
  // or carries the header just listed.
  if (!waitingHeader_ || (lastHeader_ && *lastHeader_ == event.header)) return;
  waitingHeader_ = false;
  lastHeader_ = event.header;
  // A header with an unusable year still counts as answered and moves the listing on, but it adds
  // neither a row nor bytes.
  if (auto row = XTServiceRowFromHeader(asking_, event.header)) {
    usedBytes_ += row->bytes;
    rows_.push_back(std::move(*row));
  }
  if (asking_ + 1 < count_) {
    askHeader(asking_ + 1);
  } else {
    listingDone();
  }
}

void XTServiceSession::listingDone() {
  // The listing can end in several ways (zero count, last header, refusal, link end), so this runs
  // only once.
  if (listReady_) return;
  waitingHeader_ = counting_ = false;
  listReady_ = true;
  memoryText_ = text(10) + " " + std::to_string(memoryPercent()) + " %";
  if (memoryPercent() > 90) view_.showMessage(text(100), {});
  if (rows_.empty()) {
    counterText_ = text(102);
  } else {
    // The last listed row is marked.
    markedRow_ = static_cast<int>(rows_.size()) - 1;
  }
}

void XTServiceSession::onLinkEnded() {
  // Every wait ends; whatever was listed stays.
  if (counting_ || waitingHeader_) listingDone();
  waitingFile_ = deleting_ = false;
  queue_.clear();
}

void XTServiceSession::downloadRows(const std::vector<int>& ids) {
  // Only one batch runs at a time; a new batch is ignored while anything is queued, awaited or
  // being deleted. Ids below 1 are dropped, and id - 1 is the file number requested.
  if (!listReady_ || closing() || !linked() || waitingFile_ || !queue_.empty() || deleting_) return;
  for (int id : ids) {
    if (id >= 1) queue_.push_back(id);
  }
  startNextDownload();
}

void XTServiceSession::startNextDownload() {
  // A refused request shows its code and the loop tries the next id; a refusal that means the link
  // is gone empties the queue and ends the loop. The first accepted request stops the loop until
  // its file arrives or is reported missing.
  while (!queue_.empty()) {
    const int id = queue_.front();
    queue_.pop_front();
    const int result = link_.requestFile(deviceId(), static_cast<std::uint16_t>(id - 1));
    view_.showStatus(2, std::to_string(id));
    if (result == kLinkAccepted) {
      waitingFile_ = true;
      filePercent_ = 0;
      nextPoll_ = now() + kPollMs;
      break;
    }
    showResult(result);
    if (linkGone(result)) queue_.clear();
  }
  view_.refresh();
}

void XTServiceSession::deleteAll() {
  if (!deleteEnabled() || closing() || !linked()) return;
  if (!view_.ask(text(103))) return;
  const int result = link_.deleteAllFiles(deviceId());
  if (result != kLinkAccepted) {
    showResult(result);
    return;
  }
  // From here until the computer reports all files gone, downloads and another delete are refused.
  deleting_ = true;
  view_.refresh();
}

void XTServiceSession::deleted() {
  deleting_ = false;
  view_.beep();
  view_.showMessage("Files deleted", "Note");
  // The listing is reset to an empty computer; listReady_ stays set.
  rows_.clear();
  markedRow_ = -1;
  usedBytes_ = 0;
  counterText_ = "0";
  memoryText_ = "Gerätespeicher: 0 %";
}

void XTServiceSession::onTick(long long t) {
  // While a file is awaited, progress is polled every kPollMs (200 ms); a reading outside 0..100
  // keeps the last percentage.
  if (waitingFile_ && t >= nextPoll_) {
    const int percent = link_.filePercentage(deviceId());
    if (percent >= 0 && percent <= 100) filePercent_ = percent;
    nextPoll_ = t + kPollMs;
    view_.refresh();
  }
}

}  // namespace alt
