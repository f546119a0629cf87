/*
 * Takes one tour from a raw-data window into the workspace's current profile, either by decoding a
 * ZEL dump or by letting the XT library convert an archive entry into a text export and reading
 * that. Both paths decode into a cleared staging profile and report the points written. They
 * commit staging only when decoding succeeded, so a failed tour leaves the current profile
 * untouched. HeldHost wraps the window's host: progress passes straight through, while the
 * pulse-curve and time-axis notices are held and forwarded only after the commit. LiesInside
 * limits deleting the XT export to files under the temporary folder.
 */
#include "devices/take_over.h"

#include <cstring>
#include <vector>

#include "devices/xt_library.h"
#include "import/import_commit.h"
#include "import/xt_text_reader.h"
#include "import/zel_import.h"
#include "platform/atomic_file.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// The only return of getXTFileFromRawData that counts as a converted entry; any other value fails
// the tour with the corruption message.
constexpr int kXTConverted = 32;
constexpr std::uint8_t kSourceXT = 16;
// At most this many bytes of the entry name go into the 4096-byte zero-filled buffer, so the
// copied name is always followed by a zero byte.
constexpr std::size_t kEntryNameLimit = 260;

// `name` is "Tour n" for a ZEL row and the entry's file name for an XT row.
std::string corruptText(const std::string& name) {
  return name + " ist korrupt. \r\nTourdaten konnten nicht extrahiert werden!";
}

// Source code handed to the commit: device classes 3 and 4 have their own codes, and every other
// class gets 2.
std::uint8_t sourceCodeOfClass(int deviceClass) {
  switch (deviceClass) {
    case 3: return 11;
    case 4: return 12;
    default: return 2;
  }
}

// What the decoder reports reaches the window only when the tour was taken.
class HeldHost : public IDecodeHost {
 public:
  explicit HeldHost(IDecodeHost& inner) : inner_(inner) {}
  void progress(int position, int maximum) override { inner_.progress(position, maximum); }
  void hideProgress() override { inner_.hideProgress(); }
  void pulseCurveOff() override { pulseOff = true; }
  void noTimeAxis() override { timeAxisOff = true; }
  // Called only after a successful commit. It copies the held flags into the result and only then
  // forwards them to the window's host.
  void pass(TakeOverResult& r) {
    r.pulseCurveOff = pulseOff;
    r.noTimeAxis = timeAxisOff;
    if (pulseOff) inner_.pulseCurveOff();
    if (timeAxisOff) inner_.noTimeAxis();
  }
  bool pulseOff = false, timeAxisOff = false;

 private:
  IDecodeHost& inner_;
};

}  // namespace

// weakly_canonical resolves "." and ".." parts and existing links, so "root/../x" does not count
// as inside. An empty root or a reported error gives false. Example: root /tmp/a with file
// /tmp/a/b.txt gives "b.txt", which is true; /tmp/a itself gives ".", which is false; /tmp/ab/c
// gives "../ab/c", which is false.
bool LiesInside(const fs::path& file, const fs::path& root) {
  std::error_code ec;
  const fs::path f = fs::weakly_canonical(fs::absolute(file, ec), ec);
  const fs::path r = fs::weakly_canonical(fs::absolute(root, ec), ec);
  if (ec || r.empty()) return false;
  const fs::path relative = f.lexically_relative(r);
  return !relative.empty() && relative != "." && *relative.begin() != "..";
}

TakeOverResult TakeZelTour(Workspace& ws, ImportStaging& staging, const DumpImage& dump, int deviceClass,
                           const RawRow& row, const Clock& clock, IDecodeHost& host) {
  TakeOverResult result;
  const std::string name = "Tour " + std::to_string(row.number);
  // A device class with no extractor fails at once, with the same message as a corrupt tour.
  auto extractor = CreateExtractor(deviceClass, clock);
  if (!extractor) {
    result.message = corruptText(name);
    return result;
  }
  extractor->BorrowDump(dump);
  // The row's time gains seconds for the header, so "14:05" becomes "14:05:00".
  extractor->SetHeader(TVelmoHeader{row.time + ":00", row.duration, name, row.date});
  TProfile& target = staging.Cleared();
  HeldHost held(host);
  const bool ok =
      extractor->ExtractTour(row.headerPosition, row.endPosition, deviceClass, target, DecodeSettingsFrom(ws.options), held);
  // Runs before `ok` is checked, so staging also learns of a partial decode. The larger count
  // wins: 0 written with LastIndex 119 gives 120.
  staging.Written(std::max(extractor->PointsWritten(), target.LastIndex + 1));
  if (!ok) {
    result.message = corruptText(name);
    return result;
  }
  // The commit comes before held.pass, so the host hears of switched-off curves only for a tour
  // that was actually taken.
  CommitImportedProfile(ws, staging, sourceCodeOfClass(deviceClass));
  held.pass(result);
  result.ok = true;
  return result;
}

TakeOverResult TakeXtTour(Workspace& ws, ImportStaging& staging, XtLibrary& library, const fs::path& archive,
                          const RawRow& row, const fs::path& tempRoot, IDecodeHost& host) {
  TakeOverResult result;
  // Without the conversion function the result has ok false and an empty message, a silent
  // failure.
  if (!library.getXTFileFromRawData) return result;
  // The library writes the export's path back into the buffer that held the entry's name.
  std::vector<char> buffer(4096, '\0');
  std::memcpy(buffer.data(), row.fileName.data(), std::min(row.fileName.size(), kEntryNameLimit));
  const int converted = library.getXTFileFromRawData(archive.c_str(), buffer.data(), static_cast<int>(buffer.size()));
  if (converted != kXTConverted) {
    result.message = corruptText(row.fileName);
    return result;
  }
  // Reads the path up to the first zero byte of the buffer the library wrote into.
  const fs::path exported(std::string(buffer.data()));
  std::error_code ec;
  std::string text;
  // 64u << 20 is 67108864 bytes, the size handed to readWholeFile. A missing export or a failed
  // read returns ok false with an empty message.
  if (fs::is_regular_file(exported, ec) && readWholeFile(exported, text, 64u << 20)) {
    HeldHost held(host);
    const TourReadResult read = ReadXTTextExport(text, staging.Cleared(), DecodeSettingsFrom(ws.options), held);
    staging.Written(read.pointsWritten);
    if (read.status == TourReadStatus::Ok) {
      CommitImportedProfile(ws, staging, kSourceXT);
      // Set after the commit, which replaces the profile. It uses the row's `running` value, not
      // its `number`.
      ws.profile.header.TourName = "Tour " + std::to_string(row.running);
      held.pass(result);
      result.ok = true;
    }
  }
  // Only the export itself goes, and only from the temporary folder: the library keeps its
  // folder for the next tour, and a path outside the temporary folder is not ours to delete.
  if (!exported.empty() && LiesInside(exported, tempRoot)) fs::remove(exported, ec);
  return result;
}

}  // namespace alt
