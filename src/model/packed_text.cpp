/*
 * Reads and writes the packed text format: lines joined with CR LF and compressed with zlib at
 * best compression. Unpack inflates in 64 KiB chunks and refuses output beyond a limit, so a small
 * stream cannot grow without bound. UnpackIfPacked lets readers take packed and plain files alike,
 * and SavePacked hands the packed bytes to writeFileAtomic.
 */
#include "model/packed_text.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <new>

#include "platform/atomic_file.h"

namespace alt {

bool IsPacked(std::string_view bytes) {
  // zlib writes 0x78 0xDA for levels 7 to 9; streams made at lower levels start differently and
  // are taken as plain text.
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x78 &&
         static_cast<unsigned char>(bytes[1]) == 0xDA;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  // Two bytes per line for CR LF make the reservation exact.
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string PackText(std::string_view text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string packed(size, '\0');
  // With a buffer of compressBound bytes the only way to fail is running out of memory.
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::bad_alloc();
  }
  packed.resize(size);
  return packed;
}

bool Unpack(std::string_view packed, std::string& text, std::size_t limit) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(std::min<std::size_t>(packed.size(), UINT32_MAX));
  text.clear();
  std::array<char, 65536> chunk;
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = static_cast<uInt>(chunk.size());
    rc = inflate(&z, Z_NO_FLUSH);
    const std::size_t produced = chunk.size() - z.avail_out;
    // The check comes before appending: with a 64 MiB limit, a text 10 bytes short of it plus a
    // full chunk is refused even if the stream would end there.
    if (text.size() + produced > limit) {
      rc = Z_MEM_ERROR;
      break;
    }
    text.append(chunk.data(), produced);
    // No progress with input left means the stream wants bytes the file does not have.
    if (rc == Z_BUF_ERROR || (rc == Z_OK && produced == 0 && z.avail_in == 0)) break;
  }
  inflateEnd(&z);
  // Only a stream that reached its end succeeds; damage or truncation gives false, and bytes after
  // the end are ignored.
  return rc == Z_STREAM_END;
}

bool UnpackIfPacked(std::string& bytes, std::size_t limit) {
  if (!IsPacked(bytes)) return true;
  std::string text;
  // On failure the packed bytes stay as they were.
  if (!Unpack(bytes, text, limit)) return false;
  bytes = std::move(text);
  return true;
}

bool SavePacked(const std::vector<std::string>& lines, const std::filesystem::path& path, std::string* error) {
  return writeFileAtomic(path, PackText(JoinLines(lines)), error);
}

}  // namespace alt
