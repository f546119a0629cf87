#pragma once
// TMyReadList: reads a text file (packed or not) as a list of lines and hands them out one by
// one. Lines are the file's bytes, Windows-1252 as stored; the caller converts what it shows.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace alt {

// The message for a packed file whose stream is damaged, cut short or too large.
inline constexpr char kDamagedProfileText[] =
    "\rError-Code 2103: Fehlerhafte Datei! Profildaten konnten nicht eingelesen werden.";

// Splits at CR LF, LF or CR; a line break at the very end does not start another line.
std::vector<std::string> SplitLines(std::string_view text);

class TMyReadList {
 public:
  // `allowUnpack`: a file that starts with 0x78 0xDA is unpacked; without it such a file is read
  // as it stands.
  explicit TMyReadList(bool allowUnpack);

  // False when the file cannot be read or its packed stream is damaged (Error() says which).
  bool Open(const std::filesystem::path& path);
  // The same for bytes already in memory.
  bool OpenBytes(std::string_view bytes);

  // The next line; false (and an empty line) once every line has been handed out, and on the
  // first call for an empty file.
  bool ReadLine(std::string& line);
  bool Eof() const { return eof_; }

  std::size_t LineCount() const { return lines_.size(); }
  const std::string& Error() const { return error_; }

 private:
  void reset();

  bool allowUnpack_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  bool eof_ = true;
  std::string error_;
};

}  // namespace alt
