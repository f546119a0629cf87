/*
 * Checks how raw dumps in the text, Pro and Zel5 forms are scanned into a listing whose first line
 * describes the device and whose later lines describe one tour each. The parameterised DumpForms
 * cases build a dump with ZelDumpBuilder and pass it through Scan, which runs ListDump on an image
 * with a fixed clock. BadDumps starts from valid dumps and damages single bytes, lengths or layout
 * words, then compares the result code. Two further tests call DetectDumpKindOfBytes directly and
 * run a scanner made by CreateScanner, which skips kind detection.
 */
#include <gtest/gtest.h>

#include "zel_test_support.h"

namespace alt {
namespace {

using testing::Fields;
using testing::Scan;
using testing::StandardTour;

// One parameter set: the builder form, the line end, how many extra Pro blocks to add, bytes put
// in front of the dump, and the two listing lines the scan must produce.
struct FormCase {
  const char* name;
  ZelForm form;
  LineEnd lineEnd;
  // Passed to setProExtraBlocks; the cases use 0, 7 and 8, and all three must give the same
  // listing.
  int proExtra;
  // Prefixed to the built dump, so the scanner has to find the dump after leading bytes that
  // belong to no form.
  std::string junk;
  std::string line0;
  std::string tourLine;
};

// Builds a dump holding one standard tour. A nonzero checksumError goes to the builder, and
// WrongChecksumStillListsTheTours passes 1 so that the stored checksum no longer matches.
std::string build(const FormCase& c, int checksumError = 0) {
  ZelDumpBuilder b(c.form);
  b.setProExtraBlocks(c.proExtra);
  b.addTour(StandardTour());
  b.setChecksumError(checksumError);
  // The junk is placed before the builder output, so the dump itself no longer starts at byte 0.
  return c.junk + b.build(c.lineEnd);
}

class DumpForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(DumpForms, ListsDeviceAndTour) {
  const FormCase& c = GetParam();
  const ZelListing l = Scan(build(c));
  EXPECT_EQ(l.result, kDumpOk);
  // Two lines means one device line followed by one tour line; ASSERT stops the test before
  // indexing if the count is wrong.
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines[0], c.line0);
  EXPECT_EQ(l.lines[1], c.tourLine);
}

// A checksum mismatch has its own result code and does not stop the listing: the tour line is
// still produced.
TEST_P(DumpForms, WrongChecksumStillListsTheTours) {
  const ZelListing l = Scan(build(GetParam(), 1));
  EXPECT_EQ(l.result, kDumpChecksumWrong);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines[1], GetParam().tourLine);
}

// Without addTour the builder emits only the device part, and the scan reports that no tour was
// found.
TEST_P(DumpForms, HeaderOnlyHasNoTour) {
  const FormCase& c = GetParam();
  ZelDumpBuilder b(c.form);
  b.setProExtraBlocks(c.proExtra);
  const ZelListing l = Scan(b.build(c.lineEnd));
  EXPECT_EQ(l.result, kDumpNoTour);
}

// The text form's device line has 13 fields, and so does the Pro line; the Zel5 line has 14, as
// checked in LineZeroFieldCounts.
const std::string kZel4Line0 = "B735;00:00;0;0;0;15.8.2024;;0;0;;;;";
const std::string kProLine0 = "C831;00:00:00;0,00;0;0;15.8.2024;00:00:00;0,00;0;0;;;";
const std::string kZel5Line0 = "4F42;00:00:00;0,00;0;0;15.8.2024;00:00:00;0,00;0;0;00:00:00;0,00;0;0";

