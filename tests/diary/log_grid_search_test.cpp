/*
 * Tests the tour log grid and the searches over tour databases, all built through a TourDbStore in
 * a temporary user tree. The fixture creates two databases, appends records with their figures and
 * reads them back into a LogGrid whose rows keep database order and then file order. Sort returns
 * row indices without moving rows, so CellText, Record, Database and Slot are asked by those
 * indices.
 */
#include <gtest/gtest.h>

#include "diary/log_grid.h"
#include "diary/tour_search.h"
#include "diary_fixtures.h"
#include "model/profile_file.h"
#include "model/profile_fixture.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::MakeRecord;
using testing::UserTree;
using testing::writeBytes;

class LogGridTest : public ::testing::Test {
 protected:
  // store is built from tree.folders, which works because tree is declared before store; both
  // databases exist before any test body starts.
  LogGridTest() : store(tree.folders) {
    EXPECT_TRUE(store.Create("Touren").ok);
    EXPECT_TRUE(store.Create("Alpen").ok);
  }
  // FiguresOf(r) keeps the header totals in step with the record; a failed ASSERT here leaves only
  // this helper, not the test.
  void add(const std::string& db, TourRecord r) { ASSERT_TRUE(store.Append(db, r, FiguresOf(r), totals).ok); }
  // Reads each database afresh and adds it in the given order, so rows follow that order and then
  // the file's record order; a grid built earlier misses later changes.
  LogGrid rows(const std::vector<std::string>& dbs) {
    LogGrid grid;
    for (const std::string& db : dbs) {
      TourDbFile f;
      EXPECT_EQ(store.Read(db, f), TourDbReadStatus::Ok);
      grid.AddDatabase(db, std::move(f));
    }
    return grid;
  }
  std::vector<std::string> column(const LogGrid& g, const std::vector<int>& order, int c) {
    std::vector<std::string> out;
    for (int i : order) out.push_back(g.CellText(i, c));
    return out;
  }

  UserTree tree;
  TourDbStore store;
  TTotType totals;
};

// The two-digit year 98 is shown as 1998, and numbers get two decimals with a comma: 12.345 shows
// as 12,35 and 0.125 as 0,13, so a half in the third place goes up.
TEST_F(LogGridTest, CellsShowWidenedDatesAndTwoDecimals) {
  TourRecord r = MakeRecord("Gr\xFCn", "a.alp", 12.345f, "01:02:03", 300, 130, 22.5f);
  r.TourDate = "03.07.98";
  r.MaxSpeed = 0.125f;
  add("Touren.dat", r);
  const LogGrid g = rows({"Touren.dat"});
  ASSERT_EQ(g.RowCount(), 1);
  std::vector<std::string> all;
  for (int c = 0; c < kLogColumns; ++c) all.push_back(g.CellText(0, c));
  EXPECT_EQ(all, (std::vector<std::string>{"Grün", "a.alp", "Touren.dat", "03.07.1998", "01:02:03", "2", "3", "12,35",
                                           "800", "300", "300", "22,50", "0,13", "130", "150", "1"}));
}

TEST_F(LogGridTest, EachColumnSortsByItsKindAndEqualKeysKeepFileOrder) {
  auto rec = [](const char* name, const char* date, const char* dur, float km, int climb) {
    TourRecord r = MakeRecord(name, std::string(name) + ".alp", km, dur, climb);
    r.TourDate = date;
    return r;
  };
  add("Touren.dat", rec("beta", "01.02.2024", "10:00:00", 9.5f, 100));
  add("Touren.dat", rec("Alpha", "31.12.2023", "9:59:59", 10, 100));
  add("Touren.dat", rec("gamma", "15.01.99", "99:00:00", 100, 50));
  add("Alpen.dat", rec("alpha", "01.02.2024", "00:30:00", 2.25f, 100));
  const LogGrid g = rows({"Touren.dat", "Alpen.dat"});
  // Names compare without regard to case, so Alpha and alpha tie and keep their row order,
  // Touren.dat first, in both directions.
  EXPECT_EQ(column(g, g.Sort(kColTourName, false), kColTourName),
            (std::vector<std::string>{"Alpha", "alpha", "beta", "gamma"}));
  EXPECT_EQ(column(g, g.Sort(kColTourName, true), kColTourName),
            (std::vector<std::string>{"gamma", "beta", "Alpha", "alpha"}));
  // Dates sort as dates: 15.01.99 counts as 1999, and 31.12.2023 comes before 01.02.2024 although
  // its text would not.
  EXPECT_EQ(column(g, g.Sort(kColDate, false), kColDate),
            (std::vector<std::string>{"15.01.1999", "31.12.2023", "01.02.2024", "01.02.2024"}));
  EXPECT_EQ(column(g, g.Sort(kColDate, false), kColTourName)[2], "beta");  // file order among equals
  // Durations and distances sort by value, so 9:59:59 comes before 10:00:00 and 100 before 10
  // before 9.5.
  EXPECT_EQ(column(g, g.Sort(kColDuration, false), kColDuration),
            (std::vector<std::string>{"00:30:00", "9:59:59", "10:00:00", "99:00:00"}));
  EXPECT_EQ(column(g, g.Sort(kColDistance, true), kColDistance),
            (std::vector<std::string>{"100,00", "10,00", "9,50", "2,25"}));
  // Sorted by climb but read by name: gamma with 50 first, then the three tours with 100 in row
  // order.
  EXPECT_EQ(column(g, g.Sort(kColClimb, false), kColTourName),
            (std::vector<std::string>{"gamma", "beta", "Alpha", "alpha"}));
  EXPECT_EQ(column(g, g.Sort(kColDatabase, false), kColDatabase),
            (std::vector<std::string>{"Alpen.dat", "Touren.dat", "Touren.dat", "Touren.dat"}));
  // The number column counts records within each database, so Touren's three give 3, 2, 1 and
  // Alpen's single record another 1.
  EXPECT_EQ(column(g, g.Sort(kColNumber, true), kColNumber), (std::vector<std::string>{"3", "2", "1", "1"}));
  EXPECT_EQ(InitialLogColumn({1, 0, 0}), kColDate);
  EXPECT_EQ(InitialLogColumn({0, 1, 0}), kColTourName);
  EXPECT_EQ(InitialLogColumn({0, 0, 1}), kColNumber);
}

