/*
 * Checks the conversion of XT tour bytes to the text export in memory, with no shared library or
 * archive involved. Each test builds a tour from an XTTourFileSpec with BuildXTTourFile and passes
 * it through ConvertXTTour or DecodeXTHeader. The tests then pin the exact bytes written, the
 * rounding rules, durations that cross midnight, the speed and cadence spike filters, when a final
 * line is added, and what a header that cannot be decoded or has no records yields. dataLines
 * splits an export into fields so the filter tests can read single columns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "xtimport/xt_text_export.h"
#include "xtimport/xt_tour_builder.h"
#include "xt_tours.h"

namespace alt {
namespace {

using testing::OddTourBytes;
using testing::OrdinaryTour;

// Arguments go in this order: speed code, heart rate, climb, marker, cadence, temperature.
XTRecord rec(int speed, int heart, int climb, bool marker, int cadence, int temperature) {
  return testing::XTRec(speed, heart, climb, marker, cadence, temperature);
}

TEST(XTTextExport, OrdinaryTourByteForByte) {
  const XTTextExport x = ConvertXTTour(BuildXTTourFile(OrdinaryTour()));
  EXPECT_EQ(x.result, kXTDone);
  EXPECT_EQ(x.text, testing::kOrdinaryExport);
  EXPECT_EQ(x.totalDistance100, 22);
  EXPECT_EQ(x.recordCount, 3);
  // XTTourListLine gives the line without its CRLF, so one is added before comparing it with the
  // list line the library produces.
  EXPECT_EQ(XTTourListLine("XT2007_ 70605_001.dat", x) + "\r\n",
            std::string("XT2007_ 70605_001.dat\t") + testing::kOrdinaryListLine);
}

TEST(XTTextExport, ShortAndOddCases) {
  const XTTextExport x = ConvertXTTour(OddTourBytes());
  EXPECT_EQ(x.result, kXTDone);
  EXPECT_EQ(x.text, testing::kOddExport);
  EXPECT_EQ(XTTourListLine("odd.dat", x) + "\r\n", std::string("odd.dat\t") + testing::kOddListLine);
}

TEST(XTTextExport, DistanceHalvesRoundAwayFromZero) {
  XTTourFileSpec s;
  s.start = {2007, 6, 5, 10, 0, 0};
  s.end = {2007, 6, 5, 10, 0, 20};
  s.records = {rec(45, 0, 0, false, 0, 0)};
  const XTTextExport x = ConvertXTTour(BuildXTTourFile(s));
  // The single 20-second record at speed code 45 lands on a half, and the data line shows it
  // rounded away from zero to 3. The header distance stays 0 because it comes from the header
  // digits, not from the records. 36000 is 10:00:00 given in seconds of the day.
  EXPECT_EQ(x.text,
            "XTFile\r\n4\r\n"
            "4\t0\t05.06.2007\t10:00:00\t0\t05.06.2007\t10:00:20\t0\t00:00:20\t0\r\n"
            "3\r\n"
            "1\r\n"
            "0\t36000\t0\t0\t0\t0\t0\t0\t0\r\n"
            "20\t36020\t3\t450\t0\t0\t0\t0\t0\r\n");
}

TEST(XTTextExport, HeaderAltitudeAndClimbsRoundHalvesToEven) {
  struct Case {
    int digits, metres;
  } cases[] = {{625, 190}, {1875, 572}, {100050, -16}, {0, 0}, {99999, 30480}, {100000, 0}, {999999, -274320}};
  for (const Case& c : cases) {
    XTTourFileSpec s;
    s.altitudeDigits = c.digits;
    const auto h = DecodeXTHeader(BuildXTTourFile(s));
    ASSERT_TRUE(h) << c.digits;
    EXPECT_EQ(h->startAltitudeMetres, c.metres) << c.digits;
  }
  // Climbs are rounded one by one before they are summed: 625 ft up gives 190 m, not 190.5.
  XTTourFileSpec s;
  s.end = {2007, 6, 5, 10, 0, 20};
  s.records = {rec(0, 0, 625, false, 0, 0)};
  const XTTextExport x = ConvertXTTour(BuildXTTourFile(s));
  // The climb field of the 20-second line holds the already rounded 190.
  EXPECT_NE(x.text.find("\r\n20\t36020\t0\t0\t0\t190\t0\t0\t0\r\n"), std::string::npos) << x.text;
}

TEST(XTTextExport, HeaderDistanceIsTheDigitsExactly) {
  for (int digits : {29, 28, 57, 100, 999999, 123456}) {
    XTTourFileSpec s;
    s.distance100 = digits;
    const auto h = DecodeXTHeader(BuildXTTourFile(s));
    ASSERT_TRUE(h);
    // The header distance is taken as the digits exactly, with no rounding or scaling.
    EXPECT_EQ(h->distance100, digits);
  }
}

TEST(XTTextExport, Durations) {
  struct Case {
    XTClock start, end;
    const char* text;
  } cases[] = {
      {{2007, 6, 5, 10, 0, 0}, {2007, 6, 5, 11, 2, 3}, "01:02:03"},
      {{2007, 6, 5, 10, 0, 10}, {2007, 6, 5, 10, 0, 0}, "00:00:10"},  // same day, end first
      {{2007, 6, 5, 23, 0, 0}, {2007, 6, 6, 1, 0, 0}, "02:00:00"},    // over midnight
      {{2007, 6, 5, 10, 0, 0}, {2007, 6, 6, 10, 0, 0}, "23:59:59"},   // a whole day
      {{2007, 6, 5, 10, 0, 0}, {2007, 6, 6, 11, 0, 0}, "23:59:59"},
      {{2007, 12, 31, 23, 59, 59}, {2008, 1, 1, 0, 0, 0}, "00:00:01"},
  };
  for (const Case& c : cases) {
    XTTourFileSpec s;
    s.start = c.start;
    s.end = c.end;
    const XTTextExport x = ConvertXTTour(BuildXTTourFile(s));
    ASSERT_TRUE(x.header);
    // From the cases, an end before the start on the same day gives the absolute difference, and a
    // gap of a whole day or more is capped at 23:59:59.
    EXPECT_EQ(XTDurationText(x.header->durationSeconds), c.text);
    // In the header line the duration comes just before the last field, which is 0 here.
    EXPECT_NE(x.text.find(std::string("\t") + c.text + "\t0\r\n"), std::string::npos) << x.text;
  }
}

// The data lines of an export, split into their fields.
std::vector<std::vector<std::string>> dataLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::size_t at = 0;
  for (int line = 0; at < text.size(); ++line) {
    const std::size_t end = text.find("\r\n", at);
    if (line >= 5) {
      std::vector<std::string> fields;
      for (std::size_t p = at;;) {
        const std::size_t tab = text.find('\t', p);
        if (tab == std::string::npos || tab > end) {
          fields.push_back(text.substr(p, end - p));
          break;
        }
        fields.push_back(text.substr(p, tab - p));
        p = tab + 1;
      }
      lines.push_back(fields);
    }
    at = end + 2;
  }
  return lines;
}

TEST(XTTextExport, SpeedSpikeFilterComparesWithTheCodeUsedBefore) {
  struct Case {
    std::vector<int> codes;
    std::vector<int> used;
  } cases[] = {
      {{200, 1800}, {200, 200}},             // a spike takes the previous code
      {{1700, 1750}, {1700, 1750}},          // close to the previous one: kept
      {{1700, 1800}, {1700, 1800}},          // exactly 100 above: kept
      {{1700, 1801}, {1700, 1700}},          // 101 above: replaced
      {{1800, 1900}, {0, 0}},                // spikes from the start: 0 before the first
      {{200, 1800, 1850}, {200, 200, 200}},  // compared with the code used, not the one read
      {{1701, 1700}, {0, 1700}},
  };
  for (const Case& c : cases) {
    XTTourFileSpec s;
    s.end = {2007, 6, 5, 12, 0, 0};
    for (int code : c.codes) s.records.push_back(rec(code, 0, 0, false, 0, 0));
    const auto lines = dataLines(ConvertXTTour(BuildXTTourFile(s)).text);
    // There is one more line than records, because the line at E = 0 comes first.
    ASSERT_EQ(lines.size(), c.used.size() + 1);
    // The line at E = 0 has speed 0; from the second line on each record's own speed follows.
    for (std::size_t i = 0; i < c.used.size(); ++i) {
      ASSERT_EQ(lines[i + 1].size(), 9u);
      // Field 3 is the speed, written as the code used times 10.
      EXPECT_EQ(lines[i + 1][3], std::to_string(c.used[i] * 10)) << "record " << i << " read " << c.codes[i];
    }
  }
}

TEST(XTTextExport, CadenceSpikeFilter) {
  struct Case {
    int before, read, used;
  } cases[] = {{80, 250, 80}, {200, 250, 250}, {0, 245, 245}, {0, 246, 0}, {145, 246, 145}, {146, 246, 246}, {155, 255, 255}};
  for (const Case& c : cases) {
    XTTourFileSpec s;
    s.end = {2007, 6, 5, 12, 0, 0};
    s.records = {rec(0, 0, 0, false, c.before, 0), rec(0, 0, 0, false, c.read, 0)};
    const std::string text = ConvertXTTour(BuildXTTourFile(s)).text;
    // The second record's line is at 40 s, and field 7 is the cadence.
    const std::string expected = "\r\n40\t36040\t0\t0\t0\t0\t0\t" + std::to_string(c.used) + "\t0\r\n";
    EXPECT_NE(text.find(expected), std::string::npos) << c.before << " " << c.read << "\n" << text;
  }
}

// Three records and an end mark leave E at 80 after the line at 60.
TEST(XTTextExport, FinalLineOnlyWhenTheEndIsNear) {
  struct Case {
    int durationSeconds;
    const char* lastLine;
    int count;
  } cases[] = {
      {100, "100\t36100\t", 4},  // last line 40 s before the end: final line
      {79, "79\t36079\t", 4},
      {61, "61\t36061\t", 4},
      {60, "60\t36060\t", 3},    // the end falls on the last line: nothing added
      {119, "119\t36119\t", 4},
      {120, "60\t36060\t", 3},   // 60 s after the last record: none
      {140, "60\t36060\t", 3},   // last line 80 s before the end: none
  };
  for (const Case& c : cases) {
    XTTourFileSpec s;
    // The start is 10:00:00, so the duration goes straight into the end's minutes and seconds.
    s.end = {2007, 6, 5, 10, c.durationSeconds / 60, c.durationSeconds % 60};
    s.records = {rec(100, 1, 0, false, 1, 1), rec(100, 2, 0, false, 2, 2), rec(100, 3, 0, true, 3, 3)};
    const XTTextExport x = ConvertXTTour(BuildXTTourFile(s));
    // Searching back from before the trailing CRLF finds where the last line starts.
    const std::size_t last = x.text.rfind("\r\n", x.text.size() - 3) + 2;
    EXPECT_EQ(x.text.substr(last, std::string(c.lastLine).size()), c.lastLine) << c.durationSeconds;
    EXPECT_EQ(x.recordCount, c.count) << c.durationSeconds;
    // The final line repeats every value of the last record, its marker included.
    const std::string tail = "17\t1000\t3\t0\t1\t3\t3\r\n";
    EXPECT_EQ(x.text.substr(x.text.size() - tail.size()), tail) << c.durationSeconds;
  }
}

TEST(XTTextExport, WalkStopsWhenElapsedTimePassesTheDuration) {
  XTTourFileSpec s;
  // Only the first record is walked: its line at 0 s and its line at 20 s. The second record gives
  // no line.
  s.end = s.start;  // a tour of no time still gets both lines of its first record
  s.records = {rec(100, 1, 0, false, 0, 0), rec(100, 2, 0, false, 0, 0)};
  const XTTextExport x = ConvertXTTour(BuildXTTourFile(s));
  EXPECT_EQ(x.recordCount, 1);
  EXPECT_EQ(x.text.substr(x.text.find("\r\n0\t36000")),
            "\r\n0\t36000\t0\t0\t1\t0\t0\t0\t0\r\n20\t36020\t6\t1000\t1\t0\t0\t0\t0\r\n");
}

TEST(XTTextExport, HeaderThatCannotBeDecodedGivesTheFirstTwoLinesOnly) {
  const std::string good = BuildXTTourFile(OrdinaryTour());
  struct Case {
    const char* what;
    std::size_t cut;
    int byte;
    int value;
  } cases[] = {
      {"empty", 0, -1, 0},
      {"ends before byte 22", 21, -1, 0},
      {"mode 0 ends before byte 25", 24, -1, 0},
      {"start year digit", 99, 0, 0x0A},
      {"start month digit", 99, 2, 0xA0},
      {"start second digit", 99, 6, 0x0F},
      {"end day digit", 99, 18, 0xB1},
      {"end hour digit", 99, 19, 0x0C},
      {"altitude digit", 99, 8, 0x1F},
      {"distance digit with mode 0", 99, 23, 0xA0},
      {"hour 24", 99, 4, 0x42},
      {"minute 60", 99, 5, 0x06},
      {"end second 61", 99, 21, 0x16},
  };
  for (const Case& c : cases) {
    // Cuts of 99 bytes are longer than the built file, so std::min keeps the whole file and only
    // the one changed byte matters.
    std::string bytes = good.substr(0, std::min(c.cut, good.size()));
    if (c.byte >= 0) bytes[static_cast<std::size_t>(c.byte)] = static_cast<char>(c.value);
    const XTTextExport x = ConvertXTTour(bytes);
    EXPECT_EQ(x.result, kXTHeaderUndecodable) << c.what;
    EXPECT_EQ(x.text, "XTFile\r\n4\r\n") << c.what;
    // An empty list line means a tour that cannot be decoded gets no entry in the archive list.
    EXPECT_EQ(XTTourListLine("a.dat", x), "") << c.what;
  }
}

TEST(XTTextExport, HeaderWithoutRecordsIsReportedButStillWritten) {
  XTTourFileSpec s;
  s.mode = 2;
  s.records.clear();
  const std::string whole = BuildXTTourFile(s);
  const std::string expected =
      "XTFile\r\n4\r\n"
      "4\t0\t05.06.2007\t10:00:00\t2\t05.06.2007\t11:00:00\t0\t01:00:00\t0\r\n"
      "0\r\n0\r\n";
  // With mode 2 the distance bytes are not needed: 22 bytes are a header. Five bytes after the
  // header are no record.
  for (const std::string& bytes : {whole.substr(0, 22), whole.substr(0, 26), whole,
                                   whole.substr(0, 26) + std::string(5, '\x10')}) {
    const XTTextExport x = ConvertXTTour(bytes);
    EXPECT_EQ(x.result, kXTNoRecords) << bytes.size();
    EXPECT_EQ(x.text, expected) << bytes.size();
  }
  // Unused bytes 10 and 11 and a distance that is not read may hold anything.
  std::string odd = whole;
  // Changing these bytes must leave the export identical to the one for the untouched file.
  odd[10] = odd[11] = odd[22] = static_cast<char>(0xFF);
  EXPECT_EQ(ConvertXTTour(odd).text, expected);
}

TEST(XTTextExport, EveryLineEndsWithCrLf) {
  const std::string text = ConvertXTTour(BuildXTTourFile(OrdinaryTour())).text;
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // Only a line feed with a carriage return right before it is allowed. The text starts with 'X',
  // so text[i - 1] never reads before the start.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') EXPECT_EQ(text[i - 1], '\r') << i;
}

}  // namespace
}  // namespace alt
