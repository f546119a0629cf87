/*
 * Tests TourDbStore, which keeps each tour database as a 72-byte header padded to byte 192,
 * followed by 96-byte records where slot n starts at byte 96·n, so the first record is slot 2,
 * plus a list file naming the databases. Each test starts from an empty UserTree, and one TTotType
 * is handed to every change so the store can keep it equal to the header. Covered are name checks,
 * header totals after append, delete and replace, refused deletes of moved tours, picture removal,
 * repair of a miscounted header and failed writes that leave everything as it was.
 */
#include <gtest/gtest.h>

#include "diary/tour_database.h"
#include "diary/tour_db_messages.h"
#include "diary_fixtures.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::MakeRecord;
using testing::readBytes;
using testing::UserTree;
using testing::writeBytes;

class TourDatabaseTest : public ::testing::Test {
 protected:
  // store is built from tree.folders, which works because tree is declared before store.
  TourDatabaseTest() : store(tree.folders) {}

  // Appends a record with the figures it holds.
  void append(const std::string& db, const TourRecord& r) {
    // FiguresOf(r) makes the header totals match the record; totals is updated by the store's
    // changes.
    ASSERT_TRUE(store.Append(db, r, FiguresOf(r), totals).ok);
  }
  TourDbFile read(const std::string& db) {
    TourDbFile f;
    // EXPECT rather than ASSERT, so a failed read is reported and the test goes on with whatever f
    // holds.
    EXPECT_EQ(store.Read(db, f), TourDbReadStatus::Ok);
    return f;
  }
  std::vector<std::string> names(const std::string& db) {
    std::vector<std::string> n;
    for (const TourRecord& r : read(db).Records()) n.push_back(r.TourName);
    return n;
  }

  UserTree tree;
  TourDbStore store;
  TTotType totals;
};

TEST_F(TourDatabaseTest, NamesAreCheckedInTheirOrder) {
  ASSERT_TRUE(store.Create("Touren").ok);
  // Names under 3 or over 26 characters fail, an existing name fails, and separators, quotes,
  // blanks, < or a non-ASCII letter make a name invalid.
  const std::pair<std::string, std::string> cases[] = {
      {"ab", kDbNameTooShortText},
      {"abc", ""},
      {std::string(26, 'a'), ""},
      {std::string(27, 'a'), kDbNameTooLongText},
      {std::string(31, 'a'), kDbNameTooLongText},
      {"Touren", kDbNameExistsText},
      {"../x", kDbNameInvalidText},
      {"a/b/c", kDbNameInvalidText},
      {"a\"b", kDbNameInvalidText},
      {"Tour en", kDbNameInvalidText},
      {"x<", kDbNameInvalidText},  // invalid characters are named before the length
      {"Tö", kDbNameInvalidText},
  };
  for (const auto& [name, message] : cases) {
    const DbResult r = store.Create(name);
    EXPECT_EQ(r.ok, message.empty()) << name;
    EXPECT_EQ(r.message, message) << name;
  }
  // None of the refused names left a file, neither in the test tree nor above the data folder.
  EXPECT_FALSE(fs::exists(tree.tmp / "x.dat"));
  EXPECT_FALSE(fs::exists(tree.folders.data.parent_path() / "x.dat"));
  // "touren" is another file on this system; existence is judged exactly.
  EXPECT_TRUE(store.Create("touren").ok);
  // The list names the databases in order of creation, each with .dat added.
  EXPECT_EQ(store.Databases().names,
            (std::vector<std::string>{"Touren.dat", "abc.dat", std::string(26, 'a') + ".dat", "touren.dat"}));
}