TEST_F(LogGridTest, NamesThatShareTheirFirstLettersAreOrderedByTheRest) {
  for (const char* n : {"Bergtour Sued", "bergtour nord", "Bergtour", "Bergtour Mitte"}) {
    add("Touren.dat", MakeRecord(n, "x.alp", 1, "01:00:00"));
  }
  const LogGrid g = rows({"Touren.dat"});
  // After the shared start Bergtour the rest decides, case ignored: the bare name first, then
  // Mitte, nord and Sued.
  EXPECT_EQ(column(g, g.Sort(kColTourName, false), kColTourName),
            (std::vector<std::string>{"Bergtour", "Bergtour Mitte", "bergtour nord", "Bergtour Sued"}));
}

TEST_F(LogGridTest, DeletingFromASortedGridRemovesTheChosenTours) {
  for (const char* n : {"D", "B", "A", "C", "E"}) add("Touren.dat", MakeRecord(n, std::string(n) + ".alp", 1, "01:00:00"));
  LogGrid g = rows({"Touren.dat"});
  // The person picks the first two rows of the grid sorted by name: A, then (in the rebuilt grid) B.
  for (const char* expected : {"A", "B"}) {
    // Sort only returns indices, so record, database and slot are read through the chosen index;
    // passing the record makes Delete refuse a slot holding another tour, and since later records
    // shift down, the grid is rebuilt before the next pick.
    const int chosen = g.Sort(kColTourName, false)[0];
    const TourRecord record = g.Record(chosen);
    ASSERT_EQ(record.TourName, expected);
    ASSERT_TRUE(store.Delete(g.Database(chosen), g.Slot(chosen), totals, &record).ok);
    g = rows({"Touren.dat"});
  }
  EXPECT_EQ(column(g, {0, 1, 2}, kColTourName), (std::vector<std::string>{"D", "C", "E"}));
  // A grid that was not rebuilt no longer matches the file: nothing is deleted.
  const LogGrid stale = rows({"Touren.dat"});
  // This removes D; the stale grid's row 2 still names E at slot 4, but the file now holds only C
  // and E in slots 2 and 3.
  ASSERT_TRUE(store.Delete("Touren.dat", 2, totals).ok);
  const TourRecord staleRecord = stale.Record(2);
  EXPECT_FALSE(store.Delete("Touren.dat", stale.Slot(2), totals, &staleRecord).ok);
  EXPECT_EQ(rows({"Touren.dat"}).RowCount(), 2);
}

