/*
 * Checks the line splitting, the packed text format and the line reader built on both. SplitLines
 * breaks text at CR, LF or CRLF. SavePacked and PackText compress, and Unpack and UnpackIfPacked
 * undo that under a size cap. TMyReadList opens a file, unpacks it when constructed with true,
 * splits it and hands out the lines one at a time until Eof. The tests fix what each part does on
 * empty, missing, cut-off or oversized input, so that a damaged file shows up as an error and not
 * as a shorter text.
 */
#include <gtest/gtest.h>

#include "model/packed_text.h"
#include "model/read_list.h"
#include "model/user_store_fixtures.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Stops at the first failed ReadLine, so an empty file gives an empty vector and the cleared line
// of a failed read is never pushed.
std::vector<std::string> readAll(TMyReadList& list) {
  std::vector<std::string> lines;
  std::string line;
  while (!list.Eof() && list.ReadLine(line)) lines.push_back(line);
  return lines;
}

TEST(SplitLines, BreaksAtEveryKindOfLineEnd) {
  using Lines = std::vector<std::string>;
  // A lone CR, a lone LF and a CRLF each end one line, and a final terminator adds no empty line:
  // "a\r\r\nb" gives an empty middle line because the lone CR ends "a" and the CRLF then ends an
  // empty line. The last case is built with an explicit length of 5 so that the NUL byte stays
  // inside the line.
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\rb", {"a", "b"}},
      {"\r\n", {""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\r", {"a", ""}},
      {std::string("x\0y\r\n", 5), {std::string("x\0y", 3)}},
  };
  // Streaming the input text makes a failing case name itself.
  for (const auto& [text, lines] : cases) EXPECT_EQ(SplitLines(text), lines) << text;
}

// The first two bytes checked are the zlib header for the highest compression level. The unpacked
// text shows that every line, the last one included, ends in CRLF. A non-ASCII byte and a tab pass
// through unchanged.
TEST(PackedText, SavePackedWritesOneLevelNineStream) {
  TempFolder tmp;
  const std::vector<std::string> lines = {"BrixomantDatas", "", "Stra\xDF" "e\t12,5", "  blanks  "};
  ASSERT_TRUE(SavePacked(lines, tmp / "t.alp"));
  const std::string bytes = readBytes(tmp / "t.alp");
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x78);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xDA);
  std::string text;
  ASSERT_TRUE(Unpack(bytes, text));
  EXPECT_EQ(text, "BrixomantDatas\r\n\r\nStra\xDF" "e\t12,5\r\n  blanks  \r\n");

  // Reading the file back with an unpacking list must return the saved lines exactly, including
  // the empty one.
  TMyReadList list(true);
  ASSERT_TRUE(list.Open(tmp / "t.alp"));
  EXPECT_EQ(readAll(list), lines);
}

