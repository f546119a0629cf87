/*
 * Replaces a file by writing a hidden, uniquely named temporary in the target's own directory,
 * flushing it to disk, then renaming it over the target. readWholeFile is the size-capped read.
 * The temporary sits in the same directory so that the rename stays on one file system, where
 * POSIX rename swaps the contents in one step. Readers then see either the old contents or the new
 * ones. Errors come back as German text followed by the system's errno message.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace alt {
namespace {

bool fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// The loop is needed because write may take fewer bytes than asked, or be interrupted by a signal
// (EINTR) before writing any.
bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool writeFileAtomic(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
  const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
  // For target "data/tour.alp" the template is "data/.tour.alp.XXXXXX". mkstemp replaces the six
  // X's in place, so it needs the writable, NUL-terminated copy below.
  std::string tmpl = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return fail(error, "Datei " + target.string() + " kann nicht erstellt werden");
  const std::string tmp(name.data());

  // Keep the permissions of the file we replace; new files get the usual ones.
  struct stat st {};
  const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  ::fchmod(fd, mode);

  const bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  // close may change errno, so the write or fsync error is kept for the message.
  const int savedErrno = errno;
  ::close(fd);
  if (!ok) {
    ::unlink(tmp.c_str());
    errno = savedErrno;
    return fail(error, "Datei " + target.string() + " kann nicht geschrieben werden");
  }
  // Only after a successful fsync does the target get replaced, so a failed write leaves it as it
  // was.
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    const int e = errno;
    ::unlink(tmp.c_str());
    errno = e;
    return fail(error, "Datei " + target.string() + " kann nicht ersetzt werden");
  }
  return true;
}

bool readWholeFile(const std::filesystem::path& file, std::string& bytes, std::size_t limit) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg yields -1 when the size cannot be found, and that case fails here.
  if (size < 0 || static_cast<std::uintmax_t>(size) > limit) return false;
  in.seekg(0, std::ios::beg);
  bytes.resize(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(bytes.data(), size)) return false;
  return true;
}

}  // namespace alt
