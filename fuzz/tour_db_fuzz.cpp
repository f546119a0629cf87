// A tour database file from any bytes: the reader must not crash, records exist only where all
// their bytes are, writing back keeps every record and the trailing piece, and the store's
// operations never write outside the database folder nor touch a file they cannot read.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "diary/totals_texts.h"
#include "diary/tour_database.h"
#include "diary/tour_navigation.h"
#include "model/folder_layout.h"

namespace fs = std::filesystem;

namespace {

// A per-process folder, kept apart from other running processes by the pid. It is removed with
// errors ignored when the static instance is destroyed at exit.
struct Scratch {
  fs::path root = fs::temp_directory_path() / ("altimara-tourdb-fuzz-" + std::to_string(::getpid()));
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

std::string readFile(const fs::path& file) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void checkFile(std::string_view bytes) {
  const auto file = alt::TourDbFile::FromBytes(std::string(bytes));
  if (!file) {
    // Only input shorter than the header may be refused.
    if (bytes.size() >= alt::kTourDbHeaderSize) std::abort();
    return;
  }
  const int records = file->RecordCount();
  // The layout is a 192-byte header, 96-byte records, then a trailing fragment. For example, 394
  // bytes must be 2 records and a 10-byte fragment, since 192 + 2 × 96 + 10 = 394.
  if (bytes.size() >= 192 && 192 + 96 * static_cast<std::size_t>(records) + file->Fragment().size() != bytes.size()) {
    std::abort();
  }
  // Any tail of a whole slot's size or more must have been counted as a record.
  if (file->Fragment().size() >= alt::kTourSlotSize) std::abort();
  const std::string again = file->WithHeader(file->Header());
  // Rewriting with the same header must keep everything after the header byte for byte whenever
  // records exist.
  if (records > 0 && again.substr(192) != bytes.substr(192)) std::abort();
  const auto reread = alt::TourDbFile::FromBytes(again);
  if (!reread || reread->RecordCount() != records) std::abort();

  alt::TTotType t = alt::RebuildTotals(file->Records(), alt::TotalsFromHeader(file->Header()));
  alt::TextsOfTotals(t);
  alt::TextsOfTotals(alt::TotalsFromHeader(file->Header()));
  if (records > 0) alt::RemoveTour(t, file->Record(2), {});
  const alt::TourNavigator nav(file->Header().Count, records);
  // Both ends and two slots past the end are probed. Random is given a chooser that always picks
  // the highest choice. Any step that reports a read must land on a slot the file holds.
  for (int slot : {0, 1, 2, records + 1, records + 2}) {
    for (const alt::NavStep s : {nav.Next(slot), nav.Previous(slot), nav.Last(slot), nav.Middle(slot),
                                 nav.GoTo(slot, "7"), nav.Random(slot, [](int n) { return n - 1; })}) {
      if (s.read && !file->HasSlot(s.slot)) std::abort();
    }
  }
}

void checkStore(std::string_view bytes) {
  // Inputs over 8192 bytes skip the store pass.
  if (bytes.size() > 8192) return;
  static Scratch scratch;
  std::error_code ec;
  // Cleared on every run, so nothing from the previous input carries over.
  fs::remove_all(scratch.root, ec);
  alt::TFolders start;
  start.base = scratch.root / "base";
  alt::TFolders folders = *alt::UserFolders(start, (scratch.root / "alp").string(), "Master");
  alt::CreateUserFolders(folders);
  alt::TourDbStore store(folders);
  if (!store.Create("Touren").ok) std::abort();
  const fs::path path = folders.data / "Touren.dat";
  // The freshly created database is then overwritten with the raw input bytes.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  alt::TTotType totals;
  // Results of these operations are ignored; only what they leave on disk is checked.
  store.Open("Touren.dat", true);
  store.IsConsistent("Touren.dat");
  store.Repair("Touren.dat", totals);
  store.Delete("Touren.dat", 2, totals);
  store.Replace("Touren.dat", 2, alt::TourRecord{}, totals);
  store.Append("Touren.dat", alt::TourRecord{}, alt::TourFigures{}, totals);
  store.ContainsProfile("Touren.dat", "a.alp");
  // A file too short to hold a header must not have been touched.
  if (bytes.size() < alt::kTourDbHeaderSize && readFile(path) != bytes) std::abort();
  // A piece behind the last record rides along with every rewrite.
  if (const auto original = alt::TourDbFile::FromBytes(std::string(bytes))) {
    const auto now = alt::TourDbFile::FromBytes(readFile(path));
    if (!now || now->Fragment() != original->Fragment()) std::abort();
  }
  store.Drop("Touren.dat");
  // After Drop, only the two folders set up above may remain in the scratch root.
  for (const auto& entry : fs::directory_iterator(scratch.root)) {
    const std::string name = entry.path().filename().string();
    if (name != "base" && name != "alp") std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkFile(bytes);
  checkStore(bytes);
  return 0;
}