TEST_F(TourDatabaseTest, ANewFileIsTheHeaderAndTheFirstRecordLiesAt192) {
  std::string created;
  ASSERT_TRUE(store.Create("Touren", &created).ok);
  EXPECT_EQ(created, "Touren.dat");
  // A new file is only the 72-byte header, and its name goes into the list file with a CR LF
  // ending.
  EXPECT_EQ(fs::file_size(tree.db("Touren.dat")), 72u);
  EXPECT_EQ(readBytes(tree.folders.base / "Velmodata.idx"), "Touren.dat\r\n");
  const TourRecord r = MakeRecord("Erste", "a.alp", 10, "01:00:00");
  append("Touren.dat", r);
  const std::string bytes = readBytes(tree.db("Touren.dat"));
  // One record makes 288 bytes: 120 zero bytes pad the header out to 192, and the record's 96
  // bytes follow exactly as EncodeTourRecord gives them.
  ASSERT_EQ(bytes.size(), 288u);
  EXPECT_EQ(bytes.substr(72, 120), std::string(120, '\0'));
  EXPECT_EQ(bytes.substr(192), EncodeTourRecord(r));
  EXPECT_EQ(read("Touren.dat").Header().Count, 1);
}

TEST_F(TourDatabaseTest, SuccessiveTakeoversGiveTheTotals) {
  ASSERT_TRUE(store.Create("Touren").ok);
  TourFigures a = FiguresOf(MakeRecord("A", "a.alp", 0, "99:59:59"));
  a.Distance = 40.125;
  a.AvgSpeed = 20.5;
  a.AvgPulse = 130;
  a.MaxPulse = 170;
  a.Climb = 500;
  a.Descent = 480;
  a.MaxSpeed = 50;
  a.MaxAltitude = 900;
  a.MinAltitude = 300;
  a.MinTemperature = 5;
  a.MaxTemperature = 25;
  TourFigures b = a;
  b.Duration = "23:04:06";
  b.Distance = 60.25;
  b.AvgSpeed = 25;
  b.AvgPulse = 140;
  b.MaxPulse = 165;
  b.Climb = 1200;
  b.MaxSpeed = 65.5;
  b.MaxAltitude = 850;
  b.MinAltitude = 350;
  b.MinTemperature = -2;
  b.MaxTemperature = 31;
  ASSERT_TRUE(store.Append("Touren.dat", MakeRecord("A", "a.alp", 40.125f, "99:59:59"), a, totals).ok);
  ASSERT_TRUE(store.Append("Touren.dat", MakeRecord("B", "b.alp", 60.25f, "23:04:06"), b, totals).ok);
  const TourDbHeader h = read("Touren.dat").Header();
  EXPECT_EQ(h.Count, 2);
  EXPECT_EQ(h.Distance, static_cast<float>(100.375));
  // Durations add up past 99 hours: 99:59:59 plus 23:04:06 gives 123:04:05.
  EXPECT_EQ(h.Duration, "123:04:05");
  // Speed and pulse are kept as sums, not averages: 20.5 + 25 = 45.5 and 130 + 140 = 270.
  EXPECT_EQ(h.SpeedSum, 45.5f);
  EXPECT_EQ(h.PulseSum, 270);
  EXPECT_EQ(h.Climb, 1700);
  EXPECT_EQ(h.Descent, 960);
  // Maxima and minima take the extreme of both tours, such as the lower temperature −2 from B but
  // the lower altitude 300 from A.
  EXPECT_EQ(h.MaxSpeed, 65.5f);
  EXPECT_EQ(h.MaxPulse, 170);
  EXPECT_EQ(h.MaxAltitude, 900);
  EXPECT_EQ(h.MinAltitude, 300);
  EXPECT_EQ(h.MinTemperature, -2.0f);
  EXPECT_EQ(h.MaxTemperature, 31.0f);
  // The totals kept in memory equal those read back from the header.
  EXPECT_EQ(TotalsFromHeader(h), totals);
}

