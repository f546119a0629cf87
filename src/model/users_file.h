#pragma once
// The users file "Altimara.dat" in the base folder: a 33-byte header (signature, current user,
// user count) and one 354-byte record per user from byte 708 on. Little-endian, packed, texts as
// length-prefixed Windows-1252 strings. In memory every text is UTF-8.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/personal_settings.h"

namespace alt {

inline constexpr char kUsersFileName[] = "Altimara.dat";
inline constexpr char kUsersSignature[] = "HRMUser001";
inline constexpr char kMasterUser[] = "Master";
inline constexpr std::size_t kUsersHeaderSize = 33;
inline constexpr std::size_t kFirstUserRecordOffset = 708;
inline constexpr std::size_t kUserRecordSize = 354;
inline constexpr std::size_t kUserNameCapacity = 20;
inline constexpr std::size_t kMaxUsers = 255;  // the count is one byte

struct UserRecord {
  std::string Name;
  // Everything the record holds besides the name; Settings.Dataname is the user's current
  // tour database.
  TPersonalSettings Settings;

  bool operator==(const UserRecord&) const = default;
};

struct UsersFile {
  std::string Signature = kUsersSignature;
  std::string CurrentUser = kMasterUser;
  std::uint8_t Count = 1;
  std::vector<UserRecord> Users;
};

// The whole file: header, zeros up to the first record, the records.
std::string EncodeUsersFile(const UsersFile& file);
// nullopt when the bytes are too short for a header or carry another signature. Only whole
// records count; a fragment at the end is ignored.
std::optional<UsersFile> DecodeUsersFile(std::string_view bytes, std::string* error = nullptr);

std::string EncodeUserRecord(const UserRecord& record);
// Missing bytes of a short buffer read as zeros.
UserRecord DecodeUserRecord(std::string_view bytes);

// How a name is stored: Windows-1252, cut to 20 characters. Two names denote the same user
// exactly when these forms are equal, so "Ann" and "Anna" or "anna" stay different users.
std::string UserNameInFile(std::string_view name);
bool SameUser(std::string_view a, std::string_view b);

// A name that may become part of a path, survives the trip through Windows-1252 and names no
// folder of the master's data folder.
bool IsValidUserName(std::string_view name);

}  // namespace alt
