/*
 * Loads a whole file or byte buffer, unpacks it when that is allowed and the data is packed, and
 * splits it into lines once. ReadLine then hands the lines out in order. Every Open or OpenBytes
 * resets the lines, cursor and error first, so a failed open leaves an empty list at end of file.
 */
#include "model/read_list.h"

#include <system_error>

#include "model/packed_text.h"
#include "platform/atomic_file.h"

namespace alt {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // CR LF is consumed as one break. For example, "a\r\nb" gives "a" and "b", while "a\n\n" gives
    // "a" and "".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text without a final break still keeps its last line.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

TMyReadList::TMyReadList(bool allowUnpack) : allowUnpack_(allowUnpack) {}

void TMyReadList::reset() {
  lines_.clear();
  next_ = 0;
  eof_ = true;
  error_.clear();
}

bool TMyReadList::Open(const std::filesystem::path& path) {
  reset();
  std::error_code ec;
  std::string bytes;
  // Even a packed file is far smaller than the text it may unpack to.
  if (!std::filesystem::is_regular_file(path, ec) || !readWholeFile(path, bytes, kMaxUnpackedSize)) {
    error_ = "Datei " + path.string() + " kann nicht geöffnet werden";
    return false;
  }
  return OpenBytes(bytes);
}

bool TMyReadList::OpenBytes(std::string_view bytes) {
  reset();
  if (allowUnpack_ && IsPacked(bytes)) {
    std::string text;
    if (!Unpack(bytes, text)) {
      error_ = kDamagedProfileText;
      return false;
    }
    lines_ = SplitLines(text);
  } else {
    lines_ = SplitLines(bytes);
  }
  eof_ = false;
  return true;
}

bool TMyReadList::ReadLine(std::string& line) {
  line.clear();
  if (eof_ || next_ >= lines_.size()) {
    eof_ = true;
    return false;
  }
  line = lines_[next_++];
  // Eof() turns true as soon as the last line has been handed out, not only after a failed call.
  eof_ = next_ >= lines_.size();
  return true;
}

}  // namespace alt