TEST_F(TourDatabaseTest, ATrailingFragmentIsNoRecordAndIsKept) {
  ASSERT_TRUE(store.Create("Touren").ok);
  append("Touren.dat", MakeRecord("A", "a.alp", 1, "01:00:00"));
  const std::string fragment(50, '\x7F');
  writeBytes(tree.db("Touren.dat"), readBytes(tree.db("Touren.dat")) + fragment);
  // The 50 trailing bytes are too few for a record, so they are not counted and the file still
  // counts as consistent.
  EXPECT_EQ(read("Touren.dat").RecordCount(), 1);
  EXPECT_EQ(store.IsConsistent("Touren.dat"), true);

  append("Touren.dat", MakeRecord("B", "b.alp", 2, "01:00:00"));
  std::string bytes = readBytes(tree.db("Touren.dat"));
  // The new record goes in at 288, before the fragment, which stays at the end.
  EXPECT_EQ(bytes.size(), 384u + 50u);
  EXPECT_EQ(bytes.substr(288, 96), EncodeTourRecord(MakeRecord("B", "b.alp", 2, "01:00:00")));
  EXPECT_EQ(bytes.substr(384), fragment);
  EXPECT_EQ(names("Touren.dat"), (std::vector<std::string>{"A", "B"}));

  ASSERT_TRUE(store.Delete("Touren.dat", 2, totals).ok);
  bytes = readBytes(tree.db("Touren.dat"));
  // Deleting slot 2 moves B down to 192, and the fragment follows it.
  EXPECT_EQ(bytes.size(), 288u + 50u);
  EXPECT_EQ(bytes.substr(288), fragment);
  EXPECT_EQ(names("Touren.dat"), (std::vector<std::string>{"B"}));
}

TEST_F(TourDatabaseTest, DeletingTheOnlyRecordLeavesAFreshHeader) {
  ASSERT_TRUE(store.Create("Touren").ok);
  append("Touren.dat", MakeRecord("A", "a.alp", 12.5f, "02:00:00", 300, 120, 18));
  ASSERT_TRUE(store.Delete("Touren.dat", 2, totals).ok);
  // With no record left, the file is exactly a default header and the totals are reset too.
  EXPECT_EQ(readBytes(tree.db("Touren.dat")), EncodeTourDbHeader(TourDbHeader{}));
  EXPECT_EQ(totals, TTotType{});
  const TourDbHeader h = read("Touren.dat").Header();
  EXPECT_EQ(h.Duration, "00:00:00");
  EXPECT_EQ(h.MinAltitude, 9999);
  EXPECT_EQ(h.MinTemperature, 90.0f);
  EXPECT_EQ(h.MaxTemperature, -40.0f);
}

TEST_F(TourDatabaseTest, DeleteRemovesTheChosenRecordAndRecomputesTheHeader) {
  ASSERT_TRUE(store.Create("Touren").ok);
  append("Touren.dat", MakeRecord("A", "a.alp", 10, "01:00:00", 100, 120, 20));
  TourRecord big = MakeRecord("B", "b.alp", 20, "02:30:00", 900, 150, 30);
  big.MinTemperature = -5;
  append("Touren.dat", big);
  append("Touren.dat", MakeRecord("C", "c.alp", 30, "03:00:00", 200, 130, 25));
  const TourDbFile before = read("Touren.dat");
  TourRecord removed;
  // Slot 3 is the second record, B, which comes back through the last argument; nullptr leaves the
  // slot's content unchecked.
  ASSERT_TRUE(store.Delete("Touren.dat", 3, totals, nullptr, &removed).ok);
  EXPECT_EQ(removed.TourName, "B");
  const TourDbFile after = read("Touren.dat");
  EXPECT_EQ(names("Touren.dat"), (std::vector<std::string>{"A", "C"}));
  // The remaining records are their old bytes.
  EXPECT_EQ(after.SlotBytes(2), before.SlotBytes(2));
  // C moves from slot 4 to slot 3 with its bytes unchanged.
  EXPECT_EQ(after.SlotBytes(3), before.SlotBytes(4));
  const TourDbHeader& h = after.Header();
  EXPECT_EQ(h.Count, 2);
  EXPECT_EQ(h.Distance, 40.0f);
  // Sums lose B's share: 4:00:00 is A's 1 hour plus C's 3, written without a leading zero.
  EXPECT_EQ(h.Duration, "4:00:00");
  EXPECT_EQ(h.Climb, 300);
  EXPECT_EQ(h.PulseSum, 250);
  EXPECT_EQ(h.SpeedSum, 45.0f);
  EXPECT_EQ(h.MaxSpeed, 50.0f);       // recomputed from A and C
  EXPECT_EQ(h.MaxPulse, 150);
  EXPECT_EQ(h.MaxAltitude, 700);
  EXPECT_EQ(h.MinTemperature, 10.0f);  // B's -5 is gone
  EXPECT_EQ(h.MinAltitude, 9999);      // stays as it was
}

