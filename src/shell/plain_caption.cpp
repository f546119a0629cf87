/*
 * Drops each lone '&' and turns each '&&' into one '&', so "Import && &Daten" gives "Import &
 * Daten"; a trailing lone '&' also vanishes.
 */
#include "shell/plain_caption.h"

namespace alt {

std::string PlainCaption(std::string_view caption) {
  std::string plain;
  plain.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      plain += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
      plain += '&';
      ++i;
    }
  }
  return plain;
}

}  // namespace alt
