/*
 * Tests how settings are read at program start. Each case writes an INI file into a temporary
 * folder, opens it with QSettingsStore, and runs ReadSettings followed by ApplyStartCorrections.
 * It then inspects the resulting TOptions, the returned warnings, and, after reopening the file,
 * what reading left in or removed from the store. Cases cover default substitution for
 * out-of-range or unparsable values, case-insensitive names, partially filled lists, the
 * first-start mark, and migration of old values into the personal settings.
 */
#include <gtest/gtest.h>

#include "platform/qsettings_store.h"
#include "settings_test_support.h"
#include "shell/settings_io.h"
#include "shell/settings_table.h"

namespace alt {
namespace {

using testing::TempDir;
using testing::writeText;

// Reads an INI text as the program does at start, corrections of the first display included.
struct ReadOutcome {
  TOptions options;
  ReadSettingsResult result;
};

// Each call overwrites the same file name, so one TempDir can serve several reads in a row.
ReadOutcome readIni(const TempDir& dir, const std::string& ini) {
  const auto file = dir.path() / "Altimara.conf";
  writeText(file, ini);
  QSettingsStore store(file.string());
  ReadOutcome r;
  r.result = ReadSettings(store, r.options);
  ApplyStartCorrections(r.options);
  return r;
}

// An unknown name yields a marker text, so a mistyped case fails the comparison with a readable
// value instead of dereferencing null.
std::string storedForm(const TOptions& o, std::string_view name) {
  const Setting* s = FindSetting(name);
  return s ? s->stored(o) : "<no such setting>";
}

struct StartCase {
  const char* ini;
  const char* name;
  const char* expected;  // the value's stored form after reading
  bool warned;
};

// gtest calls this to print a failing parameter, so the INI text itself shows up in the output.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.ini; }

class StartCorrections : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartCorrections, GiveTheValueTheProgramWorksWith) {
  const StartCase& c = GetParam();
  TempDir dir;
  // FStart=420 is prepended so that no case is read as a first start; FirstStart below shows 420
  // is not reported as one.
  const ReadOutcome r = readIni(dir, std::string("[General]\nFStart=420\n") + c.ini + "\n");
  EXPECT_EQ(storedForm(r.options, c.name), c.expected) << c.ini;
  EXPECT_EQ(!r.result.warnings.empty(), c.warned) << c.ini;
}

// Each case gives one or more INI lines, the setting to inspect, its expected stored form, and
// whether any warning is expected. For example, MaxHF=80 silently becomes 195, HMode=7 with HSet=1
// warns and falls back to 3, and KS="180,40" fills its last four fields from the defaults.
INSTANTIATE_TEST_SUITE_P(
    Table, StartCorrections,
    ::testing::Values(
        // A maximal heart rate below 100 is no person's.
        StartCase{"MaxHF=80", "MaxHF", "195", false}, StartCase{"MaxHF=99", "MaxHF", "195", false},
        StartCase{"MaxHF=100", "MaxHF", "100", false},
        // A stored device family counts only with HSet beside it.
        StartCase{"HMode=0\nHSet=1", "HMode", "0", false}, StartCase{"HMode=0", "HMode", "3", false},
        StartCase{"HMode=0\nHSet=0", "HMode", "3", false}, StartCase{"HMode=7\nHSet=1", "HMode", "3", true},
        // The stretch is stored as a percentage; 0 means the built-in one.
        StartCase{"SF=0", "SF", "10", false}, StartCase{"SF=250", "SF", "250", false},
        StartCase{"SF=-5", "SF", "10", true},
        // The 3D fill is a palette index.
        StartCase{"FRP=20", "FRP", "9", false}, StartCase{"FRP=14", "FRP", "14", false},
        StartCase{"FRP=-1", "FRP", "9", false},
        // Value names are found whatever their case.
        StartCase{"ySkala=500", "YSkala", "500", false}, StartCase{"xskala=2,5", "XSkala", "2,5", false},
        // A missing middle field keeps its default; a missing text field is an empty name.
        StartCase{"DPAR=\"0,,5\"", "DPAR", "0,1,5", false},
        StartCase{"Zones=\"a,,c\"", "Zones", "a,,c,Entwicklung,Spitzenbereich", false},
        StartCase{"KS=\"180,40\"", "KS", "180,40,20,150,0,10", false},
        // Zero or negative steps would make the axis loops run for ever.
        StartCase{"XSkala=0", "XSkala", "10,0", true}, StartCase{"XSkala=-1", "XSkala", "10,0", true},
        StartCase{"YSkala=0", "YSkala", "200", true},
        StartCase{"KS=\"200,0,0,150,0,10\"", "KS", "200,0,20,150,0,10", true},
        StartCase{"KS=\"100,100,10,150,0,10\"", "KS", "200,0,20,150,0,10", true},
        StartCase{"Phoehe=0", "Phoehe", "550", true}, StartCase{"Pbreite=20000", "Pbreite", "800", true},
        StartCase{"Pbreite=1350", "Pbreite", "1350", false},
        StartCase{"PrintSettings=\"0,00-0,00-0,00-13,00\"", "PrintSettings", "3,00-4,00-9,00-13,00", true},
        // Constant trailing fields are written, never read.
        StartCase{"RP=\"0,600,1000\"", "RP", "0,600,1000", false}, StartCase{"RP=0", "RP", "0,600,1000", false},
        StartCase{"Tool=\"1,1,1\"", "Tool", "1,1,1", false},
        // Numbers that are no numbers keep the default.
        StartCase{"DW=abc", "DW", "65", true}, StartCase{"PLS=1,5", "PLS", "1,5", false},
        StartCase{"BEM=x", "BEM", "0", true}, StartCase{"UVW=\"1,x\"", "UVW", "0,0", true}));

// The stored percentage is divided by 100: 0 stands for the built-in 10, which gives 0.1, and 150
// gives 1.5.
TEST(ReadSettings, StretchOfZeroIsATenthOfAPixelPerMetre) {
  TempDir dir;
  EXPECT_DOUBLE_EQ(readIni(dir, "[General]\nSF=0\n").options.SF, 0.1);
  EXPECT_DOUBLE_EQ(readIni(dir, "[General]\nSF=150\n").options.SF, 1.5);
}

// DW=abc falls back to 65 and produces the only warning. The values after it are still read: the
// decimal comma gives 5.5, and Colors fills three entries while the fourth keeps its default of
// 14. ERWOpt comes from the Printing group.
TEST(ReadSettings, AnUnreadableValueDoesNotStopTheValuesAfterIt) {
  TempDir dir;
  const ReadOutcome r = readIni(dir,
                                "[General]\nFStart=420\nDW=abc\nXSkala=5,5\nColors=\"1,2,3\"\nSpeed2=1\n"
                                "[Printing]\nERWOpt=\"0,1,1,1\"\n");
  EXPECT_EQ(r.options.DW, 65);
  EXPECT_DOUBLE_EQ(r.options.XSkala, 5.5);
  EXPECT_EQ(r.options.Colors[2], 3);
  EXPECT_EQ(r.options.Colors[3], 14);
  EXPECT_EQ(r.options.Speed2, 1);
  EXPECT_EQ(r.options.ERWOpt, (std::array<int, 4>{0, 1, 1, 1}));
  ASSERT_EQ(r.result.warnings.size(), 1u);
  EXPECT_NE(r.result.warnings[0].find("DW"), std::string::npos);
}

struct FirstStartCase {
  const char* ini;
  bool firstStart;
};

// A missing, lower or non-numeric mark is a first start, and the test expects 420 to be written to
// the file and the options. Higher or equal marks are kept as they are.
TEST(ReadSettings, AMissingOrOldFirstStartMarkIsSetTo420) {
  for (const FirstStartCase& c : {FirstStartCase{"", true}, FirstStartCase{"FStart=300", true},
                                  FirstStartCase{"FStart=x", true}, FirstStartCase{"FStart=420", false},
                                  FirstStartCase{"FStart=500", false}}) {
    TempDir dir;
    const ReadOutcome r = readIni(dir, std::string("[General]\n") + c.ini + "\n");
    EXPECT_EQ(r.result.firstStart, c.firstStart) << c.ini;
    QSettingsStore again((dir.path() / "Altimara.conf").string());
    // substr(7) skips "FStart=". It is only evaluated for the non-first-start cases, so "x" never
    // reaches stoi.
    const int expected = c.firstStart ? 420 : std::stoi(std::string(c.ini).substr(7));
    EXPECT_EQ(again.read("", "FStart"), std::to_string(expected)) << c.ini;
    EXPECT_EQ(r.options.FStart, expected) << c.ini;
  }
}

// toolPosStored reports whether the name was present at all, separately from its value, which here
// is false.
TEST(ReadSettings, ToolbarAnchoringIsReportedOnlyWhenStored) {
  TempDir dir;
  EXPECT_FALSE(readIni(dir, "[General]\nFStart=420\n").result.toolPosStored);
  const ReadOutcome r = readIni(dir, "[General]\nFStart=420\nToolPos=0\n");
  EXPECT_TRUE(r.result.toolPosStored);
  EXPECT_FALSE(r.options.ToolPos);
}

// Old values move into the personal settings. GW becomes the weight, and BMP and BMP2 together
// fill the eight symbol pictures. PWD splits at slashes into day weight, resting rate,
// temperature, weather and mood.
TEST(ReadSettings, ValuesOfOlderVersionsMoveIntoThePersonalSettingsAndLeaveTheStore) {
  TempDir dir;
  const ReadOutcome r =
      readIni(dir,
              "[General]\nFStart=420\nGW=72,5\nBMP=\"1,2,3,4\"\nBMP2=\"5,6,7,8\"\nSymbols=\"a,b,c,d,e,f,g,h\"\n"
              "Belag2=\"w,x,y,z\"\nPWD=70,5/48/12,5/2/3\nHFZones=\"120,130,131,140,141,150\"\nLevel=2\n"
              "Kategorie=1\nDW=40\n");
  const TPersonalSettings& p = r.options.personal;
  EXPECT_DOUBLE_EQ(p.Weight, 72.5);
  EXPECT_EQ(p.SymbolPictures, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(p.SymbolNames, (std::array<std::string, 8>{"a", "b", "c", "d", "e", "f", "g", "h"}));
  EXPECT_EQ(p.SurfaceNames, (std::array<std::string, 4>{"w", "x", "y", "z"}));
  EXPECT_DOUBLE_EQ(p.LastDayWeight, 70.5);
  EXPECT_EQ(p.LastRestingHR, 48);
  EXPECT_FLOAT_EQ(p.LastDayTemperature, 12.5f);
  EXPECT_EQ(p.LastWeather, 2);
  EXPECT_EQ(p.LastMood, 3);
  EXPECT_EQ(p.HFZones, (std::array<std::int16_t, 6>{120, 130, 131, 140, 141, 150}));
  EXPECT_TRUE(r.result.warnings.empty());

  // The file is reopened to see what reading persisted. Every old name is gone, while the ordinary
  // DW stays.
  QSettingsStore again((dir.path() / "Altimara.conf").string());
  for (const char* gone : {"GW", "BMP", "BMP2", "Symbols", "Belag2", "PWD", "HFZones", "Level", "Kategorie"}) {
    EXPECT_FALSE(again.read("", gone).has_value()) << gone;
  }
  EXPECT_EQ(again.read("", "DW"), "40");
}

// There is one warning for each of the four unreadable old values. A bad GW gives a weight of 80,
// and PWD, BMP (300 does not fit a byte) and HFZones each keep their defaults as a whole.
TEST(ReadSettings, UnreadableOldValuesAreDroppedAndTheWeightBecomes80) {
  TempDir dir;
  const ReadOutcome r = readIni(dir,
                                "[General]\nFStart=420\nGW=schwer\nPWD=70/48/12/9/3\nBMP=\"1,2,300,4\"\n"
                                "HFZones=\"120,x\"\n");
  const TPersonalSettings defaults;
  EXPECT_DOUBLE_EQ(r.options.personal.Weight, 80);
  EXPECT_EQ(r.options.personal.LastWeather, defaults.LastWeather);  // weather 9 does not exist
  EXPECT_EQ(r.options.personal.SymbolPictures, defaults.SymbolPictures);
  EXPECT_EQ(r.options.personal.HFZones, defaults.HFZones);
  EXPECT_EQ(r.result.warnings.size(), 4u);
  QSettingsStore again((dir.path() / "Altimara.conf").string());
  EXPECT_FALSE(again.read("", "GW").has_value());
  EXPECT_FALSE(again.read("", "PWD").has_value());
}

// writes is reset after setup, so only writes made by ReadSettings count. An unreadable store gets
// no writes, no first-start mark, unchanged options and exactly one warning.
TEST(ReadSettings, AStoreThatCannotBeReadIsLeftAsItIs) {
  testing::MemoryStore store;
  store.isReadable = false;
  store.writeText("", "DW", "40");
  store.writes = 0;
  TOptions options;
  const ReadSettingsResult r = ReadSettings(store, options);
  EXPECT_EQ(store.writes, 0);
  EXPECT_FALSE(r.firstStart);
  EXPECT_EQ(options, TOptions{});
  EXPECT_EQ(r.warnings.size(), 1u);
}

// The decimal 12,5 is not a whole number and gives 80. Because the store lowercases names, writing
// altt replaces AltT, and the result becomes 150.
TEST(ReadAltT, IsEightyWhenMissingOrNotAWholeNumber) {
  testing::MemoryStore store;
  EXPECT_EQ(ReadAltT(store), 80);
  store.writeText("", "AltT", "12,5");
  EXPECT_EQ(ReadAltT(store), 80);
  store.writeText("", "altt", "150");
  EXPECT_EQ(ReadAltT(store), 150);
}

}  // namespace
}  // namespace alt