TEST_F(TourDatabaseTest, DeleteRefusesWhenTheSlotNoLongerHoldsTheChosenTour) {
  ASSERT_TRUE(store.Create("Touren").ok);
  for (const char* n : {"A", "B", "C"}) append("Touren.dat", MakeRecord(n, std::string(n) + ".alp", 1, "01:00:00"));
  const TourRecord chosenC = read("Touren.dat").Record(4);
  ASSERT_TRUE(store.Delete("Touren.dat", 2, totals).ok);  // C moved to slot 3
  const std::string bytes = readBytes(tree.db("Touren.dat"));
  // Slot 4 is past the end now and slot 3 holds C, not B, so both deletes are refused and the file
  // keeps its bytes.
  EXPECT_FALSE(store.Delete("Touren.dat", 4, totals, &chosenC).ok);
  const TourRecord chosenB = read("Touren.dat").Record(2);
  EXPECT_FALSE(store.Delete("Touren.dat", 3, totals, &chosenB).ok);
  EXPECT_EQ(readBytes(tree.db("Touren.dat")), bytes);
  EXPECT_TRUE(store.Delete("Touren.dat", 3, totals, &chosenC).ok);
  EXPECT_EQ(names("Touren.dat"), (std::vector<std::string>{"B"}));
}

TEST_F(TourDatabaseTest, PicturesGoWithTheLastRecordThatNamesThem) {
  ASSERT_TRUE(store.Create("Touren").ok);
  ASSERT_TRUE(store.Create("Alpen").ok);
  append("Touren.dat", MakeRecord("A", "Tour1.alp", 1, "01:00:00"));
  append("Touren.dat", MakeRecord("B", "Tour2.alp", 1, "01:00:00"));
  append("Alpen.dat", MakeRecord("A", "TOUR1.alp", 1, "01:00:00"));
  // Preview pictures bear the profile's stem, map pictures the same with M in front.
  for (const char* p : {"Tour1.jpg", "Tour2.jpg"}) writeBytes(tree.folders.preview / p, "jpg");
  for (const char* p : {"MTour1.jpg", "mtour2.JPG"}) writeBytes(tree.folders.map / p, "jpg");
  writeBytes(tree.folders.data / "Tour2.jpg", "not a picture of ours");

  ASSERT_TRUE(store.Delete("Touren.dat", 2, totals).ok);  // Tour1 is still in Alpen
  EXPECT_TRUE(fs::exists(tree.folders.preview / "Tour1.jpg"));
  EXPECT_TRUE(fs::exists(tree.folders.map / "MTour1.jpg"));
  // Once no record names Tour2.alp, its preview and map pictures are removed; the data folder's
  // Tour2.jpg stays.
  ASSERT_TRUE(store.Delete("Touren.dat", 2, totals).ok);
  EXPECT_FALSE(fs::exists(tree.folders.preview / "Tour2.jpg"));
  EXPECT_FALSE(fs::exists(tree.folders.map / "mtour2.JPG"));  // found without regard to case
  EXPECT_TRUE(fs::exists(tree.folders.data / "Tour2.jpg"));

  std::string next;
  // Dropping deletes the database file, the pictures of its records and its line in the list, and
  // reports the database that is left.
  ASSERT_TRUE(store.Drop("Alpen.dat", &next).ok);
  EXPECT_EQ(next, "Touren.dat");
  EXPECT_FALSE(fs::exists(tree.db("Alpen.dat")));
  EXPECT_FALSE(fs::exists(tree.folders.preview / "Tour1.jpg"));
  EXPECT_FALSE(fs::exists(tree.folders.map / "MTour1.jpg"));
  EXPECT_EQ(readBytes(tree.folders.base / "Velmodata.idx"), "Touren.dat\r\n");
  ASSERT_TRUE(store.Drop("Touren.dat", &next).ok);
  // With none left, next is empty and the list file itself is removed.
  EXPECT_EQ(next, "");
  EXPECT_FALSE(fs::exists(tree.folders.base / "Velmodata.idx"));
}

