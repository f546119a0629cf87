#pragma once
// TVelmoDirekt: what the three raw-dump decoders share. A dump holds a device header and a ring of
// tours; each tour is a header block (0xAA), sample blocks of six samples, and an end block that
// points back at the header. The forms differ in encoding, geometry and a few bit fields, which
// the subclasses supply through the hooks below.
//
// Every position is checked against the dump before it is read: a decoder never reads outside it,
// whatever the pointers in the dump say.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_hand_over.h"
#include "import/zel_bytes.h"
#include "import/zel_dump.h"
#include "model/options.h"
#include "model/profile_records.h"
#include "platform/clock.h"

namespace alt {

// What a decoder tells the program while it decodes one tour.
class IDecodeHost {
 public:
  virtual ~IDecodeHost() = default;
  virtual void progress(int position, int maximum) = 0;
  virtual void hideProgress() = 0;
  virtual void pulseCurveOff() = 0;  // the tour has no heart rate
  virtual void noTimeAxis() = 0;     // the moving time is 0: the time axis makes no sense
};

// A host that only remembers what it was told: the command-line tool and tests.
class RecordingDecodeHost : public IDecodeHost {
 public:
  void progress(int position, int maximum) override {
    lastPosition = position;
    lastMaximum = maximum;
    ++progressCalls;
  }
  void hideProgress() override { progressHidden = true; }
  void pulseCurveOff() override { pulseOff = true; }
  void noTimeAxis() override { timeAxisOff = true; }
  int lastPosition = 0, lastMaximum = 0, progressCalls = 0;
  bool progressHidden = false, pulseOff = false, timeAxisOff = false;
};

// The settings a decode reads.
struct DecodeSettings {
  int maxHF = 195;
  bool zt = false;    // marker times relative to the start instead of time of day
  bool z4sp = true;   // speeds on a 20-second grid
  bool z4ne = true;   // moving time recounted from the treated speeds
  HandOverSettings handOver;
};
DecodeSettings DecodeSettingsFrom(const TOptions& options);

// The four texts of the tour being extracted, taken from its tour line.
struct TVelmoHeader {
  std::string StartTime;  // "HH:MM:00"
  std::string Duration;   // "hh:mm:ss"
  std::string TourName;   // "Tour" + number in the list
  std::string Date;       // "DD.MM.YYYY"
};

// The device header as the raw-data window shows it. Each device fills a subset.
struct TKopfdatenZel {
  std::string DeviceCode;
  int Wheel1 = 0, Wheel2 = 0;  // mm
  int TotalWeight = 0;         // kg, rider and bicycle
  int StartAltitude = 0;       // m ("B734" stores tens of feet; this is converted)
  int StartAltitudeRaw = 0;    // as stored
  long long Odometer = 0;      // km
  int Year = 0, Month = 0, Day = 0;
  long long TotalClimb = 0, TotalDescent = 0;
  std::string RideTime1, RideTime2, RideTimeRds;
  std::string Km1, Km2, KmRds;  // as the tour list shows them
  long long Climb1 = 0, Descent1 = 0, Climb2 = 0, Descent2 = 0, ClimbRds = 0, DescentRds = 0;
  int HrUpper1 = 0, HrLower1 = 0, HrUpper2 = 0, HrLower2 = 0;
  std::array<std::string, 2> Countdown1, Countdown2;  // hours, minutes
  int BodyWeight = 0, Age = 0, Sex = 0, Fitness = 0, RestingHr = 0, Calories = 0;
  int FirmwareMajor = 0, FirmwareMinor = 0;
};

// 1 XT414M, 2 ZEL4, 3 ZEL4 Pro, 4 ZEL5, 0 unknown.
int DeviceClassOfCode(const std::string& deviceCode);

// The device date in line 0 of the tour list: day "." month "." year without leading zeros.
std::string DeviceDateText(const Date& date);

class TVelmoDirekt {
 public:
  virtual ~TVelmoDirekt() = default;
  TVelmoDirekt(const TVelmoDirekt&) = delete;
  TVelmoDirekt& operator=(const TVelmoDirekt&) = delete;

  // Takes a copy of the dump.
  void SetDump(DumpImage dump);
  // Reads `dump` where it lies, without a copy; it must outlive every later call. Several decoders
  // of one dump (the scan and the extraction of each tour) can then share one image.
  void BorrowDump(const DumpImage& dump);
  void SetHeader(const TVelmoHeader& header) { velmoHeader_ = header; }

  // Checks the dump, decodes the device header and the tour ring into the tour list. Result codes
  // of zel_dump.h.
  int ScanDump();
  // Decodes the tour whose header block is at `start` and end block at `end` (positions from its
  // tour line) into `target`, then hands it over there. False for a tour that fails the pointer or
  // marker tests or has no complete block; `target` is then not to be used.
  bool ExtractTour(int start, int end, int deviceClass, TProfile& target, const DecodeSettings& settings,
                   IDecodeHost& host);

