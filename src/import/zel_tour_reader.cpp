/*
 * Decodes listed tours one at a time with a single extractor, made for the listing's device class
 * and bound to the borrowed dump. Read checks the tour number, parses its line, clears the staging
 * profile, and sets the header texts. It then extracts and records how many points were touched,
 * so the next clearing covers them.
 */
#include "import/zel_tour_reader.h"

#include <algorithm>

#include "import/zel_import.h"

namespace alt {

ZelTourReader::ZelTourReader(const DumpImage& dump, const ZelListing& listing, const Clock& clock, ZelStaging& staging)
    : dump_(dump), listing_(listing), extractor_(CreateExtractor(listing.deviceClass, clock)), staging_(staging) {
  // A null extractor (unknown device class) is left as it is; Read then reports every tour as
  // corrupt.
  if (extractor_) extractor_->BorrowDump(dump_);
}

ZelTourReader::ZelTourReader(const DumpImage& dump, const ZelListing& listing, const Clock& clock)
    : ZelTourReader(dump, listing, clock, ownStaging_) {}

ZelTourReader::~ZelTourReader() = default;

bool ZelTourReader::Read(int tourNumber, const DecodeSettings& settings, IDecodeHost& host) {
  message_.clear();
  const bool listed = tourNumber >= 1 && tourNumber < static_cast<int>(listing_.lines.size());
  const auto line = listed ? ParseTourLine(listing_.lines[tourNumber]) : std::nullopt;
  const std::string name = "Tour" + std::to_string(tourNumber);
  const std::string corrupt = name + " ist korrupt. \r\nTourdaten konnten nicht extrahiert werden!";
  if (!line || !extractor_) {
    message_ = corrupt;
    return false;
  }
  TProfile& target = staging_.Cleared();
  // The tour line has "HH:MM"; ":00" completes the header's "HH:MM:00".
  extractor_->SetHeader(TVelmoHeader{line->startTime + ":00", line->duration, name, line->date});
  const bool ok = extractor_->ExtractTour(line->headerPosition, line->endPosition, listing_.deviceClass, target,
                                          settings, host);
  // Recorded also after a failed extraction: the larger of the extractor's count and LastIndex + 1
  // covers every point this attempt may have written.
  staging_.Written(std::max(extractor_->PointsWritten(), target.LastIndex + 1));
  if (!ok) {
    // Codes above kDumpChecksumWrong (21, 22, 23, 32) get the dump's own message; 0 and 1 give the
    // corrupt-tour text.
    message_ = extractor_->ErrorCode() > kDumpChecksumWrong ? DumpResultMessage(extractor_->ErrorCode(), dump_.fileName)
                                                             : corrupt;
    return false;
  }
  return true;
}

}  // namespace alt
