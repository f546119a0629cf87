// The users file "Altimara.dat" from any bytes: decoding must not crash, a decoded file must
// encode to a stable form, and the user store must never build a folder outside the base folder
// nor destroy a file it cannot read.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "model/options.h"
#include "model/user_profile.h"
#include "model/users_file.h"

namespace fs = std::filesystem;

namespace {

struct Scratch {
  fs::path root = fs::temp_directory_path() / ("altimara-users-fuzz-" + std::to_string(::getpid()));
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void checkCodec(std::string_view bytes) {
  const auto decoded = alt::DecodeUsersFile(bytes);
  if (!decoded) return;
  const std::string once = alt::EncodeUsersFile(*decoded);
  const auto again = alt::DecodeUsersFile(once);
  if (!again || alt::EncodeUsersFile(*again) != once) std::abort();
}

// Runs the store's operations on the bytes as a users file in a fresh base folder.
void checkStore(std::string_view bytes) {
  static Scratch scratch;
  std::error_code ec;
  fs::remove_all(scratch.root, ec);
  const fs::path base = scratch.root / "base";
  fs::create_directories(base);
  const fs::path file = base / alt::kUsersFileName;
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  alt::TOptions options;
  options.folders.base = base;
  options.DKPData = (scratch.root / "alp").string();
  alt::TUserProfile users(options);
  users.InitUsers();
  users.SaveUser(true);
  if (const auto decoded = alt::DecodeUsersFile(bytes); decoded && decoded->Users.size() > 1) {
    users.DeleteUser(decoded->Users[1].Name);
  }
  // A file the store could not read must still be there, byte for byte.
  if (!alt::DecodeUsersFile(bytes) && readFile(file) != bytes) std::abort();
  for (const auto& entry : fs::directory_iterator(scratch.root)) {
    const std::string name = entry.path().filename().string();
    if (name != "base" && name != "alp") std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkCodec(bytes);
  checkStore(bytes);
  return 0;
}
