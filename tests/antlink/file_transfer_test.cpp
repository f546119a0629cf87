/*
 * Exercises FileTransfer, which rebuilds a device file from burst packets into a TransferSink, and
 * the XT packet helpers. A transfer begins with start(file, sink) and a 0xA0 packet naming the
 * file and page. Data packets of seven bytes follow, with sequence numbers in the low nibble of
 * byte 0, and an 0xE0 end packet carries the last bytes. Each onData, onEnd or onBurstFailed call
 * returns a Step: Progress, Ignored, Restart (with restartPage()), Complete or Fail. The files
 * announce their own length in bytes 13 and 14, and the transfer checks that length against what
 * arrives.
 */
#include <gtest/gtest.h>

#include "antlink/ant_codes.h"
#include "antlink/file_transfer.h"
#include "antlink/xt_packets.h"

namespace alt::ant {
namespace {

class MemorySink : public TransferSink {
 public:
  // Truncate only shortens and never grows, so a restart can cut the sink back to the pages it
  // keeps.
  bool truncate(std::uint32_t size) override {
    bytes.resize(std::min<std::size_t>(bytes.size(), size));
    return true;
  }
  bool append(const std::uint8_t* data, std::size_t size) override {
    bytes.insert(bytes.end(), data, data + size);
    return true;
  }
  std::vector<std::uint8_t> bytes;
};

// A file of `pages` pages whose bytes 13, 14 announce its length.
std::vector<std::uint8_t> file(int pages) {
  // Each byte is i*7+3, so shifted or repeated data shows up as a mismatch. For example, 30 pages
  // then get 29 in byte 13 and 0 in byte 14, low byte first.
  std::vector<std::uint8_t> f(pages * 64);
  for (std::size_t i = 0; i < f.size(); ++i) f[i] = static_cast<std::uint8_t>(i * 7 + 3);
  f[13] = static_cast<std::uint8_t>(pages - 1);
  f[14] = static_cast<std::uint8_t>((pages - 1) >> 8);
  return f;
}

Packet data(int sequence, const std::vector<std::uint8_t>& f, std::size_t at) {
  Packet p{};
  // The sequence goes in the low nibble. Past the end of f the rest of the packet stays zero.
  p[0] = static_cast<std::uint8_t>(0xA0 + sequence);
  for (int i = 0; i < 7 && at + i < f.size(); ++i) p[1 + i] = f[at + i];
  return p;
}

Packet restartAt(std::uint16_t file, std::uint16_t page) {
  Packet p{};
  p[0] = 0xA0;
  // The file and page numbers are each 16-bit little-endian, at bytes 1 and 3.
  putLe16(&p[1], file);
  putLe16(&p[3], page);
  return p;
}

// Feeds `f` from `page` on; the step of the end packet.
FileTransfer::Step feed(FileTransfer& t, const std::vector<std::uint8_t>& f, std::uint16_t page, int sequenceStart = 1) {
  EXPECT_EQ(t.onData(restartAt(3, page)), FileTransfer::Step::Progress);
  // Starts at the page's first byte, at 64 bytes per page. The loop sends 7 bytes per packet while
  // at least 7 remain. For one page that is 9 packets, or 63 bytes, and the end packet carries the
  // 1 byte left.
  std::size_t at = page * 64u;
  int seq = sequenceStart;
  for (; f.size() - at >= 7; at += 7) {
    const auto step = t.onData(data(seq, f, at));
    if (step != FileTransfer::Step::Progress) return step;
    // After 15 the sequence returns to 1, never to 0.
    seq = seq == 15 ? 1 : seq + 1;
  }
  Packet end{};
  end[0] = 0xE0;
  // Copies the remaining 0 to 6 bytes after the 0xE0 head.
  std::copy(f.begin() + at, f.end(), end.begin() + 1);
  return t.onEnd(end);
}

TEST(FileTransfer, SequenceWrapsFromFifteenToOneAndTheEndFillsTheLastPage) {
  // The sizes 64, 128, 448 and 1920 bytes leave 1, 2, 0 and 2 bytes for the end packet, and the
  // largest wraps the sequence many times.
  for (int pages : {1, 2, 7, 30}) {
    const auto f = file(pages);
    MemorySink sink;
    FileTransfer t;
    t.start(3, &sink);
    EXPECT_EQ(feed(t, f, 0), FileTransfer::Step::Complete) << pages;
    EXPECT_EQ(sink.bytes, f) << pages;
    EXPECT_EQ(t.percentage(), 100);
  }
}

TEST(FileTransfer, SequenceZeroAfterFifteenIsAGap) {
  const auto f = file(4);
  MemorySink sink;
  FileTransfer t;
  t.start(3, &sink);
  ASSERT_EQ(t.onData(restartAt(3, 0)), FileTransfer::Step::Progress);
  // Sequences 1 to 15 deliver 105 bytes. A following 0 is not the wrap value 1, so the transfer
  // asks for a restart at page 1 and cuts the sink back to its one full page of 64 bytes.
  for (int i = 0; i < 15; ++i) ASSERT_EQ(t.onData(data(i + 1, f, i * 7u)), FileTransfer::Step::Progress);
  EXPECT_EQ(t.onData(data(0, f, 105)), FileTransfer::Step::Restart);
  EXPECT_EQ(t.restartPage(), 1);
  EXPECT_EQ(sink.bytes.size(), 64u);
}

TEST(FileTransfer, RestartPagesAreBoundedByWhatArrived) {
  const auto f = file(6);
  MemorySink sink;
  FileTransfer t;
  t.start(3, &sink);
  ASSERT_EQ(t.onData(restartAt(3, 0)), FileTransfer::Step::Progress);
  // i % 15 + 1 follows the 1-to-15 wrap, so all twenty packets count as in order.
  for (int i = 0; i < 20; ++i) ASSERT_EQ(t.onData(data(i % 15 + 1, f, i * 7u)), FileTransfer::Step::Progress);
  ASSERT_EQ(t.onBurstFailed(), FileTransfer::Step::Restart);  // 140 bytes: two full pages
  EXPECT_EQ(t.restartPage(), 2);
  EXPECT_EQ(t.onData(restartAt(4, 2)), FileTransfer::Step::Ignored);   // another file
  EXPECT_EQ(t.onData(data(5, f, 0)), FileTransfer::Step::Ignored);     // rest of the old burst
  EXPECT_EQ(t.onData(restartAt(3, 3)), FileTransfer::Step::Restart);   // beyond the pages kept
  EXPECT_EQ(sink.bytes.size(), 128u);
  // Because the sink ends equal to f, restarting at page 1, earlier than the offered page, must
  // cut it back to 64 bytes before appending.
  EXPECT_EQ(feed(t, f, 1), FileTransfer::Step::Complete);              // an earlier page is fine
  EXPECT_EQ(sink.bytes, f);
}

TEST(FileTransfer, DuplicatesAreDroppedAndEndlessRestartsGiveUp) {
  const auto f = file(2);
  MemorySink sink;
  FileTransfer t;
  t.start(3, &sink);
  ASSERT_EQ(t.onData(restartAt(3, 0)), FileTransfer::Step::Progress);
  ASSERT_EQ(t.onData(data(1, f, 0)), FileTransfer::Step::Progress);
  // The repeated sequence 1 is dropped without appending, so the sink still holds 7 bytes.
  EXPECT_EQ(t.onData(data(1, f, 0)), FileTransfer::Step::Ignored);
  EXPECT_EQ(sink.bytes.size(), 7u);
  FileTransfer::Step last = FileTransfer::Step::Restart;
  // Burst failures in a row with no data between them must turn into Fail within ten tries.
  for (int i = 0; i < 10 && last == FileTransfer::Step::Restart; ++i) last = t.onBurstFailed();
  EXPECT_EQ(last, FileTransfer::Step::Fail);
}

TEST(FileTransfer, LengthsFromTheDeviceAreChecked) {
  struct Case {
    const char* what;
    int pages;
    std::uint16_t announced;  // pages less one
    FileTransfer::Step end;
  };
  // announced is pages less one. The first case sends 3 pages but announces 1, and fails. The
  // second sends 2 but announces 6, and restarts at the end. The third announces 1919 and fails.
  // 1918 pages, or 122752 bytes, is the largest size accepted.
  const Case cases[] = {
      {"data beyond the announced length", 3, 0, FileTransfer::Step::Fail},
      {"fewer bytes than announced", 2, 5, FileTransfer::Step::Restart},
      {"more than the device memory", 2, 1918, FileTransfer::Step::Fail},
      {"exactly the device memory", 1918, 1917, FileTransfer::Step::Complete},
  };
  for (const Case& c : cases) {
    auto f = file(c.pages);
    f[13] = static_cast<std::uint8_t>(c.announced);
    f[14] = static_cast<std::uint8_t>(c.announced >> 8);
    MemorySink sink;
    FileTransfer t;
    t.start(3, &sink);
    EXPECT_EQ(feed(t, f, 0), c.end) << c.what;
    // Whatever the outcome, the sink never holds more than the file or the announced length; in
    // the first case that is at most 64 bytes.
    EXPECT_LE(sink.bytes.size(), std::min<std::size_t>(f.size(), (c.announced + 1u) * 64u)) << c.what;
  }
}

TEST(XtPackets, HostHeaderRecordFromSwappedBcd) {
  // Each raw byte read with its nibbles swapped gives two decimal digits. So 0x02, 0x42 become 20
  // and 24, giving the year 2024, and 0x01 becomes 10. Bytes 7 and 8, 0x34 and 0x12, give the
  // value 0x1234 at record[8].
  const RawHeader raw = {0x02, 0x42, 0x01, 0x72, 0x90, 0x54, 0x33, 0x34, 0x12, 0, 0, 0, 0, 0};
  const auto record = hostHeaderRecord(raw);
  EXPECT_EQ(le16(&record[0]), 2024);
  EXPECT_EQ(std::vector<int>(record.begin() + 2, record.begin() + 7), (std::vector<int>{10, 27, 9, 45, 33}));
  EXPECT_EQ(le16(&record[8]), 0x1234);
  // Nibbles above 9 make an impossible year the host can refuse.
  const RawHeader damaged = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_GE(le16(&hostHeaderRecord(damaged)[0]), 10000);
}

TEST(XtPackets, SettingsBurstIsSixPacketsOfBcdWithTheSignInBitFour) {
  XtSettings s;
  s.raw = 0xAB;
  s.small = {1, 2, 3, 4, 99};
  s.words = {1234, 0, 0, 0, 0, 65535};
  s.longs = {123456, 0, 4294967295u};
  s.last = -12345;
  // bcd[0] holds raw as it is. Next comes one byte per small value, so 99 is 0x99 at index 5. Then
  // come two bytes per word from index 6, three per long from 18, and three for last from 27,
  // which makes 30 bytes.
  const auto bcd = settingsBcd(s);
  EXPECT_EQ(bcd[0], 0xAB);
  EXPECT_EQ(bcd[5], 0x99);
  EXPECT_EQ(bcd[6], 0x34);  // 1234, low digits first
  EXPECT_EQ(bcd[7], 0x12);
  EXPECT_EQ(bcd[18], 0x56);  // 123456
  EXPECT_EQ(bcd[20], 0x12);
  EXPECT_EQ(bcd[27], 0x45);  // -12345: 45 23 1 with the sign bit
  EXPECT_EQ(bcd[28], 0x23);
  EXPECT_EQ(bcd[29], 0x11);
  // The 30 bytes are spread seven per packet after a one-byte command head. So bcd[7] opens packet
  // 1 at burst[9], and bcd[28] and bcd[29] end at burst[33] and burst[34], with burst[35] left
  // zero.
  const auto burst = settingsBurst(s);
  for (int p = 0; p < 5; ++p) EXPECT_EQ(burst[p * 8], out::kSettings);
  EXPECT_EQ(burst[40], out::kSettingsLast);
  EXPECT_EQ(burst[1], 0xAB);
  EXPECT_EQ(burst[8 + 1], bcd[7]);
  EXPECT_EQ(burst[33], bcd[28]);
  EXPECT_EQ(burst[34], bcd[29]);
  EXPECT_EQ(burst[35], 0);
}

}  // namespace
}  // namespace alt::ant