TEST_F(TourDatabaseTest, ProfileNamesThatAreNoPlainFileNamesDeleteNothing) {
  ASSERT_TRUE(store.Create("Touren").ok);
  writeBytes(tree.tmp / "victim.jpg", "keep");
  writeBytes(tree.folders.data / "victim.jpg", "keep");
  // Profile names with path parts, in either slash form, lead to no picture being deleted, neither
  // on Delete nor on Drop.
  append("Touren.dat", MakeRecord("A", "../../../victim.alp", 1, "01:00:00"));
  append("Touren.dat", MakeRecord("B", "..\\victim.alp", 1, "01:00:00"));
  ASSERT_TRUE(store.Delete("Touren.dat", 2, totals).ok);
  ASSERT_TRUE(store.Drop("Touren.dat").ok);
  EXPECT_TRUE(fs::exists(tree.tmp / "victim.jpg"));
  EXPECT_TRUE(fs::exists(tree.folders.data / "victim.jpg"));
}

TEST_F(TourDatabaseTest, ContainsProfileIgnoresCase) {
  ASSERT_TRUE(store.Create("Touren").ok);
  append("Touren.dat", MakeRecord("A", "T\xC4nzer.alp", 1, "01:00:00"));
  // Case is ignored for the non-ASCII letter too; a different letter in its place does not match,
  // and an unknown database just answers false.
  EXPECT_TRUE(store.ContainsProfile("Touren.dat", "t\xE4NZER.ALP"));
  EXPECT_FALSE(store.ContainsProfile("Touren.dat", "Tanzer.alp"));
  EXPECT_FALSE(store.ContainsProfile("Missing.dat", "T\xC4nzer.alp"));
}

