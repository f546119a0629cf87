/*
 * Converts between the in-memory users file and its packed little-endian bytes. Writer and Reader
 * place fixed-width integers, floats and length-prefixed Windows-1252 texts at fixed offsets;
 * EncodeUserRecord and DecodeUserRecord map one record's fields through them, and the file codec
 * frames the records behind the header. Decoding checks only sizes and the signature. The name
 * helpers define user identity by the stored form and decide which names may become folder names.
 */
#include "model/users_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/cp1252.h"
#include "platform/safe_name.h"

namespace alt {
namespace {

// Field offsets of a user record.
constexpr std::size_t kName = 0, kDatabase = 21, kZones = 52, kMaxHF = 64, kSymbolPictures = 66,
                      kSurfaceColors = 74, kSymbolNames = 78, kSurfaceNames = 230, kWeight = 306,
                      kLastDayWeight = 314, kRestingHR = 322, kTemperature = 323, kWeather = 327,
                      kMood = 328;
// Each symbol or surface label takes a length byte plus 18 characters, so label i starts 19·i
// bytes after its list's offset; the third surface name starts at 230 + 38 = 268.
constexpr std::size_t kDatabaseCapacity = 30, kLabelCapacity = 18, kLabelField = kLabelCapacity + 1;
// Header offsets.
constexpr std::size_t kSignature = 0, kCurrentUser = 11, kCount = 32, kSignatureCapacity = 10;

// Writes into a zero-filled buffer, so every byte not written stays zero.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  void u8(std::size_t at, std::uint8_t v) { out_[at] = static_cast<char>(v); }
  // Low byte first; u32 and u64 build on u16 and u32 the same way, so 0x1234 at 52 puts 0x34 at 52
  // and 0x12 at 53.
  void u16(std::size_t at, std::uint16_t v) {
    u8(at, v & 0xFF);
    u8(at + 1, v >> 8);
  }
  void u32(std::size_t at, std::uint32_t v) {
    u16(at, v & 0xFFFF);
    u16(at + 2, v >> 16);
  }
  void u64(std::size_t at, std::uint64_t v) {
    u32(at, v & 0xFFFFFFFFu);
    u32(at + 4, v >> 32);
  }
  // Floats are stored as their IEEE bit pattern through bit_cast, with no conversion.
  void f32(std::size_t at, float v) { u32(at, std::bit_cast<std::uint32_t>(v)); }
  void f64(std::size_t at, double v) { u64(at, std::bit_cast<std::uint64_t>(v)); }
  // A length-prefixed string: UTF-8 in memory, Windows-1252 cut to `capacity` in the file.
  void text(std::size_t at, std::string_view utf8, std::size_t capacity) {
    std::string bytes = utf8ToCp1252(utf8);
    // The cut counts converted bytes, so the length byte never exceeds capacity and the copy stays
    // inside the field.
    if (bytes.size() > capacity) bytes.resize(capacity);
    u8(at, static_cast<std::uint8_t>(bytes.size()));
    std::memcpy(out_.data() + at + 1, bytes.data(), bytes.size());
  }

 private:
  std::string& out_;
};

// Reads from a buffer whose size the caller has checked against the layout.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  std::uint8_t u8(std::size_t at) const { return static_cast<std::uint8_t>(in_[at]); }
  // The shift works in int, so casting back to 16 bits keeps the value exact.
  std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(u8(at) | (u8(at + 1) << 8)); }
  std::uint32_t u32(std::size_t at) const { return u16(at) | (std::uint32_t(u16(at + 2)) << 16); }
  std::uint64_t u64(std::size_t at) const { return u32(at) | (std::uint64_t(u32(at + 4)) << 32); }
  float f32(std::size_t at) const { return std::bit_cast<float>(u32(at)); }
  double f64(std::size_t at) const { return std::bit_cast<double>(u64(at)); }
  // The length byte is not trusted: it is clamped to the field.
  std::string text(std::size_t at, std::size_t capacity) const {
    // A length byte of 200 in a 20-byte name field reads only 20 bytes, keeping the read inside
    // the field.
    const std::size_t length = std::min<std::size_t>(u8(at), capacity);
    return cp1252ToUtf8(in_.substr(at + 1, length));
  }

 private:
  std::string_view in_;
};

// Saturates before the value is stored in 16 bits: 40000 becomes 32767, -40000 becomes -32768.
std::int16_t clampToInt16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

}  // namespace

std::string EncodeUserRecord(const UserRecord& record) {
  // Starts as kUserRecordSize zeros, so short lists and unwritten fields leave zeros.
  std::string out(kUserRecordSize, '\0');
  Writer w(out);
  const TPersonalSettings& s = record.Settings;
  w.text(kName, record.Name, kUserNameCapacity);
  w.text(kDatabase, s.Dataname, kDatabaseCapacity);
  // Each zone limit is two bytes holding its two's-complement pattern; DecodeUserRecord casts it
  // back to int16.
  for (std::size_t i = 0; i < s.HFZones.size(); ++i) w.u16(kZones + 2 * i, static_cast<std::uint16_t>(s.HFZones[i]));
  w.u16(kMaxHF, static_cast<std::uint16_t>(clampToInt16(s.MaxHF)));
  for (std::size_t i = 0; i < s.SymbolPictures.size(); ++i) w.u8(kSymbolPictures + i, s.SymbolPictures[i]);
  for (std::size_t i = 0; i < s.SurfaceColors.size(); ++i) w.u8(kSurfaceColors + i, s.SurfaceColors[i]);
  for (std::size_t i = 0; i < s.SymbolNames.size(); ++i) w.text(kSymbolNames + kLabelField * i, s.SymbolNames[i], kLabelCapacity);
  for (std::size_t i = 0; i < s.SurfaceNames.size(); ++i) w.text(kSurfaceNames + kLabelField * i, s.SurfaceNames[i], kLabelCapacity);
  w.f64(kWeight, s.Weight);
  w.f64(kLastDayWeight, s.LastDayWeight);
  w.u8(kRestingHR, s.LastRestingHR);
  w.f32(kTemperature, s.LastDayTemperature);
  w.u8(kWeather, s.LastWeather);
  w.u8(kMood, s.LastMood);
  // The two int32 at 329 and the 17 bytes after them stay zero.
  return out;
}