// The tour lines of the three forms differ only in their seventh and eighth fields. The junk and
// line-end cases of a form expect exactly the same lines as the plain case, and each test takes
// its name from the case name.
INSTANTIATE_TEST_SUITE_P(
    Zel, DumpForms,
    ::testing::Values(
        FormCase{"textCrLf", ZelForm::Text, LineEnd::CrLf, 0, "", kZel4Line0,
                 "A3;10:00;01.06.2024;00:07:00;2,20;100;765;965;20"},
        FormCase{"textCr", ZelForm::Text, LineEnd::Cr, 0, "", kZel4Line0,
                 "A3;10:00;01.06.2024;00:07:00;2,20;100;765;965;20"},
        FormCase{"textLf", ZelForm::Text, LineEnd::Lf, 0, "", kZel4Line0,
                 "A3;10:00;01.06.2024;00:07:00;2,20;100;765;965;20"},
        FormCase{"textJunk", ZelForm::Text, LineEnd::CrLf, 0, "\x01zz\r\n012345", kZel4Line0,
                 "A3;10:00;01.06.2024;00:07:00;2,20;100;765;965;20"},
        FormCase{"pro", ZelForm::Pro, LineEnd::CrLf, 0, "", kProLine0,
                 "A3;10:00;01.06.2024;00:07:00;2,20;100;326;406;20"},
        FormCase{"proSeven", ZelForm::Pro, LineEnd::CrLf, 7, "", kProLine0,
                 "A3;10:00;01.06.2024;00:07:00;2,20;100;326;406;20"},
        FormCase{"proEight", ZelForm::Pro, LineEnd::CrLf, 8, "", kProLine0,
                 "A3;10:00;01.06.2024;00:07:00;2,20;100;326;406;20"},
        FormCase{"proJunk", ZelForm::Pro, LineEnd::CrLf, 0, "12345678901", kProLine0,
                 "A3;10:00;01.06.2024;00:07:00;2,20;100;326;406;20"},
        FormCase{"zel5", ZelForm::Zel5, LineEnd::CrLf, 0, "", kZel5Line0,
                 "A3;10:00;01.06.2024;00:07:00;2,20;100;2054;2134;20"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fields splits on every ';' and starts with one empty field, so trailing separators count. For
// example, kZel4Line0 ends in ";;;;" and that adds four empty fields.
TEST(ZelScan, LineZeroFieldCounts) {
  EXPECT_EQ(Fields(kZel4Line0).size(), 13u);
  EXPECT_EQ(Fields(kProLine0).size(), 13u);
  EXPECT_EQ(Fields(kZel5Line0).size(), 14u);
}

// Pro and Zel5 dumps are recognised even behind three junk bytes. Input that is too short to
// recognise, such as "afro" or the empty string, falls back to the text kind instead of failing.
TEST(ZelScan, DetectsTheKindBySizeAfterJunk) {
  ZelDumpBuilder pro(ZelForm::Pro), zel5(ZelForm::Zel5), text(ZelForm::Text);
  EXPECT_EQ(DetectDumpKindOfBytes(pro.build()), kDumpKindPro);
  EXPECT_EQ(DetectDumpKindOfBytes("xyz" + zel5.build()), kDumpKindZel5);
  EXPECT_EQ(DetectDumpKindOfBytes(text.build()), kDumpKindText);
  EXPECT_EQ(DetectDumpKindOfBytes("afro"), kDumpKindText);
  EXPECT_EQ(DetectDumpKindOfBytes(""), kDumpKindText);
  // Twelve bytes of junk are one too many: the dump no longer starts with "A".
  EXPECT_EQ(DetectDumpKindOfBytes("123456789012" + zel5.build()), kDumpKindText);
}

// Damaged input for Scan together with the result code it must give.
struct BadCase {
  const char* name;
  std::string bytes;
  int result;
};

// Returns a copy with one byte replaced. operator[] is unchecked, so at must lie inside bytes.
std::string withByte(std::string bytes, size_t at, char value) {
  bytes[at] = value;
  return bytes;
}

// Builds one valid dump of each form and derives every damaged case from it. The text dump uses CR
// line ends here, while Pro and Zel5 use the builder's default.
std::vector<BadCase> badCases() {
  ZelDumpBuilder text(ZelForm::Text), pro(ZelForm::Pro), zel5(ZelForm::Zel5);
  text.addTour(StandardTour());
  pro.addTour(StandardTour());
  zel5.addTour(StandardTour());
  const std::string t = text.build(LineEnd::Cr), p = pro.build(), z = zel5.build();
  ZelDumpBuilder ringOut(ZelForm::Zel5);
  // Moves the Zel5 ring start to 65520, 16 bytes below 65536. The next two builders put it at 2050
  // and at 512, matching the case names outside, misaligned and in header.
  ringOut.setZel5RingStart(65536 - 16);
  ZelDumpBuilder ringMisaligned(ZelForm::Zel5);
  ringMisaligned.setZel5RingStart(2050);
  ZelDumpBuilder ringInHeader(ZelForm::Zel5);
  ringInHeader.setZel5RingStart(512);
  ZelDumpBuilder unknownZel5(ZelForm::Zel5);
  unknownZel5.setWord(128, 0x1234);  // older layout, and its code block holds no known code
  // The same word is written at both offsets, so neither layout finds a known code.
  unknownZel5.setWord(896, 0x1234);
  ZelDumpBuilder unknownPro(ZelForm::Pro);
  unknownPro.setWord(256, 0xB715);
  // Damage to the structure (a wrong start, a short length or a non-hex digit) gives
  // kDumpNotADump. A recognised form with wrong identifying bytes, an unknown code or a bad ring
  // start gives kDumpUnknownDevice.
  return {
      {"threeBytes", "AFR", kDumpNotADump},
      {"empty", "", kDumpNotADump},
      {"notAFro", "BFRO" + t.substr(4), kDumpNotADump},
      {"textTruncated", t.substr(0, 81928), kDumpNotADump},
      {"textTruncatedCrLf", text.build().substr(0, 98315), kDumpNotADump},
      {"textNonHexWord", withByte(t, 5 + 5 * 200 + 2, 'G'), kDumpNotADump},
      {"textNonHexChecksum", withByte(t, 81926, 'x'), kDumpNotADump},
      {"proByte4", withByte(p, 4, 0x03), kDumpUnknownDevice},
      {"proByte5", withByte(p, 5, 0x0A), kDumpUnknownDevice},
      {"proUnknownCode", unknownPro.build(), kDumpUnknownDevice},
      {"proNonHexChecksum", withByte(p, 65543, 'Z'), kDumpNotADump},
      {"zel5Byte4", withByte(z, 4, 0x02), kDumpUnknownDevice},
      {"zel5Byte5", withByte(z, 5, 0x00), kDumpUnknownDevice},
      {"zel5RingOutside", ringOut.build(), kDumpUnknownDevice},
      {"zel5RingMisaligned", ringMisaligned.build(), kDumpUnknownDevice},
      {"zel5RingInHeader", ringInHeader.build(), kDumpUnknownDevice},
      {"zel5UnknownCode", unknownZel5.build(), kDumpUnknownDevice},
  };
}

class BadDumps : public ::testing::TestWithParam<BadCase> {};

// Every result code in the list, failures included, must map to a non-empty message.
TEST_P(BadDumps, GiveTheirResultCode) {
  const ZelListing l = Scan(GetParam().bytes);
  EXPECT_EQ(l.result, GetParam().result);
  EXPECT_FALSE(DumpResultMessage(l.result, "Connect.dat").empty());
}

INSTANTIATE_TEST_SUITE_P(Zel, BadDumps, ::testing::ValuesIn(badCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Because the scanner is created directly, kind detection is skipped. Every prefix, from 6 bytes
// up to one byte short of the full image, must then be refused as not a dump.
TEST(ZelScan, TruncatedBinaryDumpsAreRefusedWhateverTheirLength) {
  ZelDumpBuilder pro(ZelForm::Pro), zel5(ZelForm::Zel5);
  pro.addTour(StandardTour());
  zel5.addTour(StandardTour());
  for (const std::string& full : {pro.build(), zel5.build()})
    for (size_t size : {size_t{6}, size_t{100}, size_t{65542}, full.size() - 1}) {
      // The kind is picked by full size: a 65544-byte image is scanned as Zel5, and any other size
      // as Pro.
      auto scanner = CreateScanner(full.size() == 65544 ? kDumpKindZel5 : kDumpKindPro, FakeClock());
      scanner->SetDump(testing::Image(full.substr(0, size)));
      EXPECT_EQ(scanner->ScanDump(), kDumpNotADump) << size;
    }
}

// Only the missing-file message contains the given path; kDumpOk maps to an empty message.
TEST(ZelScan, MessagesOfTheResultCodes) {
  EXPECT_EQ(DumpResultMessage(kDumpMissing, "C:/x/Connect.dat"), "Rohdaten-Datei 'C:/x/Connect.dat' nicht vorhanden!");
  EXPECT_EQ(DumpResultMessage(kDumpNoTour, ""), "Rohdaten-Datei enthält keine verwertbaren Daten.");
  EXPECT_EQ(DumpResultMessage(kDumpOk, ""), "");
}

}  // namespace
}  // namespace alt
