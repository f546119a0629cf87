#include "import/zel_tour_reader.h"

#include <algorithm>

#include "import/zel_import.h"

namespace alt {
namespace {

template <typename T>
void clearFront(std::vector<T>& channel, int count) {
  std::fill(channel.begin(), channel.begin() + count, T{});
}

void clearFront(std::vector<std::string>& channel, int count) {
  for (int i = 0; i < count; ++i) channel[i].clear();
}

}  // namespace

// Brings the profile back to what a fresh one holds.
TProfile& ZelStaging::Cleared() {
  if (!profile_) {
    profile_ = std::make_unique<TProfile>();
    written_ = 0;
    return *profile_;
  }
  const int n = std::clamp(written_, 0, kProfileSlots);
  TDKPType& s = profile_->series;
  clearFront(s.Distance, n), clearFront(s.Altitude, n), clearFront(s.TimeText, n), clearFront(s.DaySeconds, n);
  clearFront(s.Pulse, n), clearFront(s.Temperature, n), clearFront(s.Speed, n), clearFront(s.Surface, n);
  clearFront(s.Symbol, n), clearFront(s.PointLabel, n), clearFront(s.Cadence, n), clearFront(s.Power, n);
  THRMType& in = profile_->import;
  clearFront(in.PointLabel, n), clearFront(in.Distance, n), clearFront(in.Altitude, n), clearFront(in.TimeText, n);
  clearFront(in.Pulse, n), clearFront(in.Speed, n), clearFront(in.Temperature, n), clearFront(in.Cadence, n);
  profile_->header = THRMGenType{};
  profile_->LastIndex = 0;
  profile_->MarkerCount = 0;
  profile_->Notes.clear();
  profile_->ZoneSeconds.fill(0);
  written_ = 0;
  return *profile_;
}

std::unique_ptr<TProfile> ZelStaging::Take() {
  written_ = 0;
  return std::move(profile_);
}

ZelTourReader::ZelTourReader(const DumpImage& dump, const ZelListing& listing, const Clock& clock, ZelStaging& staging)
    : dump_(dump), listing_(listing), extractor_(CreateExtractor(listing.deviceClass, clock)), staging_(staging) {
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
  extractor_->SetHeader(TVelmoHeader{line->startTime + ":00", line->duration, name, line->date});
  const bool ok = extractor_->ExtractTour(line->headerPosition, line->endPosition, listing_.deviceClass, target,
                                          settings, host);
  staging_.Written(std::max(extractor_->PointsWritten(), target.LastIndex + 1));
  if (!ok) {
    message_ = extractor_->ErrorCode() > kDumpChecksumWrong ? DumpResultMessage(extractor_->ErrorCode(), dump_.fileName)
                                                             : corrupt;
    return false;
  }
  return true;
}

}  // namespace alt
