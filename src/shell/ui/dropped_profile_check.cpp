/*
 * Trial-reads a candidate profile file into a throwaway profile, so the current tour is not
 * touched, and reports whether a real load would succeed and, if not, the message to show. The
 * checks run in this order: a directory, a path that is not a regular file, bytes that cannot be
 * read, and then the parse result.
 */
#include "shell/ui/dropped_profile_check.h"

#include <memory>
#include <system_error>

#include "model/packed_text.h"
#include "model/profile_file.h"
#include "model/read_list.h"
#include "platform/atomic_file.h"
#include "shell/profile_commands_messages.h"

namespace alt {

namespace fs = std::filesystem;

DroppedProfileCheck CheckDroppedProfile(const fs::path& path) {
  DroppedProfileCheck out;
  std::error_code ec;
  // The error_code overloads keep a missing or inaccessible path from throwing. Such a path fails
  // both tests and gets the missing-file text.
  if (fs::is_directory(path, ec)) {
    out.message = "\r" + path.filename().string() + " ist ein Verzeichnis und keine Profildatei.";
    return out;
  }
  if (!fs::is_regular_file(path, ec)) {
    out.message = kFileMissingText;
    return out;
  }
  std::string bytes;
  if (!readWholeFile(path, bytes, kMaxUnpackedSize)) {
    out.message = "\rDatei " + path.filename().string() + " kann nicht gelesen werden!";
    return out;
  }
  // The records are large; a trial read must not sit on the stack.
  auto trial = std::make_unique<TProfile>();
  const ProfileReadResult r = ReadProfileBytes(bytes, *trial);
  // Only Ok sets readable. Every other status leaves it false and names the reason for the person.
  switch (r.status) {
    case ProfileReadStatus::Ok:
      out.readable = true;
      break;
    case ProfileReadStatus::UnknownFormat:
      out.message = kUnknownFormatText;
      break;
    case ProfileReadStatus::Incompatible:
      out.message = kDkpIncompatibleText;
      break;
    case ProfileReadStatus::Damaged:
      out.message = kDamagedProfileText;
      break;
  }
  return out;
}

}  // namespace alt
