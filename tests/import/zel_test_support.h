#pragma once
// Dumps for the decoder tests: a builder per form with one standard tour, and the scan and
// extraction run the way the raw-data window runs them.
#include <memory>
#include <string>
#include <vector>

#include "import/zel_import.h"
#include "platform/clock.h"
#include "zel_dump_builder.h"

namespace alt::testing {

inline const Date kDumpDate{2024, 8, 15};

inline DumpImage Image(const std::string& bytes) { return DumpImage{bytes, "Connect.dat", kDumpDate}; }

// `blocks` sample blocks of six samples (100 m, +1 m, heart-rate nibble `nibble`); the last block
// carries 60 in its marker and cadence bytes, which is the remaining-seconds byte of every form.
inline ZelTourSpec StandardTour(int headerBlock = 0, int blocks = 4, int nibble = 0) {
  ZelTourSpec t;
  t.headerBlock = headerBlock;
  t.blocks.resize(blocks);
  for (auto& b : t.blocks) b.samples.fill(ZelSample(10, 1, nibble));
  t.blocks.back().marker = 60;
  t.blocks.back().cadence = 60;
  return t;
}

inline ZelListing Scan(const std::string& bytes) {
  FakeClock clock;
  clock.current.date = {2025, 3, 1};
  return ListDump(Image(bytes), clock);
}

inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f(1);
  for (char c : line) {
    if (c == ';') f.emplace_back();
    else f.back() += c;
  }
  return f;
}

// Scans and imports tour `number` into a fresh workspace.
struct Extracted {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  ZelListing listing;
  ZelImportResult result;
  RecordingDecodeHost host;
};

inline std::unique_ptr<Extracted> Extract(const std::string& bytes, int number = 1,
                                          void (*configure)(TOptions&) = nullptr) {
  auto e = std::make_unique<Extracted>();
  if (configure) configure(e->ws->options);
  FakeClock clock;
  e->listing = ListDump(Image(bytes), clock);
  e->result = ImportZelTour(*e->ws, Image(bytes), e->listing, number, clock, e->host);
  return e;
}

}  // namespace alt::testing