TEST_F(TourDatabaseTest, RepairCountsTheRecordsAndBacksTheFileUp) {
  ASSERT_TRUE(store.Create("Touren").ok);
  append("Touren.dat", MakeRecord("A", "a.alp", 10, "05:30:15", 100, 120, 20));
  append("Touren.dat", MakeRecord("B", "b.alp", 20, "02:01:00", 200, 140, 30));
  // A consistent file gives kDbConsistentText, and no backup folder is made.
  EXPECT_EQ(store.Repair("Touren.dat", totals).message, kDbConsistentText);
  EXPECT_FALSE(fs::exists(tree.folders.data / "Backup"));

  // A header that claims one record too many, and a damaged lowest altitude that stays.
  TourDbFile f = read("Touren.dat");
  // WithHeader gives the file's bytes with only the header swapped.
  TourDbHeader h = f.Header();
  h.Count = 3;
  h.MinAltitude = 123;
  h.Distance = 999;
  const std::string damaged = f.WithHeader(h);
  writeBytes(tree.db("Touren.dat"), damaged);
  EXPECT_EQ(store.IsConsistent("Touren.dat"), false);
  const DbResult r = store.Repair("Touren.dat", totals);
  ASSERT_TRUE(r.ok);
  // The message counts the difference between the claimed and the real number of records: 3 − 2 =
  // 1.
  EXPECT_EQ(r.message, "Es wurde 1 Datensatz repariert.");
  // The damaged bytes are kept under Backup below the data folder.
  EXPECT_EQ(readBytes(tree.folders.data / "Backup" / "Touren.dat"), damaged);
  const TourDbHeader repaired = read("Touren.dat").Header();
  EXPECT_EQ(repaired.Count, 2);
  // Count, distance and duration are rebuilt from the records, 10 + 20 = 30 and 5:30:15 + 2:01:00
  // = 7:31:15, while the lowest altitude keeps its damaged 123.
  EXPECT_EQ(repaired.Distance, 30.0f);
  EXPECT_EQ(repaired.Duration, "7:31:15");
  EXPECT_EQ(repaired.MinAltitude, 123);
  EXPECT_EQ(repaired.Magic, "DKP1");
  EXPECT_EQ(store.IsConsistent("Touren.dat"), true);

  h.Count = 7;
  writeBytes(tree.db("Touren.dat"), f.WithHeader(h));
  // A claim of 7 against 2 records gives 5, in the plural form.
  EXPECT_EQ(store.Repair("Touren.dat", totals).message, "Es wurden 5 Datensätze repariert.");
}

TEST_F(TourDatabaseTest, ReplaceMovesTheHeaderByTheDifferences) {
  struct Case {
    const char* what;
    std::function<void(TourRecord&)> edit;
    std::function<void(const TourDbHeader&)> check;
  };
  // The header moves by the difference between old and new record: distance 30 − 10 + 15 = 35,
  // pulse 260 − 120 + 100 = 240, speed 50 − 20 + 10 = 40, duration 3 h − 1 h + 0.5 h; maxima only
  // ever rise.
  const std::vector<Case> cases = {
      {"distance", [](TourRecord& r) { r.Distance = 15; },
       [](const TourDbHeader& h) { EXPECT_EQ(h.Distance, 35.0f); }},
      {"duration", [](TourRecord& r) { r.Duration = "00:30:00"; },
       [](const TourDbHeader& h) { EXPECT_EQ(h.Duration, "2:30:00"); }},
      {"climb down", [](TourRecord& r) { r.Climb = 50; r.Descent = 60; },
       [](const TourDbHeader& h) { EXPECT_EQ(h.Climb, 350); EXPECT_EQ(h.Descent, 360); }},
      {"pulse", [](TourRecord& r) { r.AvgPulse = 100; },
       [](const TourDbHeader& h) { EXPECT_EQ(h.PulseSum, 240); }},
      {"maxima raised", [](TourRecord& r) { r.MaxSpeed = 99; r.MaxPulse = 201; r.MaxAltitude = 3000; },
       [](const TourDbHeader& h) { EXPECT_EQ(h.MaxSpeed, 99.0f); EXPECT_EQ(h.MaxPulse, 201); EXPECT_EQ(h.MaxAltitude, 3000); }},
      {"maxima never lowered", [](TourRecord& r) { r.MaxSpeed = 1; r.MaxPulse = 1; r.MaxAltitude = 1; },
       [](const TourDbHeader& h) { EXPECT_EQ(h.MaxSpeed, 60.0f); EXPECT_EQ(h.MaxPulse, 160); EXPECT_EQ(h.MaxAltitude, 800); }},
      {"speed", [](TourRecord& r) { r.AvgSpeed = 10; },
       [](const TourDbHeader& h) { EXPECT_EQ(h.SpeedSum, 40.0f); }},
  };
  for (const Case& c : cases) {
    UserTree t;
    TourDbStore s(t.folders);
    ASSERT_TRUE(s.Create("Touren").ok);
    const TourRecord a = MakeRecord("A", "a.alp", 10, "01:00:00", 100, 120, 20);
    const TourRecord b = MakeRecord("B", "b.alp", 20, "02:00:00", 300, 140, 30);
    ASSERT_TRUE(s.Append("Touren.dat", a, FiguresOf(a), totals).ok);
    ASSERT_TRUE(s.Append("Touren.dat", b, FiguresOf(b), totals).ok);
    TourRecord edited = a;
    // Profile file and date of the edited record are not taken over; the slot keeps a.alp and its
    // date.
    edited.ProfileFile = "ignored.alp";
    edited.TourDate = "01.01.2000";
    c.edit(edited);
    ASSERT_TRUE(s.Replace("Touren.dat", 2, edited, totals).ok) << c.what;
    TourDbFile f;
    ASSERT_EQ(s.Read("Touren.dat", f), TourDbReadStatus::Ok);
    SCOPED_TRACE(c.what);
    c.check(f.Header());
    EXPECT_EQ(f.Record(2).ProfileFile, "a.alp");
    EXPECT_EQ(f.Record(2).TourDate, "03.07.2024");
    // totals is shared by all cases and after each one equals that case's header.
    EXPECT_EQ(TotalsFromHeader(f.Header()), totals);
  }
}

