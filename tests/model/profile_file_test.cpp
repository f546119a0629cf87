/*
 * Tests writing and reading profile files. BuildProfileText writes the tab-separated text,
 * BuildProfileFile packs it with zlib, and ReadProfileBytes accepts either and fills a TProfile,
 * reporting the version, point count, stored source code, chart settings and a status. The
 * fixtures FillTour, SampleChart and SmallFileLines supply tours and line lists that are changed
 * case by case. Older layouts, rounding, locales, line breaks, malformed input and the helpers
 * SplitFields, WidenTwoDigitYear, AppendFixed and RoundScaled are each checked, along with
 * ReadNotesFromBytes, which reads only the notes.
 */
#include "model/profile_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <functional>

#include "model/packed_text.h"
#include "model/profile_fields.h"
#include "platform/number_format.h"
#include "model/zone_order.h"
#include "profile_fixtures.h"

namespace alt {
namespace {

using testing::FillTour;
using testing::JoinCrLf;
using testing::SampleChart;
using testing::SmallFileLines;

// Compares a read profile with the expected one: the points first, then the header figures,
// markers, notes and zone counters. The LastIndex check is an ASSERT so that the point loop never
// indexes past what was read.
void ExpectSameProfile(const TProfile& want, const TProfile& got, const std::string& context) {
  SCOPED_TRACE(context);
  ASSERT_EQ(got.LastIndex, want.LastIndex);
  const TDKPType& a = want.series;
  const TDKPType& b = got.series;
  for (int i = 0; i <= want.LastIndex; ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_EQ(b.Pulse[i], a.Pulse[i]);
    EXPECT_EQ(b.Speed[i], a.Speed[i]);
    EXPECT_EQ(b.Distance[i], a.Distance[i]);
    EXPECT_EQ(b.Altitude[i], a.Altitude[i]);
    EXPECT_EQ(b.Surface[i], a.Surface[i]);
    EXPECT_EQ(b.Symbol[i], a.Symbol[i]);
    EXPECT_EQ(b.Temperature[i], a.Temperature[i]);
    EXPECT_EQ(b.TimeText[i], a.TimeText[i]);
    EXPECT_EQ(b.DaySeconds[i], a.DaySeconds[i]);
    EXPECT_EQ(b.PointLabel[i], a.PointLabel[i]);
    EXPECT_EQ(b.Cadence[i], a.Cadence[i]);
    // Every loaded point is mirrored into the import buffer.
    const THRMType& m = got.import;
    EXPECT_TRUE(m.Pulse[i] == b.Pulse[i] && m.Speed[i] == b.Speed[i] && m.Distance[i] == b.Distance[i] &&
                m.Altitude[i] == b.Altitude[i] && m.Cadence[i] == b.Cadence[i] && m.TimeText[i] == b.TimeText[i] &&
                m.PointLabel[i] == b.PointLabel[i] && m.Temperature[i] == b.Temperature[i]);
    // HasFailure covers every failure so far in the current test, not just this point. The return
    // leaves the whole function, so after any failure the header, markers and notes of this
    // comparison are skipped.
    if (::testing::Test::HasFailure()) return;
  }
  const THRMGenType& x = want.header;
  const THRMGenType& y = got.header;
  EXPECT_EQ(y.UserMaxPulse, x.UserMaxPulse);
  EXPECT_EQ(y.AvgPulse, x.AvgPulse);
  EXPECT_EQ(y.MaxPulse, x.MaxPulse);
  EXPECT_EQ(y.Interval, x.Interval);
  EXPECT_EQ(y.MaxPulsePercent, x.MaxPulsePercent);
  EXPECT_EQ(y.AvgPulsePercent, x.AvgPulsePercent);
  EXPECT_EQ(y.TourDate, x.TourDate);
  EXPECT_EQ(y.StartTime, x.StartTime);
  EXPECT_EQ(y.TotalTime, x.TotalTime);
  EXPECT_EQ(y.RidingTime, x.RidingTime);
  EXPECT_EQ(y.TourName, x.TourName);
  EXPECT_EQ(y.TourUrl, x.TourUrl);
  EXPECT_EQ(y.Category, x.Category);
  EXPECT_EQ(y.Difficulty, x.Difficulty);
  EXPECT_EQ(y.MinAltitude, x.MinAltitude);
  EXPECT_EQ(y.MaxAltitude, x.MaxAltitude);
  EXPECT_EQ(y.Climb, x.Climb);
  EXPECT_EQ(y.Descent, x.Descent);
  EXPECT_EQ(y.MaxSpeed, x.MaxSpeed);
  EXPECT_EQ(y.AvgSpeed, x.AvgSpeed);
  EXPECT_EQ(y.NetAvgSpeed, x.NetAvgSpeed);
  EXPECT_EQ(y.TotalDistance, x.TotalDistance);
  EXPECT_EQ(y.MinTemperature, x.MinTemperature);
  EXPECT_EQ(y.MaxTemperature, x.MaxTemperature);
  EXPECT_EQ(y.MapName, x.MapName);
  EXPECT_EQ(y.MapIsbn, x.MapIsbn);
  EXPECT_EQ(y.Energy, x.Energy);

  ASSERT_EQ(got.MarkerCount, want.MarkerCount);
  // Markers are counted from 1, and slot 0 must stay empty.
  for (int m = 1; m <= want.MarkerCount; ++m) {
    EXPECT_EQ(b.MarkerPos[m], a.MarkerPos[m]) << "marker " << m;
    EXPECT_EQ(b.MarkerHeight[m], a.MarkerHeight[m]) << "marker " << m;
    EXPECT_EQ(b.MarkerText[m], a.MarkerText[m]) << "marker " << m;
  }
  EXPECT_TRUE(b.MarkerText[0].empty());
  EXPECT_EQ(got.Notes, want.Notes);
  EXPECT_EQ(got.ZoneSeconds, want.ZoneSeconds);
}

// Puts the profile first in the argument list, matching the other helpers.
ProfileReadResult ReadInto(TProfile& p, std::string_view bytes) { return ReadProfileBytes(bytes, p); }

struct RoundTripCase {
  const char* name;
  // Changes the tour before it is saved...
  std::function<void(TProfile&, ProfileChart&)> change;
  // ...and says how the saved tour reads back.
  std::function<void(TProfile&, ProfileChart&)> expect;
};

// Each case changes a filled 300-point tour, writes it with source code 12 and reads it back, both
// packed and plain, under the C locale and, where one is available, a German locale. The result
// must equal the same tour with the case's expected changes applied.
TEST(ProfileFile, RoundTripKeepsEveryStoredValueWithItsRounding) {
  const std::string longText(300, 'x');
  const std::vector<RoundTripCase> cases = {
      {"every channel, header, marker and note", [](TProfile&, ProfileChart&) {}, [](TProfile&, ProfileChart&) {}},
      {"roundings",
       [](TProfile& p, ProfileChart& c) {
         // The expected values show the rounding: speeds and temperatures keep one decimal, and
         // distances, header speeds, marker positions and SF keep two. 1.005 reads back as 1.01
         // even though the double stored for 1.005 is slightly below it, and XSkala 2.5 becomes 3.
         p.series.Speed[1] = 12.35;
         p.series.Speed[2] = 12.34;
         p.series.Distance[3] = 1.005;
         p.series.Temperature[4] = -0.05;
         p.series.Temperature[5] = 21.449;
         p.header.MaxSpeed = 45.678;
         p.header.AvgSpeed = 20.005;
         p.header.NetAvgSpeed = 3.14159;
         p.header.TotalDistance = 98.765;
         p.series.MarkerPos[1] = 2.345;
         c.SF = 0.125;
         c.XSkala = 2.5;
       },
       [](TProfile& p, ProfileChart& c) {
         p.series.Speed[1] = 12.4;
         p.series.Speed[2] = 12.3;
         p.series.Distance[3] = 1.01;
         p.series.Temperature[4] = -0.1;
         p.series.Temperature[5] = 21.4;
         p.header.MaxSpeed = 45.68;
         p.header.AvgSpeed = 20.01;
         p.header.NetAvgSpeed = 3.14;
         p.header.TotalDistance = 98.77;
         p.series.MarkerPos[1] = 2.35;
         c.SF = 0.13;
         c.XSkala = 3;
       }},
      {"tabs and line breaks in texts become blanks",
       [](TProfile& p, ProfileChart& c) {
         p.series.PointLabel[3] = "Rast\tam See";
         // A tab becomes one blank, and CR LF becomes two. The time text still yields 36020 day
         // seconds, which is 10 × 3600 + 20.
         p.series.TimeText[4] = "10:00:20\r\n";
         p.header.TourName = "Runde\r\nzwei";
         p.header.TourDate = "14.07.\t2007";
         p.header.TourUrl = "http://a\tb";
         p.series.MarkerText[2] = "5\t%";
         c.Background = "Bild\t1.bmp";
       },
       [](TProfile& p, ProfileChart& c) {
         p.series.PointLabel[3] = "Rast am See";
         p.series.TimeText[4] = "10:00:20  ";
         p.series.DaySeconds[4] = 36020;
         p.header.TourName = "Runde  zwei";
         p.header.TourDate = "14.07. 2007";
         p.header.TourUrl = "http://a b";
         p.series.MarkerText[2] = "5 %";
         c.Background = "Bild 1.bmp";
       }},
      {"long texts: inner fields cut to 254, last fields whole",
       [&](TProfile& p, ProfileChart&) {
         p.series.PointLabel[4] = longText;
         p.header.TourName = longText;
         p.series.MarkerText[1] = longText;
       },
       [&](TProfile& p, ProfileChart&) {
         p.series.PointLabel[4] = longText.substr(0, 254);
         p.header.TourName = longText;
         p.series.MarkerText[1] = longText;
       }},
      {"markers without text are left out",
       [](TProfile& p, ProfileChart&) { p.series.MarkerText[2].clear(); },
       [](TProfile& p, ProfileChart&) {
         p.MarkerCount = 2;
         p.series.MarkerPos[2] = p.series.MarkerPos[3];
         p.series.MarkerHeight[2] = p.series.MarkerHeight[3];
         p.series.MarkerText[2] = p.series.MarkerText[3];
       }},
      {"a note with line breaks becomes several note lines",
       [](TProfile& p, ProfileChart&) { p.Notes = {"a\r\nb", "c\rd\ne", "f\r\n"}; },
       [](TProfile& p, ProfileChart&) { p.Notes = {"a", "b", "c", "d", "e", "f", ""}; }},
  };

  // The German run checks that the written and read numbers do not follow the locale's decimal
  // separator. The skip happens only after the C locale has been fully checked.
  bool germanTried = false;
  for (const std::string locale : {"C", "de_DE"}) {
    testing::ScopedLocale scoped(locale);
    if (!scoped.ok()) continue;
    germanTried |= locale == "de_DE";
    for (const RoundTripCase& c : cases) {
      TProfile written;
      FillTour(written, 300);
      ProfileChart chart = SampleChart();
      c.change(written, chart);
      const std::string text = BuildProfileText(written, chart, 12);

      // The expected tour repeats the change and then applies expect, so a case lists only the
      // values that read back differently.
      TProfile want;
      FillTour(want, 300);
      ProfileChart wantChart = SampleChart();
      c.change(want, wantChart);
      c.expect(want, wantChart);

      for (const bool packed : {true, false}) {
        const std::string context = locale + ", " + c.name + (packed ? ", packed" : ", plain");
        TProfile read;
        const ProfileReadResult r = ReadInto(read, packed ? PackText(text) : text);
        ASSERT_TRUE(r.ok()) << context << ": " << r.detail;
        // Version 11 is what BuildProfileText writes, and the source code is the 12 passed in
        // above.
        EXPECT_EQ(r.version, 11);
        EXPECT_EQ(r.pointsRead, 300);
        EXPECT_EQ(r.storedSourceCode, 12);
        EXPECT_EQ(r.chart, wantChart) << context;
        ExpectSameProfile(want, read, context);
      }
    }
  }
  if (!germanTried) GTEST_SKIP() << "no German locale can be set up here; only the C locale was checked";
}

// 0x78 0xDA is the zlib stream header for maximum compression. The reader must also accept a
// stream made by a plain compress2 call, as well as the unpacked text.
TEST(ProfileFile, PackedFileStartsWithTheLevelNineHeaderAndAnyZlibReadsTheSame) {
  TProfile tour;
  FillTour(tour, 500);
  const std::string text = BuildProfileText(tour, SampleChart(), 5);
  const std::string file = BuildProfileFile(tour, SampleChart(), 5);
  ASSERT_GE(file.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(file[0]), 0x78);
  EXPECT_EQ(static_cast<unsigned char>(file[1]), 0xDA);

  // The same text packed by a plain compress2 call, as another program would.
  uLongf size = compressBound(text.size());
  std::string other(size, '\0');
  ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(other.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                      text.size(), 9),
            Z_OK);
  other.resize(size);