UserRecord DecodeUserRecord(std::string_view bytes) {
  // A short buffer reads as if zero-filled rather than past its end.
  std::string padded;
  // A 100-byte buffer is copied and padded to 354 bytes so every fixed offset can be read.
  if (bytes.size() < kUserRecordSize) {
    padded.assign(bytes);
    padded.resize(kUserRecordSize, '\0');
    bytes = padded;
  }
  // substr limits a longer buffer to one record's bytes.
  const Reader r(bytes.substr(0, kUserRecordSize));
  UserRecord record;
  TPersonalSettings& s = record.Settings;
  record.Name = r.text(kName, kUserNameCapacity);
  s.Dataname = r.text(kDatabase, kDatabaseCapacity);
  for (std::size_t i = 0; i < s.HFZones.size(); ++i) s.HFZones[i] = static_cast<std::int16_t>(r.u16(kZones + 2 * i));
  s.MaxHF = static_cast<std::int16_t>(r.u16(kMaxHF));
  for (std::size_t i = 0; i < s.SymbolPictures.size(); ++i) s.SymbolPictures[i] = r.u8(kSymbolPictures + i);
  for (std::size_t i = 0; i < s.SurfaceColors.size(); ++i) s.SurfaceColors[i] = r.u8(kSurfaceColors + i);
  for (std::size_t i = 0; i < s.SymbolNames.size(); ++i) s.SymbolNames[i] = r.text(kSymbolNames + kLabelField * i, kLabelCapacity);
  for (std::size_t i = 0; i < s.SurfaceNames.size(); ++i) s.SurfaceNames[i] = r.text(kSurfaceNames + kLabelField * i, kLabelCapacity);
  s.Weight = r.f64(kWeight);
  s.LastDayWeight = r.f64(kLastDayWeight);
  s.LastRestingHR = r.u8(kRestingHR);
  s.LastDayTemperature = r.f32(kTemperature);
  s.LastWeather = r.u8(kWeather);
  s.LastMood = r.u8(kMood);
  return record;
}

std::string EncodeUsersFile(const UsersFile& file) {
  // Signature at 0..10, current user at 11..31 (length byte plus 20), count at 32; the rest up to
  // 708, where records begin, stays zero.
  std::string out(kFirstUserRecordOffset, '\0');
  Writer w(out);
  w.text(kSignature, file.Signature, kSignatureCapacity);
  w.text(kCurrentUser, file.CurrentUser, kUserNameCapacity);
  // The count is written as given; store sets it before encoding.
  w.u8(kCount, file.Count);
  out.reserve(kFirstUserRecordOffset + file.Users.size() * kUserRecordSize);
  for (const UserRecord& record : file.Users) out += EncodeUserRecord(record);
  return out;
}

std::optional<UsersFile> DecodeUsersFile(std::string_view bytes, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<UsersFile> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Only the 33 header bytes are required; a file ending before 708 decodes with no users.
  if (bytes.size() < kUsersHeaderSize) return fail("Benutzerdatei ist zu kurz");
  const Reader r(bytes);
  UsersFile file;
  file.Signature = r.text(kSignature, kSignatureCapacity);
  if (file.Signature != kUsersSignature) return fail("Benutzerdatei hat eine fremde Kennung");
  file.CurrentUser = r.text(kCurrentUser, kUserNameCapacity);
  file.Count = r.u8(kCount);
  // Records are taken while a whole one fits: 708 + 2·354 + 100 bytes gives two users and drops
  // the last 100.
  for (std::size_t at = kFirstUserRecordOffset; at + kUserRecordSize <= bytes.size(); at += kUserRecordSize) {
    file.Users.push_back(DecodeUserRecord(bytes.substr(at, kUserRecordSize)));
  }
  return file;
}

std::string UserNameInFile(std::string_view name) {
  std::string bytes = utf8ToCp1252(name);
  // The same cut Writer::text applies to a name field, so the result is exactly the bytes a stored
  // name would hold.
  if (bytes.size() > kUserNameCapacity) bytes.resize(kUserNameCapacity);
  return bytes;
}

// Byte-for-byte on the stored form, so letter case counts.
bool SameUser(std::string_view a, std::string_view b) { return UserNameInFile(a) == UserNameInFile(b); }

bool IsValidUserName(std::string_view name) {
  // The round trip rejects names that Windows-1252 cannot hold unchanged, so a name read back from
  // the file equals the name given.
  if (!isSafeFileName(name) || cp1252ToUtf8(utf8ToCp1252(name)) != name) return false;
  // A user's data folder lies beside the master's picture and statistics folders; these names
  // would make the two share one folder (on any file system, whatever the letter case).
  std::string lower(name);
  // Only ASCII letters are folded, independent of the locale.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower != "datapic" && lower != "mappic" && lower != "stats";
}

}  // namespace alt