TEST_F(TourDatabaseTest, ReplaceInADatabaseOfOneRecordTakesTheNewValues) {
  ASSERT_TRUE(store.Create("Touren").ok);
  append("Touren.dat", MakeRecord("A", "a.alp", 10, "01:00:00", 100, 120, 20));
  TourRecord edited = read("Touren.dat").Record(2);
  edited.Duration = "03:04:05";
  edited.AvgPulse = 99;
  ASSERT_TRUE(store.Replace("Touren.dat", 2, edited, totals).ok);
  // With one record, the header takes the new duration text as it is, leading zero included.
  EXPECT_EQ(read("Touren.dat").Header().Duration, "03:04:05");
  EXPECT_EQ(read("Touren.dat").Header().PulseSum, 99);
  // Slot 3 holds no record, so Replace fails.
  EXPECT_FALSE(store.Replace("Touren.dat", 3, edited, totals).ok);
}

TEST_F(TourDatabaseTest, AFailedWriteKeepsThePreviousFile) {
  ASSERT_TRUE(store.Create("Touren").ok);
  append("Touren.dat", MakeRecord("A", "a.alp", 1, "01:00:00"));
  append("Touren.dat", MakeRecord("B", "b.alp", 1, "01:00:00"));
  const std::string before = readBytes(tree.db("Touren.dat"));
  const TTotType totalsBefore = totals;
  {
    // While limit is in scope, each of the three changes fails, and afterwards the file, the
    // totals and the data folder are as before.
    FileSizeLimit limit(100);
    EXPECT_FALSE(store.Append("Touren.dat", MakeRecord("C", "c.alp", 1, "01:00:00"), TourFigures{}, totals).ok);
    EXPECT_FALSE(store.Delete("Touren.dat", 2, totals).ok);
    TourRecord edited = MakeRecord("X", "a.alp", 5, "01:00:00");
    EXPECT_FALSE(store.Replace("Touren.dat", 2, edited, totals).ok);
  }
  EXPECT_EQ(readBytes(tree.db("Touren.dat")), before);
  EXPECT_EQ(totals, totalsBefore);
  EXPECT_EQ(testing::entriesOf(tree.folders.data),
            (std::vector<std::string>{"Touren.dat", "datapic", "mappic", "stats"}));  // no temporary file left
}