TEST(PackedText, SavePackedKeepsTheOldFileWhenItCannotWrite) {
  TempFolder tmp;
  // A regular file stands where a folder is needed, so the target path cannot be created.
  // SavePacked must report false, fill the error text and leave the existing file's bytes as they
  // were.
  writeBytes(tmp / "file", "not a folder");
  std::string error;
  EXPECT_FALSE(SavePacked({"a"}, tmp / "file" / "t.alp", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readBytes(tmp / "file"), "not a folder");
}

TEST(PackedText, UnpackRefusesDamagedAndOversizedStreams) {
  const std::string text(5000, 'x');
  const std::string packed = PackText(text);
  std::string out;
  // The cap is inclusive: 5000 unpacked bytes pass a cap of 5000 and fail a cap of 4999.
  EXPECT_TRUE(Unpack(packed, out, 5000));
  EXPECT_EQ(out, text);
  EXPECT_FALSE(Unpack(packed, out, 4999));

  // Cutting 1, 4, half or all but 2 bytes off the end must each be refused rather than yield a
  // partial text.
  for (std::size_t cut : {std::size_t(1), std::size_t(4), packed.size() / 2, packed.size() - 2}) {
    EXPECT_FALSE(Unpack(packed.substr(0, packed.size() - cut), out)) << cut;
  }
  std::string flipped = packed;
  flipped[flipped.size() - 1] ^= 0x55;  // checksum
  EXPECT_FALSE(Unpack(flipped, out));

  std::string plain = "plain text";
  // Text that is not packed counts as success and is left as it is.
  EXPECT_TRUE(UnpackIfPacked(plain));
  EXPECT_EQ(plain, "plain text");
}

// Each test gets its own fresh temporary folder.
class ReadListTest : public ::testing::Test {
 protected:
  TempFolder tmp;
};

TEST_F(ReadListTest, HandsOutEveryLineThenStops) {
  writeBytes(tmp / "t.txt", "one\r\ntwo\nthree");
  TMyReadList list(false);
  ASSERT_TRUE(list.Open(tmp / "t.txt"));
  EXPECT_FALSE(list.Eof());
  std::string line;
  EXPECT_TRUE(list.ReadLine(line));
  EXPECT_EQ(line, "one");
  EXPECT_TRUE(list.ReadLine(line));
  EXPECT_EQ(line, "two");
  EXPECT_FALSE(list.Eof());
  EXPECT_TRUE(list.ReadLine(line));
  EXPECT_EQ(line, "three");
  // Eof turns true as soon as the last line has been handed out, not only after a failed read.
  EXPECT_TRUE(list.Eof());
  line = "stale";
  EXPECT_FALSE(list.ReadLine(line));
  // A failed read clears the output line as well as returning false.
  EXPECT_EQ(line, "");

  // Opening again starts over.
  ASSERT_TRUE(list.Open(tmp / "t.txt"));
  EXPECT_EQ(readAll(list), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(ReadListTest, AnEmptyFileFailsTheFirstRead) {
  writeBytes(tmp / "empty.txt", "");
  TMyReadList list(true);
  ASSERT_TRUE(list.Open(tmp / "empty.txt"));
  // An empty file opens, and Eof stays false until the first read fails. This differs from the
  // three-line file, where Eof was already true after the last line.
  EXPECT_FALSE(list.Eof());
  std::string line;
  EXPECT_FALSE(list.ReadLine(line));
  EXPECT_TRUE(list.Eof());
}

TEST_F(ReadListTest, AMissingFileDoesNotOpen) {
  TMyReadList list(true);
  EXPECT_FALSE(list.Open(tmp / "missing.alp"));
  // A folder is refused just like a missing path, and a list that never opened yields no lines.
  EXPECT_FALSE(list.Open(tmp.path()));
  std::string line;
  EXPECT_FALSE(list.ReadLine(line));
}

TEST_F(ReadListTest, PackedFilesAreReadRawWithoutUnpacking) {
  const std::string packed = PackText("a\r\nb\r\n");
  writeBytes(tmp / "t.alp", packed);
  TMyReadList raw(false);
  ASSERT_TRUE(raw.Open(tmp / "t.alp"));
  const std::vector<std::string> rawLines = readAll(raw);
  ASSERT_FALSE(rawLines.empty());
  // A list built with false does not unpack, so the compressed bytes are split by the same rules
  // as SplitLines and the first line begins with the zlib header.
  EXPECT_EQ(rawLines[0].substr(0, 2), "\x78\xDA");
  EXPECT_EQ(rawLines, SplitLines(packed));

  TMyReadList unpacking(true);
  ASSERT_TRUE(unpacking.Open(tmp / "t.alp"));
  EXPECT_EQ(readAll(unpacking), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ReadListTest, ADamagedPackedFileIsAnErrorNotAShortText) {
  // 2000 identical lines give a stream long enough that cutting it in half leaves real compressed
  // data and not just a header.
  const std::string packed = PackText(JoinLines(std::vector<std::string>(2000, "12,5\t300\t07:15:00")));
  writeBytes(tmp / "cut.alp", packed.substr(0, packed.size() / 2));
  TMyReadList list(true);
  EXPECT_FALSE(list.Open(tmp / "cut.alp"));
  EXPECT_NE(list.Error().find("Error-Code 2103:"), std::string::npos);
  // A failed Open keeps no partial lines: the count is zero and ReadLine fails.
  EXPECT_EQ(list.LineCount(), 0u);
  std::string line;
  EXPECT_FALSE(list.ReadLine(line));

  // Only the signature bytes.
  writeBytes(tmp / "head.alp", "\x78\xDA");
  EXPECT_FALSE(list.Open(tmp / "head.alp"));
  EXPECT_NE(list.Error().find("Error-Code 2103:"), std::string::npos);
}

TEST_F(ReadListTest, AStreamThatUnpacksBeyondTheCapIsAnError) {
  // One byte over the cap: a hostile file must not be allowed to fill the memory.
  writeBytes(tmp / "huge.alp", PackText(std::string(kMaxUnpackedSize + 1, '\n')));
  TMyReadList list(true);
  EXPECT_FALSE(list.Open(tmp / "huge.alp"));
  EXPECT_NE(list.Error().find("Error-Code 2103:"), std::string::npos);
}

}  // namespace
}  // namespace alt