  TProfile fromOurs, fromOther, fromPlain;
  ASSERT_TRUE(ReadInto(fromOurs, file).ok());
  ASSERT_TRUE(ReadInto(fromOther, other).ok());
  ASSERT_TRUE(ReadInto(fromPlain, text).ok());
  ExpectSameProfile(fromOurs, fromOther, "compress2");
  ExpectSameProfile(fromOurs, fromPlain, "plain");
  ExpectSameProfile(tour, fromOurs, "written");
}

// Files whose lines end in LF only or in CR only read the same as CR LF files.
TEST(ProfileFile, PlainTextWithAnyLineBreakReadsTheSame) {
  const std::vector<std::string> lines = SmallFileLines(5);
  std::string lf, cr;
  for (const std::string& line : lines) {
    lf += line + "\n";
    cr += line + "\r";
  }
  TProfile a, b, c;
  ASSERT_TRUE(ReadInto(a, JoinCrLf(lines)).ok());
  ASSERT_TRUE(ReadInto(b, lf).ok());
  ASSERT_TRUE(ReadInto(c, cr).ok());
  ExpectSameProfile(a, b, "LF");
  ExpectSameProfile(a, c, "CR");
  EXPECT_EQ(a.Notes, std::vector<std::string>{"Notiz"});
}

TEST(ProfileFile, ZoneLineLandsInTheCountersOfTheProfile) {
  std::vector<std::string> lines = SmallFileLines(3);
  // Index 2 + 3 + 3 is the zone line: the magic and header lines, three point lines, then "***",
  // the summary and the texts.
  lines[2 + 3 + 3] = "11\t22\t33\t44\t55";  // below zone 1, zone 1, zone 2, zone 3, above
  TProfile p;
  ASSERT_TRUE(ReadInto(p, JoinCrLf(lines)).ok());
  EXPECT_EQ(p.ZoneSeconds[kBelowZone1], 11);
  EXPECT_EQ(p.ZoneSeconds[kInZone1], 22);
  EXPECT_EQ(p.ZoneSeconds[kInZone2], 33);
  EXPECT_EQ(p.ZoneSeconds[kInZone3], 44);
  EXPECT_EQ(p.ZoneSeconds[kAboveZone3], 55);
  // The zone counters are written back in the same order, as their own tab-separated line.
  EXPECT_NE(BuildProfileText(p, SampleChart(), 5).find("\r\n11\t22\t33\t44\t55\r\n"), std::string::npos);
}

// Lines of SmallFileLines(3): 0 magic, 1 header, 2..4 points, 5 "***", 6 summary, 7 texts,
// 8 zones, 9 background, 10 source, 11 map, 12 ISBN, 13 "***", 14 marker, 15 "***", 16 note.
TEST(ProfileFile, LinesOfOlderAndOtherVersionsReadByTheirLayout) {
  struct Case {
    const char* name;
    std::function<void(std::vector<std::string>&)> change;
    std::function<void(const TProfile&, const ProfileReadResult&)> check;
  };
  // Each case edits one or more lines of the three-point file, and the reader must still accept
  // it.
  const std::vector<Case> cases = {
      {"source line with only interval and code",
       [](auto& l) { l[10] = "20\t12"; },
       [](const TProfile& p, const ProfileReadResult& r) {
         EXPECT_EQ(p.header.Interval, 20);
         EXPECT_EQ(r.storedSourceCode, 12);
         EXPECT_EQ(p.header.TourUrl, "");
       }},
      {"source line with URL",
       [](auto& l) { l[10] = "20\t16\thttp://a"; },
       [](const TProfile& p, const ProfileReadResult& r) {
         EXPECT_EQ(r.storedSourceCode, 16);
         EXPECT_EQ(p.header.TourUrl, "http://a");
       }},
      {"numbers with blanks, plus signs and a decimal point read like the plain forms",
       [](auto& l) { l[3] = "+121\t 255\t10 \t401\t0\t0\t12.5\t 10:00:10\t\t+80"; },
       [](const TProfile& p, const ProfileReadResult&) {
         EXPECT_EQ(p.series.Pulse[1], 121);
         EXPECT_EQ(p.series.Speed[1], 25.5);
         EXPECT_EQ(p.series.Distance[1], 0.1);
         EXPECT_EQ(p.series.Temperature[1], 12.5);
         EXPECT_EQ(p.series.DaySeconds[1], 36010);
         EXPECT_EQ(p.series.Cadence[1], 80);
       }},
      {"interval above 500", [](auto& l) { l[10] = "501\t2\t"; },
       [](const TProfile& p, const ProfileReadResult&) { EXPECT_EQ(p.header.Interval, 0); }},
      {"version 9: nine point fields, no energy",
       [](auto& l) {
         l[1] = "9\t600\t400\t550\t800\t10\t200\t25";
         // Cutting the last field of each point line removes the cadence, and cutting the last
         // summary field removes the energy.
         for (int i = 2; i <= 4; ++i) l[i] = l[i].substr(0, l[i].rfind('\t'));
         l[6] = l[6].substr(0, l[6].rfind('\t'));
       },
       [](const TProfile& p, const ProfileReadResult& r) {
         EXPECT_EQ(r.version, 9);
         EXPECT_EQ(p.series.Cadence[1], 0);
         EXPECT_EQ(p.header.Energy, 0);
         EXPECT_EQ(p.header.RidingTime, "00:45:00");
       }},
      {"version 10: cadence, no energy",
       [](auto& l) {
         l[1] = "10\t600\t400\t550\t800\t10\t200\t25";
         l[6] = l[6].substr(0, l[6].rfind('\t'));
       },
       [](const TProfile& p, const ProfileReadResult&) {
         EXPECT_EQ(p.series.Cadence[1], 80);
         EXPECT_EQ(p.header.Energy, 0);
       }},
      {"version 4: no zone to ISBN lines, no markers",
       [](auto& l) {
         l[1] = "4\t600\t400\t550\t800\t10\t200\t25";
         l.erase(l.begin() + 8, l.begin() + 13);
       },
       [](const TProfile& p, const ProfileReadResult& r) {
         EXPECT_EQ(r.version, 4);
         EXPECT_EQ(p.MarkerCount, 0);
         EXPECT_EQ(p.header.RidingTime, "00:00:00");
         EXPECT_EQ(p.header.TotalDistance, 1.5);
         EXPECT_EQ(p.Notes, (std::vector<std::string>{"150\t420\t3,0 %", "***", "Notiz"}));
       }},
      {"newer version 12 reads like 11",
       [](auto& l) { l[1] = "12\t600\t400\t550\t800\t10\t200\t25"; },
       [](const TProfile& p, const ProfileReadResult& r) {
         // A newer version is flagged but read with the version 11 layout, so energy and the
         // marker are still found.
         EXPECT_TRUE(r.newerVersion());
         EXPECT_EQ(p.header.Energy, 500);
         EXPECT_EQ(p.MarkerCount, 1);
       }},
      {"empty marker text ends the list, the rest up to *** is no note",
       [](auto& l) {
         // After the first marker come one marker with empty text and one with text "c". The empty
         // text ends the list, and the remaining line up to "***" is dropped rather than kept as a
         // note.
         l.insert(l.begin() + 15, {"200\t5\t", "300\t6\tc"});
       },
       [](const TProfile& p, const ProfileReadResult&) {
         EXPECT_EQ(p.MarkerCount, 1);
         EXPECT_EQ(p.Notes, std::vector<std::string>{"Notiz"});
       }},
      {"a time that is no clock time keeps the clock of the point before",
       [](auto& l) {
         l[3] = "120\t255\t10\t401\t0\t0\t12,5\tkaputt\t\t80";
         l[4] = "120\t255\t20\t402\t0\t0\t12,5\t9999999:00:00\t\t80";
       },
       [](const TProfile& p, const ProfileReadResult&) {
         // Both broken times keep the 36000 day seconds of the first point, while the time text is
         // kept as written.
         EXPECT_EQ(p.series.DaySeconds[1], 36000);
         EXPECT_EQ(p.series.DaySeconds[2], 36000);
         EXPECT_EQ(p.series.TimeText[1], "kaputt");
       }},
      {"temperatures that are no number read as 0, difficulty and category too",
       [](auto& l) {
         l[6] = "150\t120\t110\t4500\t2010\t130\t170\t2\t88\t68\t191\t-\tx\t0\t00:45:00\t20,00\t500";
         l[7] = "01.02.03\t10:00:00\t01:00:00\tschwer\t300\tRunde";
       },
       [](const TProfile& p, const ProfileReadResult&) {
         EXPECT_EQ(p.header.MinTemperature, 0);
         EXPECT_EQ(p.header.MaxTemperature, 0);
         EXPECT_EQ(p.header.Difficulty, 0);
         EXPECT_EQ(p.header.Category, 0);
       }},
      {"a field of 255 characters is not found, and the rest of the line shifts into the last field",
       [](auto& l) { l[7] = std::string(255, 'd') + "\t10:00:00\t01:00:00\t2\t3\tRunde"; },
       [](const TProfile& p, const ProfileReadResult&) {
         EXPECT_EQ(p.header.TourDate, "");
         EXPECT_EQ(p.header.TourName, std::string(255, 'd') + "\t10:00:00\t01:00:00\t2\t3\tRunde");
       }},
      {"a field of 254 characters reads back",
       [](auto& l) { l[7] = std::string(254, 'd') + "\t10:00:00\t01:00:00\t2\t3\tRunde"; },
       [](const TProfile& p, const ProfileReadResult&) {
         EXPECT_EQ(p.header.TourDate, std::string(254, 'd'));
         EXPECT_EQ(p.header.TourName, "Runde");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = SmallFileLines(3);
    c.change(lines);
    TProfile p;
    const ProfileReadResult r = ReadInto(p, JoinCrLf(lines));
    ASSERT_TRUE(r.ok()) << r.detail;
    // No case changes the number of points, so each must read three, ending at index 2.
    EXPECT_EQ(p.LastIndex, 2);
    c.check(p, r);
  }
}

// A zlib stream at level 9 that inflates to more than the unpacking limit, fed in pieces.
std::string PackedBomb() {
  // Deflates 1 MiB blocks of '0' until the input exceeds kMaxUnpackedSize; with a limit of 64 MiB,
  // for example, it deflates 65 blocks. The stream is built in pieces so the test never holds the
  // unpacked data.
  z_stream z{};
  EXPECT_EQ(deflateInit(&z, 9), Z_OK);
  const std::string zeros(1 << 20, '0');
  std::string out;
  char buf[1 << 16];
  const std::size_t pieces = kMaxUnpackedSize / zeros.size() + 1;
  for (std::size_t k = 0; k < pieces; ++k) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = zeros.size();
    const int flush = k + 1 == pieces ? Z_FINISH : Z_NO_FLUSH;
    // Keeps calling deflate while it fills the whole buffer. Only the last piece uses Z_FINISH, so
    // the stream ends once.
    do {
      z.next_out = reinterpret_cast<Bytef*>(buf);
      z.avail_out = sizeof buf;
      deflate(&z, flush);
      out.append(buf, sizeof buf - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return out;
}

// Each malformed input must give its status. Whatever the outcome, the point count, LastIndex and
// marker count must stay within their slots, and every Damaged result must carry a detail text.
TEST(ProfileFile, MalformedFilesGiveTheirErrorAndStayWithinTheSlots) {
  using S = ProfileReadStatus;
  auto withLine = [](int index, const std::string& line) {
    auto l = SmallFileLines(3);
    l[index] = line;
    return JoinCrLf(l);
  };
  const std::string good = JoinCrLf(SmallFileLines(3));
  const std::string packed = PackText(good);
  std::vector<std::string> tooMany = SmallFileLines(kProfileSlots + 1);
  std::vector<std::string> exactlyFull = SmallFileLines(kProfileSlots);
  std::vector<std::string> manyMarkers = SmallFileLines(2);
  // Index 13 is the first line after the "***" that opens the markers section of a two-point file.
  // Together with the fixture's own marker this gives 102 markers, two more than allowed.
  manyMarkers.insert(manyMarkers.begin() + 13, 101, "100\t5\tm");
  std::vector<std::string> noPoints = SmallFileLines(0);
  const std::vector<std::string> small = SmallFileLines(3);

  struct Case {
    const char* name;
    std::string bytes;
    S status;
  };
  // Unrecognised starts give UnknownFormat, a version of 150 gives Incompatible, and broken
  // content behind a valid start gives Damaged. The one Ok case shows that a file using every slot
  // is accepted.
  const std::vector<Case> cases = {
      {"empty file", "", S::UnknownFormat},
      {"wrong magic", "BrixomantData\r\n11\r\n", S::UnknownFormat},
      {"magic in other case", "brixomantdatas\r\n", S::UnknownFormat},
      {"other program's text", "PK\3\4whatever", S::UnknownFormat},
      {"packed, cut short", packed.substr(0, packed.size() / 2), S::Damaged},
      {"packed header, no zlib behind it", std::string("\x78\xDA") + "BrixomantDatas\r\n", S::Damaged},
      {"packed, unpacks beyond the limit", PackedBomb(), S::Damaged},
      {"plain, cut after the header", "BrixomantDatas\r\n11\t1\t2\t3\t4\t5\t6\t7", S::Damaged},
      {"plain, cut in a point line", good.substr(0, good.find("\t0\t0\t12,5") + 3), S::Damaged},
      {"plain, cut after the summary line", JoinCrLf({small.begin(), small.begin() + 7}), S::Damaged},
      {"version is no number", withLine(1, "elf\t1\t2\t3\t4\t5\t6\t7"), S::Damaged},
      {"version of the former product", withLine(1, "150\tx"), S::Incompatible},
      {"header value is no number", withLine(1, "11\t600\t400\thoch\t800\t10\t200\t25"), S::Damaged},
      {"no point lines", JoinCrLf(noPoints), S::Damaged},
      {"pulse beyond its 16 bits", withLine(2, "70000\t255\t0\t400\t0\t0\t12,5\t10:00:00\t\t80"), S::Damaged},
      {"negative surface", withLine(2, "120\t255\t0\t400\t-1\t0\t12,5\t10:00:00\t\t80"), S::Damaged},
      {"distance beyond 32 bits", withLine(2, "120\t255\t99999999999\t400\t0\t0\t12,5\t10:00:00\t\t80"), S::Damaged},
      {"temperature not finite", withLine(2, "120\t255\t0\t400\t0\t0\tinf\t10:00:00\t\t80"), S::Damaged},
      {"temperature huge", withLine(2, "120\t255\t0\t400\t0\t0\t1e400\t10:00:00\t\t80"), S::Damaged},
      {"cadence missing", withLine(2, "120\t255\t0\t400\t0\t0\t12,5\t10:00:00"), S::Damaged},
      {"summary value is no number", withLine(6, "viel\t120"), S::Damaged},
      {"zone line short", withLine(8, "1\t2"), S::Damaged},
      {"unknown source code", withLine(10, "10\t7\t"), S::Damaged},
      {"source code is no number", withLine(10, "10\tzwölf"), S::Damaged},
      {"more point lines than slots", JoinCrLf(tooMany), S::Damaged},
      {"more than 100 markers", JoinCrLf(manyMarkers), S::Damaged},
      {"exactly 25001 points", JoinCrLf(exactlyFull), S::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TProfile p;
    const ProfileReadResult r = ReadInto(p, c.bytes);
    EXPECT_EQ(r.status, c.status) << r.detail;
    // These bounds must hold even when reading stops partway through.
    EXPECT_LE(r.pointsRead, kProfileSlots);
    EXPECT_LE(p.LastIndex, kProfileSlots - 1);
    EXPECT_LE(p.MarkerCount, kMaxMarkers);
    if (c.status == S::Damaged) {
      EXPECT_FALSE(r.detail.empty());
    }
  }
}

// A file using all 25001 slots ends at index 25000. The fixture raises the altitude by one per
// point, so the last altitude is 400 + 25000.
TEST(ProfileFile, FullSeriesGivesLastIndex25000) {
  TProfile p;
  ASSERT_TRUE(ReadInto(p, JoinCrLf(SmallFileLines(kProfileSlots))).ok());
  EXPECT_EQ(p.LastIndex, kProfileSlots - 1);
  EXPECT_EQ(p.series.Altitude[kProfileSlots - 1], 400 + kProfileSlots - 1);
}

TEST(ProfileFields, TwoDigitYearsAreWidenedOnlyInTheirExactForm) {
  // Only the exact dd.mm.yy form is widened: years 95 to 99 become 19xx and 00 to 94 become 20xx.
  // Any other shape is returned unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"01.02.03", "01.02.2003"}, {"01.02.97", "01.02.1997"}, {"01.02.94", "01.02.2094"},
      {"01.02.95", "01.02.1995"}, {"01.02.2003", "01.02.2003"}, {"", ""},
      {"1.2.3", "1.2.3"},         {"01.02.0x", "01.02.0x"},     {"01-02-03", "01-02-03"},
      {"1.02.003", "1.02.003"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(WidenTwoDigitYear(in), out) << in;
}

// With three fields, a missing middle field stays empty, the last field present goes into the last
// slot, and any surplus stays in the last field, tabs included. A first field of 255 characters is
// not split at all.
TEST(ProfileFields, SplitterFillsMissingFieldsAndPutsSurplusIntoTheLast) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  };
  const std::vector<Case> cases = {
      {"a\tb\tc", {"a", "b", "c"}},
      {"a\tb", {"a", "", "b"}},
      {"a\tb\tc\td", {"a", "b", "c\td"}},
      {"", {"", "", ""}},
      {"\t\t", {"", "", ""}},
      {std::string(254, 'x') + "\ty\tz", {std::string(254, 'x'), "y", "z"}},
      {std::string(255, 'x') + "\ty\tz", {"", "", std::string(255, 'x') + "\ty\tz"}},
  };
  for (const Case& c : cases) {
    std::string_view f[3];
    // Fills exactly three views; they point into c.line, which must outlive them.
    SplitFields(c.line, f, 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(f[k], c.fields[k]) << c.line.substr(0, 20) << " field " << k;
  }
}

TEST(ProfileFields, FixedNumbersAreTheTextsOfTheNumberModule) {
  // The values include halves, negative zero, values just above and below zero, and values whose
  // double lies just below a rounding boundary.
  const double values[] = {0,       -0.0,    0.05,     -0.05,  2.675, 1.005,  12.35, 12.345, 99.995, -99.995,
                           123456.789, 1e-9, -1e-9,   0.5,   -0.5,  1.15,   1e12,  -40,   59.87,  0.125};
  for (double v : values) {
    for (int d = 0; d <= 2; ++d) {
      std::string ours;
      AppendFixed(ours, v, d);
      // formatFixed writes a decimal comma. Removing the comma gives the value scaled by 10^d,
      // which RoundScaled must return as an integer; negative zero texts are mapped to 0 first.
      EXPECT_EQ(ours, formatFixed(v, d)) << v << " with " << d;
      std::string digits = formatFixed(v, d);
      digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
      if (digits == "-0" || digits == "-00" || digits == "-000") digits = "0";
      EXPECT_EQ(RoundScaled(v, d), std::stoll(digits)) << v << " with " << d;
    }
  }
}

// ReadNotesFromBytes must find the notes in a packed file, in a version 4 text without zone, ISBN
// or markers lines, and nowhere in a non-profile or in a file that ends at "***".
TEST(ProfileFile, NotesAreReadAloneAfterTheMarkers) {
  TProfile tour;
  FillTour(tour, 20);
  tour.Notes = {"eins", "", "zwei"};
  EXPECT_EQ(ReadNotesFromBytes(BuildProfileFile(tour, SampleChart(), 5)),
            (std::vector<std::string>{"eins", "", "zwei"}));

  std::vector<std::string> old = SmallFileLines(2, "4");
  old.erase(old.begin() + 7, old.begin() + 12);  // version 4: no zone to ISBN lines
  old.erase(old.begin() + 8, old.begin() + 10);  // and no markers section
  EXPECT_EQ(ReadNotesFromBytes(JoinCrLf(old)), std::vector<std::string>{"Notiz"});
  EXPECT_TRUE(ReadNotesFromBytes("kein Profil\r\n").empty());
  EXPECT_TRUE(ReadNotesFromBytes(JoinCrLf({"BrixomantDatas", "11", "1\t2", "***"})).empty());
}

}  // namespace
}  // namespace alt