TEST_F(TourDatabaseTest, AHeaderCutShortIsAnErrorAndNothingIsWritten) {
  ASSERT_TRUE(store.Create("Touren").ok);
  const std::string cut = EncodeTourDbHeader(TourDbHeader{}).substr(0, 40);
  writeBytes(tree.db("Touren.dat"), cut);
  // A header cut to 40 bytes reads as TooShort with zero totals; Append answers kDbDamagedText,
  // Repair refuses, and the bytes stay as they were.
  const OpenedDatabase opened = store.Open("Touren.dat", false);
  EXPECT_EQ(opened.status, TourDbReadStatus::TooShort);
  EXPECT_EQ(opened.totals.Count, 0);
  const DbResult r = store.Append("Touren.dat", MakeRecord("A", "a.alp", 1, "01:00:00"), TourFigures{}, totals);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, kDbDamagedText);
  EXPECT_FALSE(store.Repair("Touren.dat", totals).ok);
  EXPECT_EQ(readBytes(tree.db("Touren.dat")), cut);
}

TEST_F(TourDatabaseTest, OpeningValidatesTheCurrentNameOnlyWhenAsked) {
  EXPECT_EQ(store.Open("Touren.dat", true).name, "");  // no list file: nothing is current
  ASSERT_TRUE(store.Create("Touren").ok);
  ASSERT_TRUE(store.Create("Alpen").ok);
  append("Alpen.dat", MakeRecord("A", "a.alp", 1, "01:00:00"));
  // Asked to validate, Open falls back to the first listed database when the name is empty,
  // unknown or has path parts.
  EXPECT_EQ(store.Open("", true).name, "Touren.dat");
  EXPECT_EQ(store.Open("Gone.dat", true).name, "Touren.dat");
  EXPECT_EQ(store.Open("../Alpen.dat", true).name, "Touren.dat");
  // Without validation, the name is kept as given even though no such file exists.
  const OpenedDatabase later = store.Open("Gone.dat", false);
  EXPECT_EQ(later.name, "Gone.dat");
  EXPECT_FALSE(later.exists);
  EXPECT_EQ(later.totals.Count, 0);
  EXPECT_EQ(store.Open("Alpen.dat", true).totals.Count, 1);
}

TEST(DatabaseList, LinesInAnyBreakAndUnsafeNamesSkipped) {
  // Lines may end in CR LF, LF or CR alone; empty lines are dropped, and a name with path parts
  // goes to skipped.
  const DatabaseList l = ParseDatabaseList("Touren.dat\r\n\r\nAlpen.dat\nWinter.dat\r../evil.dat\r\nA\xE4.dat");
  EXPECT_EQ(l.names, (std::vector<std::string>{"Touren.dat", "Alpen.dat", "Winter.dat", "Aä.dat"}));
  EXPECT_EQ(l.skipped, (std::vector<std::string>{"../evil.dat"}));
}

TEST(DatabaseList, ChangesRewriteTheWholeListWithCrLfAndKeepOtherLines) {
  testing::TempFolder tmp;
  const fs::path list = tmp / "Velmodata.idx";
  writeBytes(list, "Touren.dat\nodd/line\rAlpen.dat");
  // Each change writes the whole list again with CR LF endings and keeps lines it does not use,
  // such as odd/line.
  ASSERT_TRUE(AddDatabaseName(list, "Neu.dat"));
  EXPECT_EQ(readBytes(list), "Touren.dat\r\nodd/line\r\nAlpen.dat\r\nNeu.dat\r\n");
  // Adding a name that is already listed changes nothing.
  ASSERT_TRUE(AddDatabaseName(list, "Neu.dat"));
  EXPECT_EQ(readBytes(list), "Touren.dat\r\nodd/line\r\nAlpen.dat\r\nNeu.dat\r\n");
  ASSERT_TRUE(RemoveDatabaseName(list, "Touren.dat"));
  EXPECT_EQ(readBytes(list), "odd/line\r\nAlpen.dat\r\nNeu.dat\r\n");
  // A list that cannot be read is never replaced.
  fs::remove(list);
  fs::create_directory(list);
  EXPECT_FALSE(AddDatabaseName(list, "Neu.dat"));
  EXPECT_TRUE(fs::is_directory(list));
}

}  // namespace
}  // namespace alt