TEST_F(LogGridTest, ExtendedSearchWithinBounds) {
  add("Touren.dat", MakeRecord("A", "a.alp", 10, "01:00:00", 100, 120, 20));
  add("Touren.dat", MakeRecord("B", "b.alp", 50, "05:59:59", 900, 150, 30));
  TourRecord c = MakeRecord("C", "c.alp", 120, "12:00:00", 2000, 160, 25);
  c.Difficulty = 6;
  add("Touren.dat", c);
  TourDbFile f;
  ASSERT_EQ(store.Read("Touren.dat", f), TourDbReadStatus::Ok);
  auto search = [&](const ExtendedBounds& b) {
    std::vector<std::string> names;
    std::vector<SearchHit> hits;
    ExtendedSearch(f, "Touren.dat", *LimitsOf(b), hits);
    for (const SearchHit& h : hits) names.push_back(h.profileFile);
    return names;
  };
  EXPECT_EQ(search(ExtendedBounds{}), (std::vector<std::string>{"a.alp", "b.alp", "c.alp"}));
  ExtendedBounds b;
  // Each field has its lower bound at index 2·k and its upper bound at 2·k+1; both ends count as
  // inside, so 10 and 50 are kept and 120 is not.
  b.bounds[2 * kSearchDistance] = "10";
  b.bounds[2 * kSearchDistance + 1] = "50";
  EXPECT_EQ(search(b), (std::vector<std::string>{"a.alp", "b.alp"}));
  b = {};
  b.bounds[2 * kSearchDuration] = "5";
  b.bounds[2 * kSearchDuration + 1] = "5";  // the hours part: 05:59:59 is 5
  EXPECT_EQ(search(b), (std::vector<std::string>{"b.alp"}));
  b.bounds[2 * kSearchDuration + 1] = "0";  // no upper limit
  EXPECT_EQ(search(b), (std::vector<std::string>{"b.alp", "c.alp"}));
  b = {};
  b.difficultyFrom = 6;
  EXPECT_EQ(search(b), (std::vector<std::string>{"c.alp"}));
  b = {};
  // An unreadable bound makes LimitsOf return nothing instead of limits, so it must be checked
  // before searching.
  b.bounds[2 * kSearchAvgPulse + 1] = "abc";
  EXPECT_FALSE(LimitsOf(b));
  std::vector<SearchHit> hits;
  ExtendedSearch(f, "Touren.dat", *LimitsOf(ExtendedBounds{}), hits);
  // A hit line joins profile, date, distance with two decimals and km, database and the record's
  // number within its file.
  EXPECT_EQ(hits[1].line, "b.alp / 03.07.2024 / 50,00 km / Touren.dat / 2");
  EXPECT_EQ(hits[1].number, 2);

  ExtendedBounds stored;
  stored.bounds[0] = "5";
  stored.bounds[15] = "60";
  stored.categoryTo = 4;
  // BoundsText and BoundsFromText round-trip the bounds and the category limit; this text has 20
  // fields.
  const ExtendedBounds back = BoundsFromText(BoundsText(stored));
  EXPECT_EQ(back.bounds, stored.bounds);
  EXPECT_EQ(back.categoryTo, 4);
  EXPECT_EQ(back.difficultyFrom, -1);
  const std::string text = BoundsText(stored);
  EXPECT_EQ(std::count(text.begin(), text.end(), ','), 19);
}

TEST_F(LogGridTest, KeywordSearchReadsTheProfilesInListOrderAndStopsWhenCancelled) {
  auto profile = [&](const std::string& file, const std::string& name, const std::string& note) {
    auto p = testing::MakeProfile({{0, 100}, {12.5, 200}});
    p->header.TourDate = "03.07.2024";
    p->header.TourName = name;
    p->header.TotalDistance = 12.5;
    p->Notes = {note};
    writeBytes(tree.folders.profile / file, BuildProfileFile(*p, ProfileChart{}, 5));
  };
  profile("a.alp", "Seerunde", "schöner Abend");
  profile("b.alp", "Bergtour", "Gewitter am SEE");
  profile("C.alp", "Stadt", "nichts");
  add("Touren.dat", MakeRecord("A", "a.alp", 1, "01:00:00"));
  add("Touren.dat", MakeRecord("X", "missing.alp", 1, "01:00:00"));
  add("Alpen.dat", MakeRecord("B", "b.alp", 1, "01:00:00"));
  add("Alpen.dat", MakeRecord("C", "c.alp", 1, "01:00:00"));  // found without regard to case
  const std::vector<std::string> dbs = store.Databases().names;
  // The keyword matches without regard to case in a.alp's name and b.alp's note; hits come in list
  // order, Touren.dat first, and missing.alp, having no profile file, gives no hit without
  // stopping the search.
  std::vector<SearchHit> hits = KeywordSearch(store, dbs, "see");
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].line, "a.alp / 03.07.2024 / 12,50 km / Touren.dat / 1");
  EXPECT_EQ(hits[1].database, "Alpen.dat");
  EXPECT_EQ(KeywordSearch(store, dbs, "STADT").size(), 1u);
  EXPECT_EQ(KeywordSearch(store, {"Alpen.dat"}, "see").size(), 1u);
  // The callback gets a text and answers whether to go on; returning false stops the search.
  hits = KeywordSearch(store, dbs, "e", [](const std::string&) { return false; });
  EXPECT_EQ(hits.size(), 2u);  // the four records before the first check were searched

  writeBytes(tree.folders.map / "Mb.jpg", "jpg");
  // A hit is a record whose map picture, M plus the profile's stem plus .jpg, exists in the map
  // folder.
  const std::vector<SearchHit> maps = MapLinkSearch(store, dbs);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(maps[0].profileFile, "b.alp");

  std::vector<std::string> history{"a", "b"};
  // An entry already present moves to the front rather than being added twice; new ones go in
  // front and the list is kept to 20.
  RememberKeyword(history, "b");
  EXPECT_EQ(history, (std::vector<std::string>{"b", "a"}));
  for (int i = 0; i < 30; ++i) RememberKeyword(history, std::to_string(i));
  EXPECT_EQ(history.size(), 20u);
  EXPECT_EQ(history.front(), "29");
}

}  // namespace
}  // namespace alt
