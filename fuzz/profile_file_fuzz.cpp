// Every reader of profile files from any bytes, packed or plain: the main reader, the overlay
// reader, the reader of the concatenation and the notes reader. Besides not crashing, none may
// report more than the series can hold, and whatever the main reader accepts must come back the
// same after it is written and read again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "model/profile_concat.h"
#include "model/profile_file.h"
#include "model/profile_overlay.h"

namespace {

using namespace alt;

void check(bool ok) {
  if (!ok) std::abort();
}

struct Buffers {
  TProfile profile;
  TProfile again;
  TDKP2Type second;
};

Buffers& buffers() {
  static auto* b = new Buffers();
  return *b;
}

// What a reader adds to or counts on; the channels are overwritten point by point. Clearing all
// 25001 slots each time would leave the fuzzer little time for anything else.
void reset(TProfile& p) {
  p.header = THRMGenType{};
  p.LastIndex = 0;
  p.MarkerCount = 0;
  p.Notes.clear();
  p.ZoneSeconds.fill(0);
}

// Accepted means writable and readable back to the same text.
void checkRoundTrip(Buffers& b, const ProfileReadResult& r) {
  check(r.pointsRead >= 1 && r.pointsRead <= kProfileSlots && b.profile.LastIndex == r.pointsRead - 1);
  check(b.profile.MarkerCount <= kMaxMarkers);
  const std::string text = BuildProfileText(b.profile, r.chart, r.storedSourceCode);
  reset(b.again);
  const ProfileReadResult back = ReadProfileText(text, b.again);
  check(back.ok());
  check(b.again.LastIndex == b.profile.LastIndex);
  check(b.again.Notes.size() == b.profile.Notes.size());
  check(BuildProfileText(b.again, back.chart, back.storedSourceCode) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Buffers& b = buffers();

  reset(b.profile);
  const ProfileReadResult r = ReadProfileBytes(bytes, b.profile);
  check(r.pointsRead <= kProfileSlots && b.profile.LastIndex < kProfileSlots);
  if (r.ok()) checkRoundTrip(b, r);

  const OverlayReadResult overlay = ReadOverlayBytes(bytes, b.second);
  check(overlay.pointCount <= kProfileSlots && (!overlay.ok() || overlay.pointCount >= 1));

  const SecondProfileResult second = ReadSecondProfileBytes(bytes, b.second);
  check(second.pointCount >= 0);

  ReadNotesFromBytes(bytes);
  return 0;
}
