/*
 * Stores a downloaded tour. create opens "<target>.part" through a raw descriptor, and truncate
 * and append fill it as a TransferSink. finish syncs the file and renames it to the target, so the
 * full name appears only for a complete file. Otherwise keepPartial, discard or the destructor end
 * the download.
 */
#include "antlink/download_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace alt::ant {

std::string downloadFileName(const Date& today, std::uint16_t fileNumber) {
  // Day 5 becomes " 5" with a space, not a zero, and file 7 becomes "007".
  char name[40];
  std::snprintf(name, sizeof name, "XT2007_%2d%02d%02d_%03d.dat", today.day, today.month, today.year % 100,
                static_cast<int>(fileNumber));
  return name;
}

DownloadFile::~DownloadFile() { keepPartial(); }

std::filesystem::path DownloadFile::partialPath() const {
  std::filesystem::path p = target_;
  p += ".part";
  return p;
}

bool DownloadFile::create(const std::filesystem::path& target, std::string* error) {
  // Closes the descriptor of any earlier download first, leaving its partial file on disk.
  keepPartial();
  target_ = target;
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) {
    if (error) *error = "Ordner " + target.parent_path().string() + " kann nicht angelegt werden: " + ec.message();
    return false;
  }
  fd_ = ::open(partialPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    if (error) *error = "Datei " + partialPath().string() + " kann nicht erstellt werden: " + std::strerror(errno);
    return false;
  }
  return true;
}

bool DownloadFile::truncate(std::uint32_t size) {
  if (fd_ < 0) return false;
  // The seek puts the write position at the cut, so the next append continues there.
  return ::ftruncate(fd_, size) == 0 && ::lseek(fd_, size, SEEK_SET) == static_cast<off_t>(size);
}

bool DownloadFile::append(const std::uint8_t* data, std::size_t size) {
  if (fd_ < 0) return false;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, data + done, size - done);
    if (n < 0) {
      // Retries after a signal, and loops over short writes until every byte is written.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool DownloadFile::finish() {
  if (fd_ < 0) return false;
  // Syncs before the rename so the full name never points at unwritten data. The descriptor is
  // closed even when the sync fails, and the partial file then stays.
  const bool synced = ::fsync(fd_) == 0;
  ::close(fd_);
  fd_ = -1;
  if (!synced) return false;
  return ::rename(partialPath().c_str(), target_.c_str()) == 0;
}

void DownloadFile::keepPartial() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void DownloadFile::discard() {
  const bool wasOpen = fd_ >= 0;
  keepPartial();
  // Unlinks only when a download was open, so an unused or finished object removes nothing.
  if (wasOpen) ::unlink(partialPath().c_str());
}

}  // namespace alt::ant
