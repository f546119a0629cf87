/*
 * Names and locates the year balance files, reads them and rewrites them. ReadYearBalance sorts a
 * path into missing, unreadable, too short or decoded, and keeps any bytes past the record.
 * ChangeYearBalance builds on it: it refuses every status but Ok and Missing, and writes the
 * changed record plus the kept tail back atomically.
 */
#include "diary/year_balance_file.h"

#include <cstdio>
#include <system_error>

#include "platform/atomic_file.h"

namespace alt {
namespace fs = std::filesystem;
namespace {

// A year file is one record; far larger files are not ours.
constexpr std::size_t kYearFileLimit = std::size_t(16) << 20;

}  // namespace

std::string YearBalanceFileName(TourKind kind, int year) {
  char buf[32];
  // The year is padded to four digits: Hiking and 2024 give "W2024.dat", Bike and 987 give
  // "B0987.dat".
  std::snprintf(buf, sizeof buf, "%c%04d.dat", kind == TourKind::Hiking ? 'W' : 'B', year);
  return buf;
}

fs::path YearBalancePath(const TFolders& folders, TourKind kind, int year) {
  return folders.statistics / YearBalanceFileName(kind, year);
}

YearReadStatus ReadYearBalance(const fs::path& path, YearBalanceFile& file) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present. It then fails the
  // regular-file test below as Unreadable instead of being taken as Missing and written over.
  if (!fs::exists(fs::symlink_status(path, ec))) return YearReadStatus::Missing;
  std::string bytes;
  if (!fs::is_regular_file(path, ec) || !readWholeFile(path, bytes, kYearFileLimit)) return YearReadStatus::Unreadable;
  auto record = DecodeYearBalance(bytes);
  if (!record) return YearReadStatus::TooShort;
  file.record = std::move(*record);
  file.tail = bytes.substr(kYearBalanceSize);
  return YearReadStatus::Ok;
}

std::string YearReadProblem(const fs::path& path, YearReadStatus status) {
  if (status == YearReadStatus::TooShort) {
    return "\rDie Jahresbilanz " + path.filename().string() + " ist beschädigt (zu kurz) und wird nicht verändert.";
  }
  return "\rDie Jahresbilanz " + path.filename().string() + " kann nicht gelesen werden.";
}

DbResult ChangeYearBalance(const fs::path& path, const std::function<bool(YearBalanceRecord&)>& change) {
  YearBalanceFile file;
  const YearReadStatus status = ReadYearBalance(path, file);
  if (status == YearReadStatus::Missing) file = YearBalanceFile{};
  else if (status != YearReadStatus::Ok) return DbResult::Fail(YearReadProblem(path, status));
  if (!change(file.record)) return DbResult::Ok();
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::string error;
  // The tail read past the record is appended again, so extra bytes survive the rewrite.
  if (!writeFileAtomic(path, EncodeYearBalance(file.record) + file.tail, &error)) return DbResult::Fail(error);
  return DbResult::Ok();
}

}  // namespace alt
