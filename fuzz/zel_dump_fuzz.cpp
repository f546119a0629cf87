// The raw-dump scan and the extraction of every listed tour, for all three forms.
//
// Input: a first byte 0, 1 or 2 picks a form; a builder-made dump of that form with two tours is
// then patched by the (address low, address high, value) triples that follow, and a byte left
// over cuts the dump short. Any other first byte: the input is the dump itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "import/zel_import.h"
#include "zel_dump_builder.h"

namespace {

std::string builtDump(const std::uint8_t* data, size_t size) {
  const auto form = static_cast<alt::ZelForm>(data[0]);
  alt::ZelDumpBuilder b(form);
  b.setProExtraBlocks(data[0] == 1 ? 7 : 0);
  for (int start : {0, 12}) {
    alt::ZelTourSpec t;
    t.headerBlock = start;
    t.kind = 0x22;
    t.followMarker = start != 0;
    t.blocks.resize(6);
    for (auto& blk : t.blocks) blk.samples.fill(alt::ZelSample(12, 3, 1));
    t.blocks.back().marker = 30;
    t.blocks.back().cadence = 30;
    b.addTour(t);
  }
  size_t at = 1;
  for (; at + 3 <= size; at += 3)
    b.setByte(static_cast<int>((data[at] | (data[at + 1] << 8)) % b.memorySize()), data[at + 2]);
  std::string dump = b.build();
  if (at < size) dump.resize(dump.size() - (data[at] * 257u) % dump.size());
  return dump;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string bytes =
      data[0] < 3 ? builtDump(data, size) : std::string(reinterpret_cast<const char*>(data), size);
  alt::FakeClock clock;
  const alt::DumpImage image{bytes, "Connect.dat", {2024, 8, 15}};
  const alt::ZelListing listing = alt::ListDump(image, clock);
  auto ws = std::make_unique<alt::Workspace>();
  for (size_t tour = 1; tour < listing.lines.size(); ++tour) {
    alt::RecordingDecodeHost host;
    alt::ImportZelTour(*ws, image, listing, static_cast<int>(tour), clock, host);
    // A tour line taken to another decoder must be refused, never misread.
    alt::ZelListing other = listing;
    other.deviceClass = 1 + static_cast<int>(tour % 4);
    alt::ImportZelTour(*ws, image, other, static_cast<int>(tour), clock, host);
  }
  return 0;
}
