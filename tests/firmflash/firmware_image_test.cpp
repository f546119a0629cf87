/*
 * Checks LoadFirmware, which turns firmware text into one image per processor section, together
 * with its line helpers SplitLines and ClassifyLine. Every load carries a log of progress lines,
 * and a refused load has ok false, no sections and an error line at the end of its log. Inputs are
 * built with FirmwareText, whose header, block, line and end calls append matching lines, filled
 * with PatternBytes data. Images come back with 0xFF in gaps and padding, data processor first.
 * Gzip is unpacked only when both the file name and the content are packed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "firmflash/firmware_image.h"
#include "firmflash/firmware_text.h"
#include "firmware_text_builder.h"

namespace alt::firm {
namespace {

using tools::FirmwareText;
using tools::PatternBytes;

// A run of n erased bytes, the fill expected wherever the file gives no data.
std::vector<std::uint8_t> ff(std::size_t n) { return std::vector<std::uint8_t>(n, 0xFF); }

// 16384 bytes from 0xC000 reach exactly 0x10000 and make 128 pages of 128 bytes.
TEST(FirmwareImage, MainImageAtC000LoadsAs128PagesWithItsHistory) {
  const auto bytes = PatternBytes(16384);
  const std::string text = FirmwareText().header("[MP ZEL5 V1.05]").block(0xC000, bytes).end().text();
  const FirmwareLoad load = LoadFirmware("zel5.TiHex", text);
  ASSERT_TRUE(load.ok) << load.error;
  ASSERT_EQ(load.sections.size(), 1u);
  const FirmwareSection& mp = load.sections[0];
  EXPECT_STREQ(mp.name(), "MP");
  EXPECT_EQ(mp.start, 0xC000u);
  EXPECT_EQ(mp.image, bytes);
  EXPECT_EQ(mp.pages, 128);
  EXPECT_EQ(load.totalPages, 128);
  EXPECT_EQ(load.dataAddressLines, 0);
  const std::vector<std::string> expected = {
      "--- Start Loading Firmware ---",
      "Read File: zel5.TiHex   [OK]",
      "",
      "[MP ZEL5 V1.05]",
      "Read Block: @C000   [OK]",
      "Data Range: 0x10000   [OK]",
      "--- End Loading Firmware ---",
      "",
  };
  EXPECT_EQ(load.log, expected);
  EXPECT_TRUE(load.error.empty());
}

TEST(FirmwareImage, StartIsAlignedDownWithLeadingFF) {
  // The block runs from 0xC100 to 0x10000. The start moves down to 0xC000, and the 256 bytes in
  // between come first as 0xFF, giving 0x4000 bytes with no end alignment needed.
  const auto bytes = PatternBytes(0x10000 - 0xC100);
  const FirmwareLoad load =
      LoadFirmware("a.TiHex", FirmwareText().header("[MP x").block(0xC100, bytes).end().text());
  ASSERT_TRUE(load.ok) << load.error;
  const FirmwareSection& s = load.sections[0];
  EXPECT_EQ(s.start, 0xC000u);
  ASSERT_EQ(s.image.size(), 0x4000u);
  EXPECT_EQ(std::vector<std::uint8_t>(s.image.begin(), s.image.begin() + 256), ff(256));
  EXPECT_EQ(std::vector<std::uint8_t>(s.image.begin() + 256, s.image.end()), bytes);
  EXPECT_EQ(std::count(load.log.begin(), load.log.end(), "Aligned StartAdress to: 0xC000   [OK]"), 1);
  EXPECT_EQ(std::count(load.log.begin(), load.log.end(), "Aligned EndAdress   [OK]"), 0);
}

TEST(FirmwareImage, GapBetweenBlocksIsFilledAndEndIsAligned) {
  // The second block ends at 0xFF00: the end is padded to 0x10000.
  const auto first = PatternBytes(16, 1), second = PatternBytes(0xFF00 - 0xC020, 2);
  const FirmwareLoad load = LoadFirmware(
      "a.TiHex", FirmwareText().header("[DP y").block(0xC000, first).block(0xC020, second).end().text());
  ASSERT_TRUE(load.ok) << load.error;
  const FirmwareSection& s = load.sections[0];
  EXPECT_STREQ(s.name(), "DP");
  EXPECT_EQ(s.blocks, 2);
  // Blocks and address lines both count two here; they differ once some blocks are dropped.
  EXPECT_EQ(s.addressLines, 2);
  EXPECT_EQ(std::vector<std::uint8_t>(s.image.begin(), s.image.begin() + 16), first);
  EXPECT_EQ(std::vector<std::uint8_t>(s.image.begin() + 16, s.image.begin() + 32), ff(16));
  EXPECT_EQ(std::vector<std::uint8_t>(s.image.end() - 256, s.image.end()), ff(256));
  EXPECT_EQ(std::count(load.log.begin(), load.log.end(), "Aligned EndAdress   [OK]"), 1);
  EXPECT_EQ(std::count(load.log.begin(), load.log.end(), "Read Block: @C020   [OK]"), 1);
}

TEST(FirmwareImage, BothSectionsLoadDataProcessorFirst) {
  FirmwareText f;
  f.header("[MP main]").block(0xE000, PatternBytes(0x2000)).end();
  // A lower-case tag still names the data processor, and the title keeps the header text as
  // written.
  f.header("[dp data]").block(0xF000, PatternBytes(0x1000)).end();
  const FirmwareLoad load = LoadFirmware("a.TiHex", f.text());
  ASSERT_TRUE(load.ok) << load.error;
  ASSERT_EQ(load.sections.size(), 2u);
  EXPECT_STREQ(load.sections[0].name(), "DP");
  EXPECT_EQ(load.sections[0].title, "[dp data]");
  EXPECT_STREQ(load.sections[1].name(), "MP");
  // 0x1000 bytes make 32 pages and 0x2000 bytes make 64. Only data processor blocks count in
  // dataAddressLines, which here is its single block.
  EXPECT_EQ(load.totalPages, 32 + 64);
  EXPECT_EQ(load.dataAddressLines, 1);
  ASSERT_NE(load.section(kMainProcessor), nullptr);
  EXPECT_EQ(load.section(kMainProcessor)->start, 0xE000u);
}

TEST(FirmwareImage, InformationMemoryIsDroppedWhereverItStands) {
  FirmwareText f;
  f.header("[MP m");
  f.block(0x1000, PatternBytes(64, 9));  // before every block
  f.block(0xFE00, PatternBytes(256, 1));
  f.block(0x1080, PatternBytes(32, 9));  // inside the open block: must not be appended to it
  f.line("@FF00").line("AA BB");
  f.end();
  const FirmwareLoad load = LoadFirmware("a.TiHex", f.text());
  ASSERT_TRUE(load.ok) << load.error;
  const FirmwareSection& s = load.sections[0];
  // The two dropped information-memory blocks still count as address lines, four in all, but not
  // as blocks.
  EXPECT_EQ(s.blocks, 2);
  EXPECT_EQ(s.addressLines, 4);
  EXPECT_EQ(std::vector<std::uint8_t>(s.image.begin(), s.image.begin() + 256), PatternBytes(256, 1));
  // @FF00 lies 256 bytes past 0xFE00, so its two bytes land at 256 and 257 and the rest is fill.
  EXPECT_EQ(s.image[256], 0xAA);
  EXPECT_EQ(s.image[257], 0xBB);
  EXPECT_EQ(s.image[258], 0xFF);
}

TEST(FirmwareImage, FileWithoutHeadersIsADataProcessorSection) {
  // The constructor argument is the builder's line ending, as in the line-ending test. A file
  // without a header becomes a data processor section with an empty title.
  const FirmwareLoad load = LoadFirmware("a.TiHex", FirmwareText("\n").block(0xFE00, PatternBytes(512)).end().text());
  ASSERT_TRUE(load.ok) << load.error;
  EXPECT_STREQ(load.sections[0].name(), "DP");
  EXPECT_EQ(load.sections[0].title, "");
}

TEST(FirmwareImage, EmptyLineAfterTheEndLineLeavesTheSecondScanEmpty) {
  FirmwareText f;
  // An empty line counts as an end line, so the scan after the first end line stops at once and
  // the main section after it is never read.
  f.header("[DP d").block(0xFE00, PatternBytes(512)).end("q").end("");
  f.header("[MP m").block(0xFE00, PatternBytes(512)).end("q");
  const FirmwareLoad load = LoadFirmware("a.TiHex", f.text());
  ASSERT_TRUE(load.ok) << load.error;
  ASSERT_EQ(load.sections.size(), 1u);
  EXPECT_STREQ(load.sections[0].name(), "DP");
}

TEST(FirmwareImage, LastHeaderOfAScanDecidesItsSection) {
  FirmwareText f;
  // Both headers fall in one scan, and the later one decides, so the block loads as main
  // processor.
  f.header("[DP d").block(0xFE00, PatternBytes(512)).header("[MP m").end();
  const FirmwareLoad load = LoadFirmware("a.TiHex", f.text());
  ASSERT_TRUE(load.ok) << load.error;
  ASSERT_EQ(load.sections.size(), 1u);
  EXPECT_STREQ(load.sections[0].name(), "MP");
}

TEST(FirmwareImage, LineEndingsDoNotMatter) {
  const auto bytes = PatternBytes(0x400);
  FirmwareLoad loads[3];
  int i = 0;
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    std::string text = FirmwareText(eol).header("[MP m").block(0xFC00, bytes).text();
    // The text ends without a line end after the closing q, and that q must still end the data.
    text += "q";  // no line end after the last line
    loads[i++] = LoadFirmware("a.TiHex", text);
  }
  for (const FirmwareLoad& load : loads) {
    ASSERT_TRUE(load.ok) << load.error;
    EXPECT_EQ(load.sections[0].image, bytes);
    EXPECT_EQ(load.log, loads[0].log);
  }
  // CR LF is one break and a lone CR or LF is one each. A final break adds no empty line, but an
  // empty line between two breaks is kept.
  EXPECT_EQ(SplitLines("a\r\nb\rc\n"), (std::vector<std::string_view>{"a", "b", "c"}));
  EXPECT_EQ(SplitLines("a\n\nb"), (std::vector<std::string_view>{"a", "", "b"}));
}

TEST(FirmwareImage, LineKindsAreTestedInTableOrder) {
  // Header tags match anywhere in the line and in either case, and they are tested before the
  // address check, so [Dp @q is a header. Any lower-case q marks an end line, while upper-case Q
  // and a lone blank are data; an empty line ends.
  EXPECT_EQ(ClassifyLine("x [mp y"), LineKind::MainHeader);
  EXPECT_EQ(ClassifyLine("[Dp @q"), LineKind::DataHeader);
  EXPECT_EQ(ClassifyLine("@q"), LineKind::Address);
  EXPECT_EQ(ClassifyLine("AA q"), LineKind::End);
  EXPECT_EQ(ClassifyLine("Q"), LineKind::Data);
  EXPECT_EQ(ClassifyLine(""), LineKind::End);
  EXPECT_EQ(ClassifyLine(" "), LineKind::Data);
}

struct BadFile {
  const char* name;
  std::string text;
  std::string error;
};

class FirmwareImageRefused : public ::testing::TestWithParam<BadFile> {};

// A refusal starts the log normally, ends it with the error line and never writes the closing
// line.
TEST_P(FirmwareImageRefused, EndsWithItsErrorLineAndNoSections) {
  const BadFile& bad = GetParam();
  const FirmwareLoad load = LoadFirmware("bad.TiHex", bad.text);
  EXPECT_FALSE(load.ok);
  EXPECT_EQ(load.error, bad.error);
  ASSERT_FALSE(load.log.empty());
  EXPECT_EQ(load.log.front(), "--- Start Loading Firmware ---");
  EXPECT_EQ(load.log.back(), bad.error);
  EXPECT_EQ(std::count(load.log.begin(), load.log.end(), "--- End Loading Firmware ---"), 0);
}

// One main section with two blocks, used to test the order and overlap checks.
std::string twoBlocks(std::uint32_t a, std::size_t na, std::uint32_t b, std::size_t nb) {
  return FirmwareText().header("[MP m").block(a, PatternBytes(na)).block(b, PatternBytes(nb)).end().text();
}

// The data range must reach exactly 0x10000, neither short of it nor beyond. In Overlapping, the
// first block ends at 0xE010, past the start of the second block at 0xE000. Format errors give the
// line number counted from 1 and show a control character as ?.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirmwareImageRefused,
    ::testing::Values(
        BadFile{"NoAddressLines", "[MP m\r\nAA BB\r\nq\r\n", "Firmware file contains no datablocks!   [ERROR]"},
        BadFile{"EmptyFile", "", "Firmware file contains no datablocks!   [ERROR]"},
        BadFile{"EndBelow10000", FirmwareText().header("[MP m").block(0xC000, PatternBytes(0x100)).end().text(),
                "Datas Range: 0xC200   [ERROR]"},
        BadFile{"EndBeyond10000", FirmwareText().header("[MP m").block(0xFE00, PatternBytes(0x400)).end().text(),
                "Datas Range: 0x10200   [ERROR]"},
        BadFile{"OnlyInformationMemory", FirmwareText().header("[DP d").block(0x1000, PatternBytes(16)).end().text(),
                "Datas Range: 0x0000   [ERROR]"},
        // A block below the end of the one before would be shifted to wrong addresses.
        BadFile{"Overlapping", twoBlocks(0xC000, 0x2010, 0xE000, 0x2000), "Block Order/Overlap-Error: @E000   [ERROR]"},
        BadFile{"Descending", twoBlocks(0xE000, 0x2000, 0xC000, 0x2000), "Block Order/Overlap-Error: @C000   [ERROR]"},
        BadFile{"NonHexPair", "[MP m\n@FE00\nAA BG CC\nq\n", "Line 3 Format-Error: AA BG CC   [ERROR]"},
        BadFile{"DoubleBlank", "[MP m\n@FE00\nAA  BB\nq\n", "Line 3 Format-Error: AA  BB   [ERROR]"},
        BadFile{"HalfByte", "[MP m\n@FE00\nAA B\nq\n", "Line 3 Format-Error: AA B   [ERROR]"},
        BadFile{"BadAddress", "[MP m\n@FEZ0\nAA\nq\n", "Line 2 Format-Error: @FEZ0   [ERROR]"},
        BadFile{"AddressBeyond64K", "[MP m\n@10000\nAA\nq\n", "Line 2 Format-Error: @10000   [ERROR]"},
        BadFile{"ControlCharacters", "[MP m\n@FE00\nAA\tBB\nq\n", "Line 3 Format-Error: AA?BB   [ERROR]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Text before the first address line is skipped without a format error, even when it is not hex.
TEST(FirmwareImage, MalformedLinesBeforeAnyBlockAreDroppedUnread) {
  FirmwareText f;
  f.header("[MP m").line("Release notes: not hex").block(0xFE00, PatternBytes(512)).end();
  EXPECT_TRUE(LoadFirmware("a.TiHex", f.text()).ok);
}

TEST(FirmwareImage, HexNumbersUseAtLeastFourUpperCaseDigits) {
  // The error prints the range with at least four upper-case hex digits, as 0x1600 here and 0x0000
  // for a section of only information memory.
  const FirmwareLoad load = LoadFirmware("a.TiHex", FirmwareText().block(0x1400, PatternBytes(0x100)).end().text());
  EXPECT_EQ(load.error, "Datas Range: 0x1600   [ERROR]");
}

class PackedFirmware : public ::testing::Test {
 protected:
  // The same two-section text, which each test uses either plain or packed.
  std::string plain = tools::TwoSectionFirmware(0xF000, 0xE000);
};

TEST_F(PackedFirmware, GzipWithPackedExtensionLoadsLikeItsPlainForm) {
  const FirmwareLoad a = LoadFirmware("fw.TiHex", plain);
  // Packed extensions match in any case.
  for (const char* name : {"fw.TIHEZ", "fw.tihez", "fw.gz", "FW.TGZ"}) {
    const FirmwareLoad b = LoadFirmware(name, tools::GzipText(plain));
    ASSERT_TRUE(b.ok) << name << ": " << b.error;
    ASSERT_EQ(b.sections.size(), 2u);
    EXPECT_EQ(b.sections[0].image, a.sections[0].image);
    EXPECT_EQ(b.sections[1].image, a.sections[1].image);
  }
}

TEST_F(PackedFirmware, GzipUnderAnotherExtensionIsReadAsText) {
  // Gzip bytes under the plain extension are parsed as text and fail.
  const FirmwareLoad load = LoadFirmware("fw.TiHex", tools::GzipText(plain));
  EXPECT_FALSE(load.ok);
}

TEST_F(PackedFirmware, PlainTextWithPackedExtensionIsReadAsText) {
  // Plain text under a packed extension is still read as text.
  EXPECT_TRUE(LoadFirmware("fw.TiHez", plain).ok);
}

TEST_F(PackedFirmware, CutOrDamagedGzipNeverLoads) {
  const std::string packed = tools::GzipText(plain);
  struct Case {
    std::string bytes;
    const char* problem;
  };
  std::string flipped = packed;
  // One byte in the middle is flipped, and for this input only the failure itself is checked, not
  // its message.
  flipped[packed.size() / 2] = static_cast<char>(flipped[packed.size() / 2] ^ 0x55);
  std::string badCrc = packed;
  // Six bytes from the end lies inside the CRC-32 of the gzip trailer, so the data is complete but
  // fails its check.
  badCrc[packed.size() - 6] = static_cast<char>(badCrc[packed.size() - 6] ^ 1);
  // Dropping the last four bytes removes the stored length, and the first ten bytes are just the
  // fixed gzip header, so both count as cut short.
  const Case cases[] = {
      {packed.substr(0, packed.size() / 2), "gzip data cut short"},
      {packed.substr(0, packed.size() - 4), "gzip data cut short"},
      {packed.substr(0, 10), "gzip data cut short"},
      {badCrc, "gzip data damaged"},
      {packed + "junk", "unexpected bytes after the gzip data"},
  };
  for (const Case& c : cases) {
    const FirmwareLoad load = LoadFirmware("fw.tihez", c.bytes);
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.error, std::string("Read File: fw.tihez (") + c.problem + ")   [ERROR]");
    EXPECT_TRUE(load.sections.empty());
  }
  EXPECT_FALSE(LoadFirmware("fw.tihez", flipped).ok);
  // Two members back to back are one file.
  const FirmwareLoad twice = LoadFirmware(
      "fw.gz", tools::GzipText(plain.substr(0, 1000)) + tools::GzipText(plain.substr(1000)));
  EXPECT_TRUE(twice.ok) << twice.error;
}

TEST(FirmwareImageFile, ReadsFromDiskAndReportsAMissingFile) {
  // Writes a packed file to a fixed temporary folder and loads it from disk. It then asks for a
  // missing file, whose error must name the full path.
  const auto dir = std::filesystem::temp_directory_path() / "altimara_fw_file_test";
  std::filesystem::create_directories(dir);
  const auto path = dir / "fw.TiHez";
  {
    std::ofstream out(path, std::ios::binary);
    out << tools::GzipText(tools::TwoSectionFirmware(0xF000, 0xF800));
  }
  EXPECT_TRUE(LoadFirmwareFile(path).ok);
  const FirmwareLoad missing = LoadFirmwareFile(dir / "none.TiHex");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.error, "Read File: " + (dir / "none.TiHex").string() + " (cannot be read)   [ERROR]");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace alt::firm
