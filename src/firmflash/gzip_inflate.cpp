/*
 * Unpacks gzip data held in memory through zlib, in 16 KB chunks appended to one growing string,
 * and stops once the output passes the limit. When a member ends, the remaining bytes must start
 * another gzip member, which is unpacked into the same output after the stream is reset.
 */
#include "firmflash/gzip_inflate.h"

#include <zlib.h>

namespace alt::firm {

// Checks only the two magic bytes, so input shorter than two bytes is never gzip.
bool LooksLikeGzip(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
         static_cast<unsigned char>(bytes[1]) == 0x8B;
}

Inflated InflateGzip(std::string_view packed, std::size_t limit) {
  z_stream zs{};
  // 16 + MAX_WBITS: expect the gzip wrapper and check its CRC and length.
  if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return {std::nullopt, "zlib could not start"};
  std::string out;
  char chunk[16384];
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  zs.avail_in = static_cast<uInt>(packed.size());
  Inflated result;
  for (;;) {
    zs.next_out = reinterpret_cast<Bytef*>(chunk);
    zs.avail_out = sizeof chunk;
    const int rc = inflate(&zs, Z_NO_FLUSH);
    // The limit is checked after each chunk, so the output can pass it by up to one chunk before
    // the loop stops; the text is then not handed out.
    out.append(chunk, sizeof chunk - zs.avail_out);
    if (out.size() > limit) {
      result.problem = "unpacked text larger than 4 MB";
      break;
    }
    if (rc == Z_STREAM_END) {
      const std::string_view rest(reinterpret_cast<const char*>(zs.next_in), zs.avail_in);
      if (rest.empty()) {
        result.text = std::move(out);
        break;
      }
      // inflateReset keeps next_in where it is, so the next pass carries on with the following
      // member's bytes.
      if (!LooksLikeGzip(rest) || inflateReset(&zs) != Z_OK) {
        result.problem = "unexpected bytes after the gzip data";
        break;
      }
      continue;
    }
    if (rc == Z_OK) continue;
    // Z_BUF_ERROR with no input left: the stream ends before its end mark.
    result.problem = (rc == Z_BUF_ERROR && zs.avail_in == 0) ? "gzip data cut short" : "gzip data damaged";
    break;
  }
  // Each break lands here, so the zlib state is released on every path after a successful start.
  inflateEnd(&zs);
  return result;
}

}  // namespace alt::firm
