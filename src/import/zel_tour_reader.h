#pragma once
// Tours of one listed dump, decoded one after another into one staging profile. The dump is read
// where it lies and its device header decoded once; between tours the staging profile is cleared
// only as far as the previous tour wrote it. A full ring holds a few dozen tours, and a fresh
// 25001-slot profile for each would cost far more than decoding all of them.
#include <algorithm>
#include <memory>
#include <string>

#include "import/import_staging.h"
#include "import/zel_decoder.h"

namespace alt {

struct ZelListing;

// Tours of a dump share one staging profile, kept from tour to tour and from dump to dump.
using ZelStaging = ImportStaging;

class ZelTourReader {
 public:
  // `dump`, `listing` and `staging` must outlive the reader.
  ZelTourReader(const DumpImage& dump, const ZelListing& listing, const Clock& clock, ZelStaging& staging);
  // With a staging profile of its own.
  ZelTourReader(const DumpImage& dump, const ZelListing& listing, const Clock& clock);
  ~ZelTourReader();
  ZelTourReader(const ZelTourReader&) = delete;
  ZelTourReader& operator=(const ZelTourReader&) = delete;

  // Decodes tour `tourNumber` (1 = the first tour line) into Staged() and hands it over there.
  // False with Message() in the program's words; Staged() then holds nothing to be used.
  bool Read(int tourNumber, const DecodeSettings& settings, IDecodeHost& host);
  const std::string& Message() const { return message_; }

  // The profile the last successful Read filled.
  const TProfile& Staged() const { return staging_.Profile(); }
  std::unique_ptr<TProfile> TakeStaged() { return staging_.Take(); }

 private:
  const DumpImage& dump_;
  const ZelListing& listing_;
  std::unique_ptr<TVelmoDirekt> extractor_;
  ZelStaging ownStaging_;
  ZelStaging& staging_;
  std::string message_;
};

}  // namespace alt
