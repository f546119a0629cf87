#pragma once
// The file a tour is downloaded into. It is written under its final name plus ".part" and renamed
// only when the computer has sent all of it, so a broken link never leaves a file that looks like
// a complete tour; what arrived stays in the ".part" file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/number_format.h"

namespace alt::ant {

// "XT2007_%2d%02d%02d_%03d.dat": day (space-padded), month, year modulo 100, file number.
std::string downloadFileName(const Date& today, std::uint16_t fileNumber);

// Where the bytes of a transfer go. The file transfer only ever cuts back to a page boundary and
// appends, so these two operations are all it needs.
class TransferSink {
 public:
  virtual ~TransferSink() = default;
  virtual bool truncate(std::uint32_t size) = 0;
  virtual bool append(const std::uint8_t* data, std::size_t size) = 0;
};

class DownloadFile : public TransferSink {
 public:
  DownloadFile() = default;
  DownloadFile(const DownloadFile&) = delete;
  DownloadFile& operator=(const DownloadFile&) = delete;
  ~DownloadFile() override;

  // Creates missing folders and an empty partial file for `target`.
  bool create(const std::filesystem::path& target, std::string* error);
  bool isOpen() const { return fd_ >= 0; }
  bool truncate(std::uint32_t size) override;
  bool append(const std::uint8_t* data, std::size_t size) override;
  // Flushes, closes and renames the partial file to the target.
  bool finish();
  // Closes the file and keeps what arrived in the partial file.
  void keepPartial();
  // Closes and removes the partial file.
  void discard();

  const std::filesystem::path& target() const { return target_; }
  std::filesystem::path partialPath() const;

 private:
  int fd_ = -1;
  std::filesystem::path target_;
};

}  // namespace alt::ant