  const std::vector<std::string>& TourList() const { return tourList_; }
  const TKopfdatenZel& Kopfdaten() const { return kopf_; }
  int ErrorCode() const { return error_; }
  // Points 0..n-1 of the import buffer and series that the last `ExtractTour` may have written,
  // also when it failed: a caller that reuses the target clears only these.
  int PointsWritten() const { return pointsWritten_; }
  // The icon class 0..4 of a tour kind code (two hexadecimal digits).
  virtual int TourClass(const std::string& kindCode) const = 0;

  static int ExpandAltitudeCode(int code);

 protected:
  explicit TVelmoDirekt(const Clock& clock);

  // ---- what each form supplies ----
  // Checks size and signature of the trimmed dump and brings it into shape; sets the error code.
  virtual bool LoadDump() = 0;
  // The block at `pos`; false when any byte of it lies outside the dump or is no hex digit.
  virtual bool ReadBlockAt(int pos, ZelBlock& block) const = 0;
  // Decodes the device header into kopf_ and returns line 0, or false when the device is unknown.
  virtual bool ReadDeviceHeader(std::string& line0) = 0;
  // Sum of every memory word (and extra block) once, and the stored value; false when unreadable.
  virtual bool Checksums(std::uint32_t& sum, unsigned& stored) const = 0;
  virtual int BlockLength() const = 0;  // positions per block
  virtual int RingStart() const = 0;
  virtual int RingEnd() const = 0;
  virtual int ScanStart() const = 0;
  virtual int FollowBlocks() const { return 1; }
  // The end block position of an end pointer; `wrapOffset` receives the shift applied to it.
  virtual bool EndPosition(unsigned address, int& position, int& wrapOffset) const;
  // Whether the back pointer `address` names the header block `start`; `wrapOffset` -1: any offset.
  virtual bool BackPointerMatches(unsigned address, int start, int wrapOffset) const;
  virtual int PeriodOf(const ZelBlock& header) const;
  virtual int StartPulseOf(const ZelBlock& header) const { return static_cast<int>(header.word(7)); }
  virtual int PulseChange(unsigned nibble) const;
  virtual int RemainingSeconds(const ZelBlock& block) const { return block.b[3]; }
  // Temperatures of this block and the next in °C, after the device's rules.
  virtual void BlockTemperatures(const ZelBlock& block, const ZelBlock& next, double& t, double& u) const;
  virtual bool SkipsCadence(const ZelBlock&, const ZelBlock&) const { return false; }
  virtual void NoteNextBlock(const ZelBlock&, THRMGenType&) const {}
  virtual bool DropsDuplicateLastTime() const { return false; }
  virtual bool TreatsSpeeds() const { return false; }
  virtual std::uint8_t SourceCode() const = 0;
  virtual bool DecodesClass(int deviceClass) const = 0;
  virtual bool ClassHasPulse(int deviceClass) const { return deviceClass != 1; }
  virtual Date DeviceDate() const { return {kopf_.Year, kopf_.Month, kopf_.Day}; }

  // ---- shared ----
  bool InRingAligned(int position) const;
  int NextBlock(int position) const;      // the walk: wraps to the ring start
  int PreviousBlock(int position) const;
  int NeighbourForTrends(int position) const;  // the block temperature and cadence trend towards
  std::string_view Dump() const { return bytes_; }
  // Puts the decoder's own copy of the dump in place of the given bytes (the text form's line ends).
  void ReplaceDump(std::string bytes);
  Date DumpDate() const { return modified_; }
  Date Today() const { return today_; }
  void SetError(int code) { error_ = code; }

  TKopfdatenZel kopf_;

 private:
  struct Walk;
  bool prepare();
  bool deviceHeader(std::string* line0);
  bool endMarkersPresent(int end) const;
  void scanHeader(int position, const ZelBlock& header, bool& markerTourTaken);
  bool decodeSamples(Walk& walk, TProfile* target, const DecodeSettings* settings, IDecodeHost* host);
  void finishTour(Walk& walk, TProfile& target, const DecodeSettings& settings, IDecodeHost& host);
  std::string tourLine(int position, int end, const ZelBlock& header, const Walk& walk) const;

  std::string owned_;       // the dump when copied or rewritten
  std::string_view bytes_;  // the dump after the junk before "A": owned_ or borrowed bytes
  Date modified_;
  bool dumpGiven_ = false;
  bool prepared_ = false;
  // The device header is decoded once per dump: the scan and every extraction need it.
  int headerState_ = 0;  // 0 not decoded, 1 known device, -1 unknown device
  std::string line0_;
  int pointsWritten_ = 0;
  Date today_;
  int error_ = 0;
  std::vector<std::string> tourList_;
  TVelmoHeader velmoHeader_;
};

}  // namespace alt
