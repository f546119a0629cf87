/*
 * Tests the encoder and decoder of the users file. The file is a 708-byte header followed by
 * 354-byte user records. The header holds a length-prefixed signature of 10 bytes, a 20-byte
 * current-user field, a count byte and zeros. Texts are UTF-8 in memory and CP1252 in the file.
 * The tests also cover cutting, clamping of corrupt length bytes, partial trailing records,
 * refusal of foreign files, name comparison and which names may become user folders.
 */
#include <gtest/gtest.h>

#include "model/users_file.h"

namespace alt {
namespace {

using namespace std::string_literals;

// A length-prefixed field as the file holds it: length byte, text, zeros up to the capacity.
std::string field(const std::string& cp1252, std::size_t capacity) {
  // Only meant for texts that fit: a longer text would be cut by resize while the length byte
  // still gave its full size.
  std::string out(1, static_cast<char>(cp1252.size()));
  out += cp1252;
  out.resize(capacity + 1, '\0');
  return out;
}

UserRecord annaRecord() {
  UserRecord r;
  r.Name = "Anna";
  TPersonalSettings& s = r.Settings;
  s.Dataname = "Touren 2024";
  s.MaxHF = 300;
  s.SymbolNames[7] = "Gipfel";
  s.SurfaceColors = {1, 2, 3, 250};
  s.Weight = 61.5;
  s.LastDayWeight = 62.0;
  s.LastRestingHR = 48;
  s.LastDayTemperature = 21.5f;
  s.LastWeather = 3;
  s.LastMood = 5;
  return r;
}

// The "Master" record carries default settings, so its bytes show the defaults the encoder writes
// for fields that annaRecord leaves untouched.
TEST(UsersFile, WritesHeaderGapAndRecordsByteForByte) {
  UsersFile file;
  file.CurrentUser = "Anna";
  file.Count = 2;
  file.Users = {UserRecord{"Master", {}}, annaRecord()};
  const std::string b = EncodeUsersFile(file);

  // 708 header bytes plus one 354-byte record for each of the two users.
  ASSERT_EQ(b.size(), 708u + 2 * 354);
  EXPECT_EQ(b.substr(0, 11), "\x0AHRMUser001");
  EXPECT_EQ(b.substr(11, 21), field("Anna", 20));
  EXPECT_EQ(b[32], '\x02');
  // Everything from the count byte's successor up to the first record is zero fill.
  EXPECT_EQ(b.substr(33, 708 - 33), std::string(708 - 33, '\0'));
  EXPECT_EQ(b.substr(708, 21), field("Master", 20));

  const std::string r = b.substr(708 + 354, 354);
  EXPECT_EQ(r.substr(0, 21), field("Anna", 20));
  EXPECT_EQ(r.substr(21, 31), field("Touren 2024", 30));
  // HFZones are not set by annaRecord, so these are the six default bounds, each written as two
  // bytes with the low byte first.
  EXPECT_EQ(r.substr(52, 12), "\x85\0\x9B\0\x9C\0\xAF\0\xB0\0\xBA\0"s);  // 133 155 156 175 176 186
  EXPECT_EQ(r.substr(64, 2), "\x2C\x01"s);                              // MaxHF 300
  EXPECT_EQ(r.substr(66, 8), "\x06\x05\x01\x10\x09\x0A\x0B\x0C"s);
  EXPECT_EQ(r.substr(74, 4), "\x01\x02\x03\xFA"s);
  // Default symbol and surface names come out in CP1252, one byte per letter such as ä, so their
  // lengths count CP1252 bytes.
  EXPECT_EQ(r.substr(78, 19), field("Gastst\xE4tte", 18));
  EXPECT_EQ(r.substr(78 + 2 * 19, 19), field("Sehensw\xFCrdigkeit", 18));
  EXPECT_EQ(r.substr(78 + 7 * 19, 19), field("Gipfel", 18));
  EXPECT_EQ(r.substr(230, 19), field("Stra\xDF" "e", 18));
  EXPECT_EQ(r.substr(230 + 3 * 19, 19), field("Trail", 18));
  // Doubles are written as 8 bytes with the least significant first.
  EXPECT_EQ(r.substr(306, 8), "\0\0\0\0\0\xC0\x4E\x40"s);  // 61.5
  EXPECT_EQ(r.substr(314, 8), "\0\0\0\0\0\0\x4F\x40"s);    // 62.0
  EXPECT_EQ(r[322], '\x30');                               // 48
  EXPECT_EQ(r.substr(323, 4), "\0\0\xAC\x41"s);            // 21.5f
  EXPECT_EQ(r[327], '\x03');
  EXPECT_EQ(r[328], '\x05');
  // Bytes after the mood byte up to the record's 354 are padding.
  EXPECT_EQ(r.substr(329, 354 - 329), std::string(354 - 329, '\0'));
}

// "Jörg" and "€" must pass UTF-8 to CP1252 and back. HFZones include both ends of the signed
// 16-bit range, so each value needs its full two bytes and its sign.
TEST(UsersFile, RecordsSurviveTheRoundTrip) {
  UsersFile file;
  file.CurrentUser = "Jörg";
  file.Count = 2;
  UserRecord joerg = annaRecord();
  joerg.Name = "Jörg";
  joerg.Settings.SurfaceNames[0] = "Straße €";
  joerg.Settings.HFZones = {-5, 100, 32767, -32768, 0, 1};
  file.Users = {annaRecord(), joerg};

  const auto decoded = DecodeUsersFile(EncodeUsersFile(file));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Signature, "HRMUser001");
  EXPECT_EQ(decoded->CurrentUser, "Jörg");
  EXPECT_EQ(decoded->Count, 2);
  EXPECT_EQ(decoded->Users, file.Users);
}

// EncodeUserRecord writes one record without a header, at the same offsets as inside a file.
// Length bytes give the cut size: 20, 30 and 18.
TEST(UsersFile, CutsLongTextsToTheirFields) {
  UserRecord r;
  r.Name = "Abcdefghijklmnopqrstuvwxyz";
  r.Settings.Dataname = std::string(40, 'd');
  r.Settings.SymbolNames[0] = "Ä" + std::string(30, 's');
  const std::string bytes = EncodeUserRecord(r);
  EXPECT_EQ(bytes.substr(0, 21), "\x14" "Abcdefghijklmnopqrst");
  EXPECT_EQ(bytes.substr(21, 31), "\x1E" + std::string(30, 'd'));
  // "Ä" is two UTF-8 bytes but one CP1252 byte, so the cut keeps it plus 17 's' for 18 bytes in
  // all.
  EXPECT_EQ(bytes.substr(78, 19), "\x12\xC4" + std::string(17, 's'));

  // Decoding yields the shortened texts, so an over-long name does not survive a save.
  const UserRecord back = DecodeUserRecord(bytes);
  EXPECT_EQ(back.Name, "Abcdefghijklmnopqrst");
  EXPECT_EQ(back.Settings.SymbolNames[0], "Ä" + std::string(17, 's'));
}

// A length byte of 255 is held to the field's capacity. The decoder then returns the whole field,
// zero padding included, instead of reading into the next field.
TEST(UsersFile, ClampsLengthBytesToTheirFields) {
  UsersFile file;
  file.Users = {annaRecord()};
  std::string b = EncodeUsersFile(file);
  b[0] = '\xFF';        // signature length
  b[11] = '\xFF';       // current user length
  b[708] = '\xFF';      // user name length
  b[708 + 21] = '\xFF';  // database name length
  // This field ends just before the weight, so the clamp must stop at 18 bytes for Weight to stay
  // 61.5.
  b[708 + 230 + 3 * 19] = '\xFF';  // last surface name, right before the weight

  const auto decoded = DecodeUsersFile(b);
  ASSERT_TRUE(decoded);
  // CurrentUser was never set, yet the file held "Master", so that is what a default UsersFile
  // encodes.
  EXPECT_EQ(decoded->CurrentUser, "Master" + std::string(14, '\0'));
  ASSERT_EQ(decoded->Users.size(), 1u);
  EXPECT_EQ(decoded->Users[0].Name, "Anna" + std::string(16, '\0'));
  EXPECT_EQ(decoded->Users[0].Settings.Dataname.size(), 30u);
  EXPECT_EQ(decoded->Users[0].Settings.SurfaceNames[3].size(), 18u);
  EXPECT_EQ(decoded->Users[0].Settings.Weight, 61.5);
}

// The record count comes from the size, not from the count byte. With at least 708 bytes it is
// (size - 708) / 354, rounded down, so 708 + 554 gives 1. 33 bytes, which reach through the count
// byte, already decode with no records.
TEST(UsersFile, ReadsOnlyWholeRecords) {
  UsersFile file;
  file.Users = {UserRecord{"Master", {}}, annaRecord()};
  const std::string full = EncodeUsersFile(file);
  struct Case {
    std::size_t size;
    std::size_t records;
  };
  for (const Case c : {Case{33, 0}, Case{707, 0}, Case{708, 0}, Case{708 + 353, 0}, Case{708 + 354, 1},
                       Case{708 + 354 + 200, 1}, Case{full.size(), 2}}) {
    const auto decoded = DecodeUsersFile(std::string_view(full).substr(0, c.size));
    ASSERT_TRUE(decoded) << c.size;
    EXPECT_EQ(decoded->Users.size(), c.records) << c.size;
  }
}

// 32 bytes stop short of the count byte and are refused with an error text. A signature that
// differs in one character or in length is refused too. The error pointer may be left out.
TEST(UsersFile, RefusesWhatIsNoUsersFile) {
  UsersFile file;
  const std::string good = EncodeUsersFile(file);
  std::string error;
  EXPECT_FALSE(DecodeUsersFile(good.substr(0, 32), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(DecodeUsersFile(""));
  std::string foreign = good;
  foreign[10] = '2';  // "HRMUser002"
  EXPECT_FALSE(DecodeUsersFile(foreign));
  std::string shortSignature = good;
  shortSignature[0] = '\x09';  // "HRMUser00"
  EXPECT_FALSE(DecodeUsersFile(shortSignature));
}

// Names must match exactly, case included, over their stored length.
TEST(UsersFile, ComparesWholeNamesWithCase) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  for (const Case c : {Case{"Ann", "Anna", false}, Case{"Anna", "Ann", false}, Case{"anna", "Anna", false},
                       Case{"Anna", "Anna", true}, Case{"Jörg", "Jörg", true}, Case{"Jörg", "Jorg", false},
                       // Beyond 20 characters the file cannot tell names apart.
                       Case{"Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnopqrst", true},
                       Case{"Abcdefghijklmnopqrs", "Abcdefghijklmnopqrst", false}}) {
    EXPECT_EQ(SameUser(c.a, c.b), c.same) << c.a << " / " << c.b;
  }
}

// Refused are empty and dot-only names, both path separators, control characters, a letter CP1252
// cannot hold, and certain reserved folder names. A longer name that merely starts with a reserved
// one, such as "statsX", is accepted.
TEST(UsersFile, AcceptsOnlyNamesThatCanBecomeFolders) {
  for (const char* ok : {"Anna", "Jörg", "Mia 2", "Master", "statsX"}) EXPECT_TRUE(IsValidUserName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "a/b", "../x", "a\\b", "tab\t", "Łukasz", "stats", "Datapic", "MAPPIC"}) {
    EXPECT_FALSE(IsValidUserName(bad)) << bad;
  }
}

}  // namespace
}  // namespace alt
