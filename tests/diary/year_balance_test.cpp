/*
 * Tests the binary year-balance file and the logic built on it: a fixed 45405-byte record of 372
 * day cells, stored field by field with one array per field. It checks encoding and decoding, and
 * entering tours into a day together with the questions asked before overwriting or adding. It
 * also covers the day dialog, the day menu and remembered values, the sums behind charts, month
 * hints and planner classes, and the takeover rules that derive a missing distance or speed and
 * check an ISBN. File-level tests work in a temporary user tree, answer prompts through a scripted
 * prompter and read the file back after each step.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "diary/balance_sums.h"
#include "diary/day_entries.h"
#include "diary/takeover_rules.h"
#include "diary/year_balance.h"
#include "diary_fixtures.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::readBytes;
using testing::UserTree;
using testing::writeBytes;

// Reads a T from a byte offset by copying, since offsets in the record need not be aligned for T;
// host byte order applies.
template <typename T>
T at(const std::string& b, std::size_t offset) {
  T v;
  std::memcpy(&v, b.data() + offset, sizeof v);
  return v;
}
// Text fields are length-prefixed: the byte at the offset holds the length, and the characters
// follow it.
std::string textAt(const std::string& b, std::size_t at) { return b.substr(at + 1, static_cast<unsigned char>(b[at])); }

TEST(YearBalance, EveryFieldOfACellLiesInItsArray) {
  YearBalanceRecord r = EmptyYearBalance();
  // Cells run 31 per month: (7 - 1) * 31 + (3 - 1) = 188.
  const int c = *DayCell(7, 3);  // 3 July
  ASSERT_EQ(c, 188);
  DayEntry& d = r.Days[c];
  d.Comment = "Runde um den See";
  d.Duration = "02:15:00";
  d.ProfileFile = "T240703.alp";
  d.AvgPulse = 0x1234;
  d.Distance = 42.5f;
  d.Climb = -70000;
  d.AvgSpeed = 23.25f;
  d.ZonePulse = 0x4321;
  d.Weight = 71.5f;
  d.Temperature = 18.75f;
  d.RestingPulse = 48;
  d.Mood = 1;
  d.Weather = 2;
  d.OvertrainingMarker = 3;
  d.SupercompensationMarker = 4;
  d.EventMarker = 5;
  d.Reserved = 6;
  d.Energy = 1234567;
  const std::string b = EncodeYearBalance(r);
  // The size follows from 372 cells behind a 21-byte magic, each cell taking 56 + 10 + 21 text
  // bytes, 24 bytes of numbers, seven single bytes and a 4-byte energy, 122 in all: 21 + 372 * 122
  // = 45405.
  ASSERT_EQ(b.size(), 45405u);
  EXPECT_EQ(textAt(b, 0), "DKPY2");
  // Each array starts where the previous one ends: comments from 21 take 372 * 56 = 20832 bytes,
  // so durations start at 20853, profiles at 20853 + 3720 = 24573, and so on.
  EXPECT_EQ(textAt(b, 21 + 56 * c), "Runde um den See");
  EXPECT_EQ(textAt(b, 20853 + 10 * c), "02:15:00");
  EXPECT_EQ(textAt(b, 24573 + 21 * c), "T240703.alp");
  EXPECT_EQ(at<std::uint16_t>(b, 32385 + 2 * c), 0x1234);
  EXPECT_EQ(at<float>(b, 33129 + 4 * c), 42.5f);
  EXPECT_EQ(at<std::int32_t>(b, 34617 + 4 * c), -70000);
  EXPECT_EQ(at<float>(b, 36105 + 4 * c), 23.25f);
  EXPECT_EQ(at<std::uint16_t>(b, 37593 + 2 * c), 0x4321);
  EXPECT_EQ(at<float>(b, 38337 + 4 * c), 71.5f);
  EXPECT_EQ(at<float>(b, 39825 + 4 * c), 18.75f);
  EXPECT_EQ(at<std::uint8_t>(b, 41313 + c), 48);
  EXPECT_EQ(at<std::uint8_t>(b, 41685 + c), 1);
  EXPECT_EQ(at<std::uint8_t>(b, 42057 + c), 2);
  EXPECT_EQ(at<std::uint8_t>(b, 42429 + c), 3);
  EXPECT_EQ(at<std::uint8_t>(b, 42801 + c), 4);
  EXPECT_EQ(at<std::uint8_t>(b, 43173 + c), 5);
  EXPECT_EQ(at<std::uint8_t>(b, 43545 + c), 6);
  EXPECT_EQ(at<std::int32_t>(b, 43917 + 4 * c), 1234567);
  // Neighbouring cells are untouched empties.
  EXPECT_EQ(at<float>(b, 39825 + 4 * (c + 1)), -40.0f);
  EXPECT_EQ(at<std::uint8_t>(b, 41685 + c - 1), 10);
  // Decoding gives back the same record and re-encoding gives the same bytes, so no field is lost
  // or moved.
  EXPECT_EQ(DecodeYearBalance(b), r);
  EXPECT_EQ(EncodeYearBalance(*DecodeYearBalance(b)), b);
}

TEST(YearBalance, ANewFileHasEveryCellEmpty) {
  const YearBalanceRecord r = *DecodeYearBalance(EncodeYearBalance(EmptyYearBalance()));
  for (const DayEntry& d : r.Days) {  // the days a month lacks too
    EXPECT_EQ(d.Temperature, -40.0f);
    EXPECT_EQ(d.Mood, 10);
    EXPECT_EQ(d.Weather, 10);
    // An empty cell is marked by temperature -40 and mood and weather 10, not by zeros, while
    // Energy stays 0.
    EXPECT_FALSE(d.HasEntry());
    EXPECT_EQ(d.Energy, 0);
  }
  // DayCell gives no cell for month 0, month 13 or day 32; the last valid cell, 31 December, is 11
  // * 31 + 30 = 371.
  EXPECT_FALSE(DayCell(0, 1));
  EXPECT_FALSE(DayCell(13, 1));
  EXPECT_FALSE(DayCell(1, 32));
  EXPECT_EQ(DayCell(12, 31), 371);
}

TEST(YearBalance, ShortInputIsRefusedAndLongInputReadFromItsStart) {
  const std::string b = EncodeYearBalance(EmptyYearBalance());
  // One byte short of 45405 is refused; anything behind the record is ignored.
  EXPECT_FALSE(DecodeYearBalance(b.substr(0, 45404)));
  EXPECT_TRUE(DecodeYearBalance(b + "extra"));
  std::string wrongMagic = b;
  wrongMagic[1] = 'X';
  // Decoding does not reject a differing magic; it is carried into the record as read.
  EXPECT_EQ(DecodeYearBalance(wrongMagic)->Magic, "XKPY2");
  std::string longLength = b;
  // A length byte above the comment field's room of 55 characters is cut to 55, so reading stays
  // inside the cell.
  longLength[21] = static_cast<char>(250);  // comment of the first cell
  EXPECT_EQ(DecodeYearBalance(longLength)->Days[0].Comment.size(), 55u);
}

class DayEntryTest : public ::testing::Test {
 protected:
  // Builds input for 3 July 2024 from the given profile, duration, climb, distance and energy;
  // everything else is fixed.
  TourDayInput tour(const std::string& profile, const std::string& duration, int climb, double km, int energy) {
    TourDayInput t;
    t.date = "03.07.2024";
    t.comment = "Tour " + profile;
    t.energy = energy;
    t.temperature = 21.5;
    t.zonePulse = 140;
    t.climb = climb;
    t.avgSpeed = 22;
    t.distance = km;
    t.profileFile = profile;
    t.avgPulse = "140";
    t.duration = duration;
    return t;
  }
  fs::path file() const { return YearBalancePath(tree.folders, TourKind::Bike, 2024); }
  // Reads the file back and returns the 3 July cell, failing the test if the read is not Ok.
  DayEntry day() const {
    YearBalanceFile f;
    EXPECT_EQ(ReadYearBalance(file(), f), YearReadStatus::Ok);
    return f.record.Days[*DayCell(7, 3)];
  }

  UserTree tree;
  ScriptedPrompter prompter;
};

TEST_F(DayEntryTest, TheSameTourAgainAsksBeforeItOverwrites) {
  ASSERT_TRUE(EnterTour(tree.folders, tour("a.alp", "01:30:00", 300, 40, 800), prompter).ok());
  EXPECT_TRUE(prompter.messages.empty());
  EXPECT_EQ(day().Duration, "01:30:00");
  // A bike tour of 2024 goes to B2024.dat.
  EXPECT_EQ(file().filename(), "B2024.dat");

  // Same profile on the same day: the answer No to the overwrite question must leave the file byte
  // for byte as before.
  prompter.answers = {BtnNo};
  const std::string before = readBytes(file());
  EXPECT_EQ(EnterTour(tree.folders, tour("a.alp", "00:45:00", 100, 10, 100), prompter).status, EnterStatus::Declined);
  EXPECT_EQ(prompter.lastText(), kAlreadyEnteredQuestion);
  EXPECT_EQ(readBytes(file()), before);

  prompter.answers = {BtnYes};
  // With Yes, the new tour replaces the old values instead of adding to them.
  ASSERT_TRUE(EnterTour(tree.folders, tour("a.alp", "00:45:00", 100, 10, 100), prompter).ok());
  const DayEntry d = day();
  EXPECT_EQ(d.Duration, "00:45:00");
  EXPECT_EQ(d.Climb, 100);
  EXPECT_EQ(d.Distance, 10.0f);
  EXPECT_EQ(d.Energy, 100);
}

TEST_F(DayEntryTest, AnotherTourOnTheSameDayAddsWhenAsked) {
  ASSERT_TRUE(EnterTour(tree.folders, tour("a.alp", "01:30:00", 300, 40, 800), prompter).ok());
  prompter.answers = {BtnYes};
  TourDayInput second = tour("b.alp", "00:45:00", 120, 12.5, 200);
  second.avgSpeed = 15;
  second.avgPulse = "150";
  // A different profile on a day that has a tour asks whether to add; with Yes, 01:30 + 00:45 =
  // 02:15, 300 + 120 = 420 hm, 40 + 12.5 = 52.5 km and 800 + 200 = 1000.
  ASSERT_TRUE(EnterTour(tree.folders, second, prompter).ok());
  EXPECT_EQ(prompter.lastText(), kAddValuesQuestion);
  const DayEntry d = day();
  EXPECT_EQ(d.Duration, "02:15:00");
  EXPECT_EQ(d.Climb, 420);
  EXPECT_EQ(d.Distance, 52.5f);
  EXPECT_EQ(d.Energy, 1000);
  EXPECT_EQ(d.AvgSpeed, 15.0f);  // averages are replaced
  EXPECT_EQ(d.AvgPulse, 150);
  EXPECT_EQ(d.ProfileFile, "b.alp");

  prompter.answers = {BtnNo};
  // With No, the day keeps its second tour.
  EXPECT_EQ(EnterTour(tree.folders, tour("c.alp", "01:00:00", 1, 1, 1), prompter).status, EnterStatus::Declined);
  EXPECT_EQ(day().ProfileFile, "b.alp");
}

TEST_F(DayEntryTest, ADetailsOnlyDayTakesATourWithoutAQuestionAndKeepsItsValues) {
  ASSERT_TRUE(ChangeYearBalance(file(), [](YearBalanceRecord& r) {
                DayEntry& d = r.Days[*DayCell(7, 3)];
                DayValues v = DayValuesOf(d, DayDialogMode::Details, 0);
                v.weight = 72.5;
                v.restingPulse = 47.5;
                v.mood = 1;
                v.weather = 4;
                v.overtraining = true;
                v.eventMarker = 2;
                v.duration = "00:10:00";
                // Details mode writes only the body values; the tour fields, such as duration, are
                // left out.
                StoreDayValues(d, DayDialogMode::Details, v, 0, "");
                return true;
              }).ok);
  DayEntry d = day();
  // A details-only day is marked by zone pulse 65535, comment "Mood" and profile "Dummy".
  EXPECT_EQ(d.ZonePulse, 65535);
  EXPECT_EQ(d.Comment, "Mood");
  EXPECT_EQ(d.ProfileFile, "Dummy");
  EXPECT_EQ(d.Duration, "");  // the tour fields are not offered in this mode
  EXPECT_EQ(d.RestingPulse, 48);  // rounded half to even

  // A details-only day counts as free for a tour: no question is asked, the tour fields fill in
  // and the details stay.
  ASSERT_TRUE(EnterTour(tree.folders, tour("a.alp", "01:30:00", 300, 40, 800), prompter).ok());
  EXPECT_TRUE(prompter.messages.empty());
  d = day();
  EXPECT_EQ(d.ProfileFile, "a.alp");
  EXPECT_EQ(d.ZonePulse, 140);
  EXPECT_EQ(d.Weight, 72.5f);
  EXPECT_EQ(d.RestingPulse, 48);
  EXPECT_EQ(d.Mood, 1);
  EXPECT_EQ(d.Weather, 4);
  // The overtraining flag true is stored as 1.
  EXPECT_EQ(d.OvertrainingMarker, 1);
  EXPECT_EQ(d.EventMarker, 2);
}

TEST_F(DayEntryTest, AnOldDurationThatCannotBeReadAsksNothingAndAddsNothing) {
  ASSERT_TRUE(ChangeYearBalance(file(), [](YearBalanceRecord& r) {
                DayEntry& d = r.Days[*DayCell(7, 3)];
                d.Duration = "kaputt";
                d.ProfileFile = "x.alp";
                d.Climb = 999;
                return true;
              }).ok);
  // The old duration "kaputt" cannot be read, so there is nothing to sum and no question: the tour
  // replaces the day, with climb 300, not 999 + 300.
  TourDayInput t = tour("a.alp", "1:30:00", 300, 40, 800);
  ASSERT_TRUE(EnterTour(tree.folders, t, prompter).ok());
  EXPECT_TRUE(prompter.messages.empty());
  EXPECT_EQ(day().Duration, "1:30:00");
  EXPECT_EQ(day().Climb, 300);
}

TEST_F(DayEntryTest, ImpossibleDatesAndDamagedFilesAreRefused) {
  // Day 0 or 32, month 0 or 13, 31 April and the short form with a two-digit year all fail before
  // anything is written, so no year file appears.
  for (const char* date : {"00.07.2024", "32.07.2024", "03.13.2024", "03.00.2024", "31.04.2024", "3.7.24"}) {
    TourDayInput t = tour("a.alp", "01:00:00", 1, 1, 1);
    t.date = date;
    const EnterResult r = EnterTour(tree.folders, t, prompter);
    EXPECT_EQ(r.status, EnterStatus::Failed) << date;
    EXPECT_FALSE(fs::exists(tree.folders.statistics / "B2024.dat")) << date;
  }
  // A file cut to 45000 bytes cannot be decoded; entering refuses with a message naming the damage
  // and leaves the file's bytes alone.
  const std::string cut = EncodeYearBalance(EmptyYearBalance()).substr(0, 45000);
  writeBytes(file(), cut);
  const EnterResult r = EnterTour(tree.folders, tour("a.alp", "01:00:00", 1, 1, 1), prompter);
  EXPECT_EQ(r.status, EnterStatus::Failed);
  EXPECT_NE(r.message.find("beschädigt"), std::string::npos);
  EXPECT_EQ(readBytes(file()), cut);
}

TEST_F(DayEntryTest, AFailedWriteKeepsTheYear) {
  ASSERT_TRUE(EnterTour(tree.folders, tour("a.alp", "01:30:00", 300, 40, 800), prompter).ok());
  const std::string before = readBytes(file());
  {
    // With FileSizeLimit(1000) in scope, writing the 45405-byte year fails; the old file must stay
    // whole.
    FileSizeLimit limit(1000);
    TourDayInput t = tour("b.alp", "01:00:00", 1, 1, 1);
    t.date = "04.07.2024";
    EXPECT_EQ(EnterTour(tree.folders, t, prompter).status, EnterStatus::Failed);
  }
  EXPECT_EQ(readBytes(file()), before);
}

TEST_F(DayEntryTest, ExtraBytesBehindTheRecordStay) {
  // Bytes behind the record are kept, so the file grows to 45405 + 4 = 45409.
  writeBytes(file(), EncodeYearBalance(EmptyYearBalance()) + "tail");
  ASSERT_TRUE(EnterTour(tree.folders, tour("a.alp", "01:30:00", 300, 40, 800), prompter).ok());
  const std::string after = readBytes(file());
  EXPECT_EQ(after.size(), 45409u);
  EXPECT_EQ(after.substr(45405), "tail");
}

TEST(DayEntries, DeletingEmptiesTheCellButKeepsTheEnergy) {
  DayEntry d;
  d.Comment = "x";
  d.ProfileFile = "a.alp";
  d.Temperature = 12;
  d.Mood = 2;
  d.Weather = 3;
  d.Weight = 70;
  d.Energy = 555;
  // Clearing resets every field to DayEntry's default except Energy.
  ClearDayEntry(d);
  DayEntry expected;
  expected.Energy = 555;
  EXPECT_EQ(d, expected);
}

TEST(DayEntries, ZonePicksFallInThePlannersClasses) {
  // ZonePulsePick turns a zone from 1 to 5 into a pulse that DayClass puts back in that same class
  // under these six limits; "none" only fills the km-threshold argument.
  const std::array<std::int16_t, 6> zones{133, 155, 156, 175, 176, 186};
  const std::array<int, 4> none{0, 2, 4, 6};
  for (int zone = 1; zone <= 5; ++zone) {
    DayEntry d;
    d.Comment = "Lauf";
    // On a day with a comment, setting a zone makes a hand-made entry: profile "Dummy", duration
    // 00:00:00, and "Manueller Eintrag" in place of the old comment.
    ASSERT_EQ(SetZonePulse(d, ZonePulsePick(zone, zones)), ZoneOutcome::Set);
    EXPECT_EQ(d.ProfileFile, "Dummy");
    EXPECT_EQ(d.Duration, "00:00:00");
    EXPECT_EQ(d.Comment, "Manueller Eintrag");
    EXPECT_EQ(DayClass(d, PlannerMode::Pulse, zones, none), zone) << zone;
  }
  DayEntry noComment;
  // A day without a comment, or a details-only day, needs the dialog instead, and the details day
  // keeps 65535.
  EXPECT_EQ(SetZonePulse(noComment, 100), ZoneOutcome::NeedsDialog);
  DayEntry detailsOnly;
  detailsOnly.Comment = "Mood";
  detailsOnly.ZonePulse = 65535;
  EXPECT_EQ(SetZonePulse(detailsOnly, 100), ZoneOutcome::NeedsDialog);
  EXPECT_EQ(detailsOnly.ZonePulse, 65535);
}

TEST(DayEntries, TheDialogStoresByMode) {
  DayValues v;
  v.comment = "Intervalle";
  v.distance = 30;
  v.climb = 200.5;
  v.avgSpeed = 25;
  v.avgPulse = 150.5;
  v.duration = "01:10:00";
  v.weather = 0;
  v.mood = 2;
  v.eventMarker = 1;
  struct Case {
    DayDialogMode mode;
    std::uint16_t zone;
    const char* profile;
  };
  // ZoneClick takes the passed zone 120, AfterTakeover ends with 150 and the passed profile, and
  // Change keeps the 77 it found; the other two modes write "Dummy".
  for (const Case c : {Case{DayDialogMode::ZoneClick, 120, "Dummy"}, Case{DayDialogMode::AfterTakeover, 150, "t.alp"},
                       Case{DayDialogMode::Change, 77, "Dummy"}}) {
    DayEntry d;
    d.ZonePulse = 77;
    d.Energy = 42;
    d.Reserved = 9;
    StoreDayValues(d, c.mode, v, 120, "t.alp");
    EXPECT_EQ(d.ZonePulse, c.zone);
    EXPECT_EQ(d.ProfileFile, c.profile);
    EXPECT_EQ(d.AvgPulse, 150);  // rounded half to even
    // Climb 200.5 becomes 200 by the same rounding half to even.
    EXPECT_EQ(d.Climb, 200);
    EXPECT_EQ(d.Duration, "01:10:00");
    EXPECT_EQ(d.EventMarker, 1);
    // Energy and Reserved are left untouched in every mode.
    EXPECT_EQ(d.Energy, 42);
    EXPECT_EQ(d.Reserved, 9);
  }
  DayEntry tourDay;
  tourDay.ProfileFile = "a.alp";
  // The title says "ändern" when the day has a profile and "eingeben" when it is empty; Details
  // mode says "anlegen".
  EXPECT_EQ(DayDialogTitle(DayDialogMode::ZoneClick, tourDay, "03.07.2024"), "Werte ändern (03.07.2024)");
  EXPECT_EQ(DayDialogTitle(DayDialogMode::ZoneClick, DayEntry{}, "03.07.2024"), "Werte eingeben (03.07.2024)");
  EXPECT_EQ(DayDialogTitle(DayDialogMode::Details, DayEntry{}, "03.07.2024"), "Tagesdetails anlegen (03.07.2024)");
  // Details mode presets the comment to "Mood"; ZoneClick presets the average pulse to the zone
  // pulse passed in.
  EXPECT_EQ(DayValuesOf(tourDay, DayDialogMode::Details, 0).comment, "Mood");
  EXPECT_EQ(DayValuesOf(tourDay, DayDialogMode::ZoneClick, 133).avgPulse, 133);
}

TEST(DayEntries, TheDayMenuFollowsTheKindOfEntry) {
  using Items = std::vector<std::string>;
  const Items zones{"Zone1", "Zone2", "Zone3", "Zone4", "Zone5"};
  auto with = [](Items a, const Items& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  DayEntry empty;
  // The five zone items follow "Tagesdetails" only for an empty day when the second argument is
  // true; "Überblenden" appears only with the third argument true.
  EXPECT_EQ(DayMenuItems(empty, true, true), with({"Tagesdetails"}, zones));
  EXPECT_EQ(DayMenuItems(empty, false, true), Items{"Tagesdetails"});
  DayEntry tour;
  tour.ProfileFile = "a.alp";
  tour.ZonePulse = 140;
  EXPECT_EQ(DayMenuItems(tour, false, true),
            (Items{"Eintrag ändern", "Eintrag löschen", "Eintrag einsehen", "Überblenden"}));
  EXPECT_EQ(DayMenuItems(tour, false, false), (Items{"Eintrag ändern", "Eintrag löschen", "Eintrag einsehen"}));
  DayEntry handMade;
  handMade.ProfileFile = "Dummy";
  handMade.ZonePulse = 120;
  // A hand-made entry offers change and delete but no view.
  EXPECT_EQ(DayMenuItems(handMade, false, true), (Items{"Eintrag ändern", "Eintrag löschen"}));
  DayEntry details;
  details.ProfileFile = "Dummy";
  details.ZonePulse = 65535;
  // A details-only day offers delete and the details dialog, not change.
  EXPECT_EQ(DayMenuItems(details, false, true), (Items{"Eintrag löschen", "Tagesdetails"}));
}

TEST(DayEntries, LastValuesFillWhatTheDayLacks) {
  TPersonalSettings p;
  p.LastDayWeight = 72;
  p.LastRestingHR = 50;
  p.LastDayTemperature = 18;
  p.LastWeather = 1;
  p.LastMood = 3;
  DayValues empty = DayValuesOf(DayEntry{}, DayDialogMode::Change, 0);
  // Values the day lacks take the remembered ones; temperature -40 counts as missing, while a
  // given -5 or mood 0 is kept.
  PrefillLastValues(empty, p);
  EXPECT_EQ(empty.weight, 72);
  EXPECT_EQ(empty.restingPulse, 50);
  EXPECT_EQ(empty.temperature, 18);  // -40 reads as not given
  EXPECT_EQ(empty.weather, 1);
  EXPECT_EQ(empty.mood, 3);
  DayEntry given;
  given.Weight = 80;
  given.Temperature = -5;
  given.Mood = 0;
  DayValues kept = DayValuesOf(given, DayDialogMode::Change, 0);
  PrefillLastValues(kept, p);
  EXPECT_EQ(kept.weight, 80);
  EXPECT_EQ(kept.temperature, -5);
  EXPECT_EQ(kept.mood, 0);
  // Weather 10 stands for no choice, so the remembered weather 1 stays while weight 80 is stored.
  kept.weather = 10;
  RememberLastValues(p, kept);
  EXPECT_EQ(p.LastDayWeight, 80);
  EXPECT_EQ(p.LastWeather, 1);  // no choice keeps the last one
  // 38 can only come from 1800 of 4800 s (37.5 % rounded up), and 00:10:00 is 600 s; a total of 0
  // gives 0 percent rather than a division by zero.
  const auto shares = ZoneDistribution({1800, 600, 1200, 600, 600}, 4800);
  EXPECT_EQ(shares[0].time, "00:10:00");
  EXPECT_EQ(shares[1].percent, 38);
  EXPECT_EQ(ZoneDistribution({1, 1, 1, 1, 1}, 0)[0].percent, 0);
}

TEST(BalanceSums, ThresholdsRiseAndMissingOnesAreSpread) {
  // Each threshold is at least its predecessor plus 2: 10 then 12 (not 10), 50, then 52 (not 40);
  // all zeros become 0, 2, 4, 6.
  EXPECT_EQ(NormaliseThresholds({10, 10, 50, 40}), (std::array<int, 4>{10, 12, 50, 52}));
  EXPECT_EQ(NormaliseThresholds({0, 0, 0, 0}), (std::array<int, 4>{0, 2, 4, 6}));
}

TEST(BalanceSums, ChartsAndHintsCountTheirDays) {
  YearBalanceRecord r = EmptyYearBalance();
  // Puts one entry with energy 100 and zone 140 unless another zone is given.
  auto put = [&](int m, int d, const char* profile, const char* comment, float km, int climb, int pulse, float speed,
                 const char* duration, std::uint16_t zone = 140) {
    DayEntry& e = r.Days[*DayCell(m, d)];
    e.ProfileFile = profile;
    e.Comment = comment;
    e.Distance = km;
    e.Climb = climb;
    e.AvgPulse = static_cast<std::uint16_t>(pulse);
    e.AvgSpeed = speed;
    e.Duration = duration;
    e.ZonePulse = zone;
    e.Energy = 100;
  };
  put(1, 5, "a.alp", "A", 40.5f, 300, 130, 20, "01:30:00");
  put(1, 31, "b.alp", "B", 20.25f, 101, 0, 0, "00:45:00");
  put(2, 1, "Dummy", "Mood", 0, 0, 0, 0, "", 65535);      // details only
  put(2, 30, "c.alp", "C", 10, 50, 150, 25, "kaputt");    // a day February lacks still counts
  // The month range excludes its end, as MonthSums(r, 2, 3) counting February alone shows; the
  // details day is left out: 40.5 + 20.25 + 10 = 70.75 km, pulse mean 140 over 130 and 150 only,
  // two non-zero speeds, 5400 + 2700 = 8100 s.
  const TourSums year = YearChartSums(r, 1, 13);
  EXPECT_EQ(year.entries, 3);
  EXPECT_DOUBLE_EQ(year.distance, 70.75);
  EXPECT_EQ(year.maxClimb, 300);
  EXPECT_EQ(year.MeanPulse(), 140);
  EXPECT_EQ(year.speedCount, 2);
  EXPECT_EQ(year.seconds, 8100);
  EXPECT_EQ(year.MeanClimb(), 150);  // 451 div 3

  const MonthChartSums months = MonthSums(r, 1, 3);
  EXPECT_EQ(months.months[0].entries, 2);
  EXPECT_EQ(months.months[1].entries, 1);
  EXPECT_EQ(months.total.entries, 3);
  EXPECT_EQ(MonthSums(r, 2, 3).total.entries, 1);

  // DayDetailSums also counts the details-only day, making 4.
  EXPECT_EQ(DayDetailSums(r, 1, 13).entries, 4);
  const std::string hint = MonthHintText(MonthHint(r, 1));
  // January's averages: 60.75 / 2 = 30.375 shown as 30,38, and 401 / 2 = 200; tempo and pulse
  // average only the day with a non-zero value; lines are split by "\r".
  EXPECT_EQ(hint,
            "Einträge:\t2\rKilometer:\t60,75 km\rAufstieg:\t401 hm\rø-Dist.:\t30,38 km\rø-Aufst.:\t200 hm"
            "\rø-Tempo:\t20,00 km/h\rø-Puls:\t130 P/Min\rKalorien: \t200 kcal\rDauer:\t02:15:00 h");
  // March has no entries, so its speed mean reads n.a.
  EXPECT_NE(MonthHintText(MonthHint(r, 3)).find("ø-Tempo:\tn.a."), std::string::npos);
}

}  // namespace
}  // namespace alt

namespace alt {
namespace {

TEST(TakeoverRules, DerivedValuesAndTheIsbn) {
  // A zero first duration falls back to the second; otherwise the first is used.
  EXPECT_EQ(TakeoverSeconds("00:00:00", "02:00:00"), 7200);
  EXPECT_EQ(TakeoverSeconds("01:30:00", "02:00:00"), 5400);
  // A missing distance comes from speed and time: 20 km/h * 1.5 h = 30 km, and 21.333 * 1 h rounds
  // to 21.33; 0.1 km counts as missing, 0.2 km is kept and nothing is derived, and a speed of 0.5
  // is too low to derive from.
  EXPECT_EQ(DerivedDistance(0, 20, 5400), 30.0);
  EXPECT_EQ(DerivedDistance(0.1, 21.333, 3600), 21.33);
  EXPECT_FALSE(DerivedDistance(0.2, 20, 5400));
  EXPECT_FALSE(DerivedDistance(0, 0.5, 5400));
  // 30 km in 1.5 h gives 20 km/h, and zero seconds give 0; nothing is derived from 0.5 km or when
  // a speed of 0.2 is already there.
  EXPECT_EQ(DerivedSpeed(30, 0, 5400), 20.0);
  EXPECT_EQ(DerivedSpeed(30, 0.1, 0), 0.0);
  EXPECT_FALSE(DerivedSpeed(0.5, 0, 5400));
  EXPECT_FALSE(DerivedSpeed(30, 0.2, 5400));
  // ISBN-10: groups may be split by hyphens or spaces, even doubled, but unsplit digits or a
  // trailing separator fail; the last character is the check digit, where X is allowed and Y is
  // not.
  const std::pair<const char*, bool> isbns[] = {
      {"3-12-345678-9", false}, {"3-442-10078-X", true}, {"0-306-40615-2", true}, {"3-411-04013-0", true},
      {"3 499 13599 X", true},  {"0-306-40615-3", false}, {"0-306-40615", false}, {"0-306-406152-", false},
      {"0306406152", false},    {"03064-0615--2", true}, {"0-306-40615-Y", false},
  };
  for (const auto& [isbn, valid] : isbns) EXPECT_EQ(IsbnValid(isbn), valid) << isbn;
}

}  // namespace
}  // namespace alt
