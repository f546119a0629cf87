/*
 * Picks decoders, lists a dump's tours and imports one tour. ListDump runs a scanner chosen by the
 * dump's form over the borrowed dump and takes the device class from the decoded device code.
 * ImportZelTour decodes through a ZelTourReader into its staging profile and commits that profile
 * only after a successful read. The pulse and time-axis notices reach the caller's host only after
 * the commit; progress reaches it at once.
 */
#include "import/zel_import.h"

#include "import/import_commit.h"
#include "import/zel4_decoder.h"
#include "import/zel4_pro_decoder.h"
#include "import/zel5_decoder.h"
#include "import/zel_tour_reader.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// Splits at every ';' with no quoting. An empty line gives one empty field, and "a;;b" gives three
// fields, the middle one empty.
std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == ';') fields.emplace_back();
    else fields.back() += c;
  }
  return fields;
}

// The host of the import sees what the decoder reported only when the import succeeded.
class ForwardingHost : public IDecodeHost {
 public:
  explicit ForwardingHost(IDecodeHost& inner) : inner_(inner) {}
  void progress(int position, int maximum) override { inner_.progress(position, maximum); }
  void hideProgress() override { inner_.hideProgress(); }
  // These two only set flags, so a failed import leaves the caller's host unaware of them.
  void pulseCurveOff() override { pulseOff = true; }
  void noTimeAxis() override { timeAxisOff = true; }
  bool pulseOff = false, timeAxisOff = false;

 private:
  IDecodeHost& inner_;
};

// Class 3 maps to 11 and class 4 to 12; classes 1, 2 and any other map to 2. These are the codes
// ClimbDeadBand tells apart.
std::uint8_t sourceCodeOfClass(int deviceClass) {
  switch (deviceClass) {
    case 3: return 11;
    case 4: return 12;
    default: return 2;
  }
}

}  // namespace

// Never null: any form other than ZEL5 or Pro, including unrecognised bytes, gets the text-form
// decoder.
std::unique_ptr<TVelmoDirekt> CreateScanner(int dumpKind, const Clock& clock) {
  if (dumpKind == kDumpKindZel5) return std::make_unique<TVelmoDirektImportH5>(clock);
  if (dumpKind == kDumpKindPro) return std::make_unique<TVelmoDirektImportPro>(clock);
  return std::make_unique<TVelmoDirektImport>(clock);
}

// Class 0 (unknown device) gives null, which ZelTourReader reports as a corrupt tour.
std::unique_ptr<TVelmoDirekt> CreateExtractor(int deviceClass, const Clock& clock) {
  switch (deviceClass) {
    case 1:
    case 2: return std::make_unique<TVelmoDirektImport>(clock);
    case 3: return std::make_unique<TVelmoDirektImportPro>(clock);
    case 4: return std::make_unique<TVelmoDirektImportH5>(clock);
    default: return nullptr;
  }
}

std::optional<ZelTourLine> ParseTourLine(const std::string& line) {
  const std::vector<std::string> f = splitFields(line);
  // Fields 0 to 4 stay text, and fields 5 to 8 must each parse as a number; any failure rejects
  // the whole line.
  if (f.size() != 9) return std::nullopt;
  const auto altitude = parseInt(f[5]), header = parseInt(f[6]), end = parseInt(f[7]), period = parseInt(f[8]);
  if (!altitude || !header || !end || !period) return std::nullopt;
  return ZelTourLine{f[0], f[1], f[2], f[3], f[4], *altitude, *header, *end, *period};
}

ZelListing ListDump(const DumpImage& dump, const Clock& clock) {
  ZelListing listing;
  // The scanner only borrows `dump`, and it is destroyed at return, so nothing refers to the dump
  // afterwards; the tour list is copied out.
  auto scanner = CreateScanner(DetectDumpKindOfBytes(dump.bytes), clock);
  scanner->BorrowDump(dump);
  listing.result = scanner->ScanDump();
  listing.lines = scanner->TourList();
  listing.deviceClass = DeviceClassOfCode(scanner->Kopfdaten().DeviceCode);
  return listing;
}

ZelImportResult ImportZelTour(Workspace& ws, const DumpImage& dump, const ZelListing& listing, int tourNumber,
                              const Clock& clock, IDecodeHost& host) {
  ZelImportResult result;
  ZelTourReader reader(dump, listing, clock);
  ForwardingHost forward(host);
  if (!reader.Read(tourNumber, DecodeSettingsFrom(ws.options), forward)) {
    result.message = reader.Message();
    return result;
  }
  // Reached only after a successful read. TakeStaged moves the profile out of the reader's own
  // staging into the workspace.
  CommitImportedProfile(ws, reader.TakeStaged(), sourceCodeOfClass(listing.deviceClass));
  // The notices are replayed now that the profile they describe is the current one.
  if (forward.pulseOff) host.pulseCurveOff();
  if (forward.timeAxisOff) host.noTimeAxis();
  result.ok = true;
  result.pulseCurveOff = forward.pulseOff;
  result.noTimeAxis = forward.timeAxisOff;
  return result;
}

}  // namespace alt
