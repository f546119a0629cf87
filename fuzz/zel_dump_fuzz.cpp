// The raw-dump scan and the extraction of every listed tour, for all three forms.
//
// Input: a first byte 0, 1 or 2 picks a form; a builder-made dump of that form with two tours is
// then patched by the (address low, address high, value) triples that follow, and a byte left
// over cuts the dump short. Any other first byte: the input is the dump itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "import/zel_import.h"
#include "import/zel_tour_reader.h"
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
  const alt::DecodeSettings settings;
  alt::RecordingDecodeHost host;
  // One staging profile for every input, as the raw-data flow keeps one: each tour must leave it
  // clean for the next, whatever the dump held. (A fresh 25001-slot profile per tour would also
  // slow the search down to a few inputs a second.)
  static alt::ZelStaging staging;
  alt::ZelTourReader reader(image, listing, clock, staging);
  for (size_t tour = 1; tour < listing.lines.size(); ++tour) reader.Read(static_cast<int>(tour), settings, host);
  // A tour line taken to another decoder must be refused, never misread.
  std::vector<alt::ZelListing> others(4, listing);
  std::vector<std::unique_ptr<alt::ZelTourReader>> misreaders;
  for (int k = 0; k < 4; ++k) {
    others[k].deviceClass = 1 + k;
    misreaders.push_back(std::make_unique<alt::ZelTourReader>(image, others[k], clock, staging));
  }
  for (size_t tour = 1; tour < listing.lines.size(); ++tour)
    misreaders[tour % 4]->Read(static_cast<int>(tour), settings, host);
  // The whole import of the first tour, into the workspace.
  static auto ws = std::make_unique<alt::Workspace>();
  if (listing.lines.size() > 1) alt::ImportZelTour(*ws, image, listing, 1, clock, host);
  return 0;
}
