/*
 * Checks the byte layout of the tour database's 72-byte header and 96-byte records, how a whole
 * database file splits into records, and the duration and date texts used with them. Each field is
 * read back at a fixed offset from the encoder's output, so a moved field or a changed width fails
 * here. Decoding is also checked against length bytes and texts that overrun their fields. The
 * file cases show how a header, a 120-byte gap and whole records divide into records and a
 * trailing fragment.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "diary/tour_db_file.h"
#include "diary/tour_db_records.h"
#include "diary/tour_texts.h"

namespace alt {
namespace {

// Copies the four bytes in host byte order; memcpy also avoids an unaligned read at offsets such
// as 82.
std::uint32_t u32At(const std::string& b, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
std::uint16_t u16At(const std::string& b, std::size_t at) {
  std::uint16_t v;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}
float f32At(const std::string& b, std::size_t at) { return std::bit_cast<float>(u32At(b, at)); }
// A text field is one length byte followed by its characters: for "DKP1" at offset 0, b[0] is 4
// and the text is b[1..4].
std::string textAt(const std::string& b, std::size_t at) { return b.substr(at + 1, static_cast<unsigned char>(b[at])); }

// Every field gets a value no other field has, so a field read at the wrong offset cannot match by
// chance.
TourDbHeader distinctHeader() {
  TourDbHeader h;
  h.Count = 7;
  h.Distance = 321.5f;
  h.Duration = "123:04:05";
  h.SpeedSum = 150.25f;
  h.MaxSpeed = 61.5f;
  h.PulseSum = 987;
  h.MaxPulse = 191;
  h.Climb = 12345;
  h.Descent = 12000;
  h.MaxAltitude = 2450;
  h.MinAltitude = -12;
  h.MinTemperature = -3.5f;
  h.MaxTemperature = 33.25f;
  return h;
}

TourRecord distinctRecord() {
  TourRecord r;
  r.TourName = "Großglockner";
  r.ProfileFile = "T240703.alp";
  r.Distance = 87.25f;
  r.TourDate = "03.07.2024";
  r.Duration = "05:12:09";
  r.Difficulty = 5;
  r.Category = 4;
  r.AvgSpeed = 21.5f;
  r.MaxSpeed = 64.75f;
  r.AvgPulse = 142;
  r.MaxPulse = 183;
  r.Climb = 1870;
  r.Descent = 1850;
  r.MaxAltitude = 2504;
  r.MinTemperature = 4.5f;
  r.MaxTemperature = 27.0f;
  return r;
}

TEST(TourDbRecords, HeaderFieldsLieAtTheirOffsets) {
  const std::string b = EncodeTourDbHeader(distinctHeader());
  // The header layout, as traced from the checks below, is as follows. The magic fills 0..7, Count
  // sits at 8 and Distance at 12. Duration is a length byte plus 12 characters in 16..28, padded
  // to 31. MaxPulse is one byte at 44, padded to 47. MaxAltitude is a 16-bit word at 56, padded to
  // 59, and MinAltitude is a signed 32-bit value at 60.
  ASSERT_EQ(b.size(), 72u);
  EXPECT_EQ(textAt(b, 0), "DKP1");
  EXPECT_EQ(u32At(b, 8), 7u);
  EXPECT_EQ(f32At(b, 12), 321.5f);
  EXPECT_EQ(textAt(b, 16), "123:04:05");
  EXPECT_EQ(f32At(b, 32), 150.25f);
  EXPECT_EQ(f32At(b, 36), 61.5f);
  EXPECT_EQ(u32At(b, 40), 987u);
  EXPECT_EQ(static_cast<unsigned char>(b[44]), 191);
  EXPECT_EQ(u32At(b, 48), 12345u);
  EXPECT_EQ(u32At(b, 52), 12000u);
  EXPECT_EQ(u16At(b, 56), 2450);
  EXPECT_EQ(static_cast<std::int32_t>(u32At(b, 60)), -12);
  EXPECT_EQ(f32At(b, 64), -3.5f);
  EXPECT_EQ(f32At(b, 68), 33.25f);
  // Padding and string tails are zeros.
  for (std::size_t at : {5u, 6u, 7u, 29u, 30u, 31u, 45u, 46u, 47u, 58u, 59u}) EXPECT_EQ(b[at], 0) << at;
  // Duration holds 9 characters after its length byte at 16, so bytes 26 to 28 are the unused tail
  // of its 12-character room.
  for (std::size_t at = 16 + 1 + 9; at < 29; ++at) EXPECT_EQ(b[at], 0) << at;
  EXPECT_EQ(DecodeTourDbHeader(b), distinctHeader());
}

TEST(TourDbRecords, RecordFieldsLieAtTheirOffsets) {
  TourRecord r = distinctRecord();
  // In UTF-8, ß would take two bytes; the single byte keeps one byte per character, as the file
  // holds it.
  r.TourName = "Gro\xDFglockner";  // Windows-1252 as stored
  const std::string b = EncodeTourRecord(r);
  // TourName fills 0..20 and ProfileFile 21..41, each a length byte plus 20 characters, with
  // padding at 42 and 43. TourDate fills 48..58 and Duration 59..67. Difficulty and Category are
  // bytes at 68 and 69. Speeds, one-byte pulses, 16-bit heights and temperatures follow up to 96.
  ASSERT_EQ(b.size(), 96u);
  EXPECT_EQ(textAt(b, 0), "Gro\xDFglockner");
  EXPECT_EQ(textAt(b, 21), "T240703.alp");
  EXPECT_EQ(f32At(b, 44), 87.25f);
  EXPECT_EQ(textAt(b, 48), "03.07.2024");
  EXPECT_EQ(textAt(b, 59), "05:12:09");
  EXPECT_EQ(b[68], 5);
  EXPECT_EQ(b[69], 4);
  EXPECT_EQ(f32At(b, 72), 21.5f);
  EXPECT_EQ(f32At(b, 76), 64.75f);
  EXPECT_EQ(static_cast<unsigned char>(b[80]), 142);
  EXPECT_EQ(static_cast<unsigned char>(b[81]), 183);
  EXPECT_EQ(u16At(b, 82), 1870);
  EXPECT_EQ(u16At(b, 84), 1850);
  EXPECT_EQ(u16At(b, 86), 2504);
  EXPECT_EQ(f32At(b, 88), 4.5f);
  EXPECT_EQ(f32At(b, 92), 27.0f);
  EXPECT_EQ(b[42], 0);
  EXPECT_EQ(b[43], 0);
  EXPECT_EQ(b[70], 0);
  EXPECT_EQ(b[71], 0);
  EXPECT_EQ(DecodeTourRecord(b), r);
  // Re-encoding the decoded record reproduces every byte, padding included.
  EXPECT_EQ(EncodeTourRecord(DecodeTourRecord(b)), b);
}

TEST(TourDbRecords, LengthBytesBeyondTheFieldReadAsTheWholeField) {
  std::string b = EncodeTourRecord(distinctRecord());
  b[0] = static_cast<char>(200);           // TourName claims 200 characters
  b[21] = static_cast<char>(21);           // ProfileFile one more than it has room for
  const TourRecord r = DecodeTourRecord(b);
  // A length byte above the room is read as the full 20 characters, and no byte behind the field
  // is taken.
  EXPECT_EQ(r.TourName, b.substr(1, 20));
  EXPECT_EQ(r.ProfileFile, b.substr(22, 20));
  EXPECT_EQ(r.Distance, 87.25f);  // nothing behind the fields was taken for text

  std::string h = EncodeTourDbHeader(distinctHeader());
  h[16] = static_cast<char>(255);
  // The header's Duration room is 12 characters, so a length byte of 255 yields 12.
  EXPECT_EQ(DecodeTourDbHeader(h).Duration.size(), 12u);
}

TEST(TourDbRecords, TextsLongerThanTheFieldAreCut) {
  TourRecord r = distinctRecord();
  r.TourName = std::string(30, 'x');
  // Encoding keeps only the first 20 of the 30 characters.
  EXPECT_EQ(DecodeTourRecord(EncodeTourRecord(r)).TourName, std::string(20, 'x'));
}

TEST(TourDbRecords, TotalsWidenTheHeaderAndRoundOnceWhenWritten) {
  const TourDbHeader h = distinctHeader();
  // TotalsFromHeader widens the floats, so 321.5 compares equal as a double, and converting back
  // gives the same header.
  const TTotType t = TotalsFromHeader(h);
  EXPECT_EQ(t.Distance, 321.5);
  EXPECT_EQ(t.MaxAltitude, 2450);
  EXPECT_EQ(HeaderFromTotals(t), h);

  TTotType wide = t;
  wide.Distance = 0.1 + 0.2;
  wide.MaxPulse = 300;       // beyond the byte of the header
  wide.MaxAltitude = 70000;  // beyond its word
  wide.Duration = "1234567890:00:00";
  const TourDbHeader written = HeaderFromTotals(wide);
  // The double sum is rounded to float once, when the header is built.
  EXPECT_EQ(written.Distance, static_cast<float>(0.1 + 0.2));
  // Values too big for the header clamp to the top of their width: 300 becomes 255 in the pulse
  // byte and 70000 becomes 65535 in the altitude word. The duration keeps its first 12 characters.
  EXPECT_EQ(written.MaxPulse, 255);
  EXPECT_EQ(written.MaxAltitude, 65535);
  EXPECT_EQ(written.Duration, "1234567890:0");
  // A header built from totals gets the magic DKP1.
  EXPECT_EQ(written.Magic, "DKP1");
}

// The file is the 72-byte header, a 120-byte gap, then 96-byte records, and only whole records
// count. Bytes short of the end of the gap are neither records nor fragment. Bytes after the gap
// that do not fill a record, such as 95 of 96, form the fragment.
TEST(TourDbFile, AFileIsRecordsOnlyWhereAllTheirBytesAre) {
  const std::string header = EncodeTourDbHeader(distinctHeader());
  const std::string gap(120, '\0');
  const std::string rec = EncodeTourRecord(distinctRecord());
  struct Case {
    std::string bytes;
    int records;
    std::size_t fragment;
  };
  const Case cases[] = {
      {header, 0, 0},
      {header + std::string(50, 'x'), 0, 0},
      {header + gap, 0, 0},
      {header + gap + std::string(95, 'x'), 0, 95},
      {header + gap + rec, 1, 0},
      {header + gap + rec + rec + std::string(50, 'f'), 2, 50},
  };
  for (const Case& c : cases) {
    const auto f = TourDbFile::FromBytes(c.bytes);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->RecordCount(), c.records) << c.bytes.size();
    EXPECT_EQ(f->Fragment().size(), c.fragment) << c.bytes.size();
    // Slots start at kFirstTourSlot, so kFirstTourSlot plus the record count is one past the last.
    EXPECT_FALSE(f->HasSlot(kFirstTourSlot + c.records));
    // Writing the file back with its own header gives the same bytes.
    if (c.bytes.size() == 72 || c.records > 0 || c.fragment > 0) {
      EXPECT_EQ(f->WithHeader(f->Header()), c.bytes) << c.bytes.size();
    }
  }
  // Anything shorter than the 72-byte header, the empty input included, is not a file.
  EXPECT_FALSE(TourDbFile::FromBytes(header.substr(0, 71)));
  EXPECT_FALSE(TourDbFile::FromBytes(""));
}

// The magic is not checked on reading; the header's other fields still decode.
TEST(TourDbFile, AnotherMagicIsStillRead) {
  TourDbHeader h = distinctHeader();
  h.Magic = "XYZ";
  const auto f = TourDbFile::FromBytes(EncodeTourDbHeader(h));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->Header().Magic, "XYZ");
  EXPECT_EQ(f->Header().Count, 7);
}

TEST(TourTexts, DurationArithmeticKeepsEveryHourDigit) {
  // 99:59:59 is 359999 s and 23:04:06 is 83046 s. Their sum, 443045 s, is 123 h 4 min 5 s, so
  // hours are not limited to two digits.
  EXPECT_EQ(DurationText(*DurationSeconds("99:59:59") + *DurationSeconds("23:04:06")), "123:04:05");
  EXPECT_EQ(DurationText(*DurationSeconds("00:00:00") + *DurationSeconds("07:31:15")), "7:31:15");
  // A zero count prints with a single hour digit, and a negative count prints as zero.
  EXPECT_EQ(DurationText(0), "0:00:00");
  EXPECT_EQ(DurationText(-5), "0:00:00");
  // Rejected: too few or too many parts, non-digits, a sign, an empty part and a leading space.
  for (const char* bad : {"", "12:30", "a:00:00", "1:-2:00", "1::2", "1:2:3:4", " 1:00:00"}) {
    EXPECT_FALSE(DurationSeconds(bad)) << bad;
  }
  // Minutes and seconds need not have two digits: 1000 h is 3600000 s, plus 5 s.
  EXPECT_EQ(DurationSeconds("1000:0:5"), 3600000 + 5);
}

// Two-digit years 95 to 99 become 19xx, and 94 and below become 20xx. Four-digit years, and texts
// without a two-digit year, are left unchanged.
TEST(TourTexts, OldDatesGetTheirCentury) {
  const std::pair<const char*, const char*> cases[] = {
      {"03.07.98", "03.07.1998"}, {"03.07.95", "03.07.1995"}, {"03.07.94", "03.07.2094"},
      {"03.07.05", "03.07.2005"}, {"03.07.2005", "03.07.2005"}, {"03.07", "03.07"},
      {"03.07.x5", "03.07.x5"},   {"", ""},
  };
  for (const auto& [stored, shown] : cases) EXPECT_EQ(WidenTourDate(stored), shown) << stored;
  // TourDayOf widens the year first, so 98 gives 1998.
  ASSERT_TRUE(TourDayOf("03.07.98"));
  EXPECT_EQ(TourDayOf("03.07.98")->year, 1998);
  // Day and month must be in range for the month and have two digits each.
  for (const char* bad : {"00.07.2024", "32.01.2024", "10.13.2024", "10.00.2024", "30.02.2024", "3.7.2024", "xx"}) {
    EXPECT_FALSE(TourDayOf(bad)) << bad;
  }
  // 2024 is a leap year, so 29 February passes.
  EXPECT_TRUE(TourDayOf("29.02.2024"));
}

}  // namespace
}  // namespace alt
