// The command-line tool's database and diary commands, end to end on a user's folder tree.
#include <gtest/gtest.h>

#include "diary/tour_db_file.h"
#include "diary/year_balance_file.h"
#include "model/profile_file.h"
#include "model/profile_fixture.h"
#include "model/user_store_fixtures.h"
#include "shell/cli_run_support.h"
#include "shell/settings_test_support.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::MemoryStore;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Each test gets a fresh temporary folder and an in-memory settings store. AdDir and AdDirP point
// at tmp/base and DKPData at tmp/alp, so every command resolves its folders below tmp, with
// databases in base/datas.
class CliDbTest : public ::testing::Test {
 protected:
  CliDbTest() {
    fs::create_directories(base());
    fs::create_directories(alp());
    store.writeText("", "AdDir", base().string());
    store.writeText("", "AdDirP", base().string());
    store.writeText("", "DKPData", alp().string());
  }
  fs::path base() const { return tmp / "base"; }
  fs::path alp() const { return tmp / "alp"; }
  fs::path data() const { return base() / "datas"; }

  // Every run shares the same store, so settings written by one command, such as the current
  // database, are seen by the next.
  CliRun run(std::vector<std::string> args) { return testing::RunCliCaptured(args, store); }

  // A small tour saved as a profile file outside the profile folder.
  fs::path tour(const std::string& name, const std::string& date, const std::string& tourName, double km,
                const std::string& riding = "01:20:00") {
    // Three points from 0 to km, with the middle one at km/2. Only date, name, distance and riding
    // time vary between tours; the other header figures are fixed.
    auto p = testing::MakeProfile({{0, 400, "10:00:00", 120, 20}, {km / 2, 700, "10:45:00", 140, 25},
                                   {km, 420, "11:30:00", 130, 22}});
    THRMGenType& h = p->header;
    h.TourDate = date;
    h.StartTime = "10:00:00";
    h.TotalTime = "01:30:00";
    h.RidingTime = riding;
    h.TourName = tourName;
    h.TotalDistance = km;
    h.Climb = 300;
    h.Descent = 280;
    h.MaxAltitude = 700;
    h.MinAltitude = 400;
    h.MaxSpeed = 25;
    h.AvgSpeed = 21;
    h.NetAvgSpeed = 23.5;
    h.AvgPulse = 130;
    h.MaxPulse = 140;
    h.Difficulty = 2;
    h.Category = 3;
    h.Energy = 800;
    h.MinTemperature = 12;
    h.MaxTemperature = 19;
    h.AvgTemperature = 15;
    // The file is written under tmp/in, outside the profile folder, so adding it has to copy it
    // into alp.
    const fs::path file = tmp / "in" / name;
    writeBytes(file, BuildProfileFile(*p, ProfileChart{}, 5));
    return file;
  }

  TempFolder tmp;
  MemoryStore store;
};

TEST_F(CliDbTest, FoldersNameTheUsersTree) {
  const CliRun r = run({"folders"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // Paths come back as JSON fields; before any create, the current database is the empty string.
  EXPECT_NE(r.out.find("\"data\":\"" + data().string() + "\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"databaseListFile\":\"" + (base() / "Velmodata.idx").string() + "\""), std::string::npos);
  EXPECT_NE(r.out.find("\"statistics\":\"" + (data() / "stats").string() + "\""), std::string::npos);
  EXPECT_NE(r.out.find("\"currentDatabase\":\"\""), std::string::npos);
}

TEST_F(CliDbTest, CreateSelectAndDropFollowTheWindowsRules) {
  // Each create makes the new database current, so Alpen replaces Touren.
  EXPECT_EQ(run({"db", "create", "Touren"}).rc, 0);
  EXPECT_EQ(run({"db", "create", "Alpen"}).rc, 0);
  EXPECT_NE(run({"folders"}).out.find("\"currentDatabase\":\"Alpen.dat\""), std::string::npos);
  // A name with path characters is refused with exit code 1 and the German message, and so is the
  // two-letter name ab.
  const CliRun bad = run({"db", "create", "../x"});
  EXPECT_EQ(bad.rc, 1);
  EXPECT_NE(bad.err.find("Dateiname enthält ungültige Zeichen!"), std::string::npos);
  EXPECT_EQ(run({"db", "create", "ab"}).rc, 1);
  EXPECT_EQ(run({"db", "select", "Touren"}).rc, 0);
  EXPECT_NE(run({"folders"}).out.find("\"currentDatabase\":\"Touren.dat\""), std::string::npos);
  EXPECT_EQ(run({"db", "select", "Nix"}).rc, 1);

  // Without --yes the confirmation is answered No: exit code 1, and the file stays. With --yes the
  // file is deleted, Alpen becomes current and the list file keeps only Alpen.dat with a CRLF
  // ending.
  const CliRun refused = run({"db", "drop", "Touren"});
  EXPECT_EQ(refused.rc, 1);
  EXPECT_NE(refused.err.find("unwideruflich verloren! Antwort: Nein (mit --yes: Ja)"), std::string::npos) << refused.err;
  EXPECT_TRUE(fs::exists(data() / "Touren.dat"));
  EXPECT_EQ(run({"db", "drop", "Touren", "--yes"}).rc, 0);
  EXPECT_FALSE(fs::exists(data() / "Touren.dat"));
  EXPECT_NE(run({"folders"}).out.find("\"currentDatabase\":\"Alpen.dat\""), std::string::npos);
  EXPECT_EQ(readBytes(base() / "Velmodata.idx"), "Alpen.dat\r\n");
}

TEST_F(CliDbTest, AddListDeleteAndTheDiary) {
  ASSERT_EQ(run({"db", "create", "Touren"}).rc, 0);
  const CliRun first = run({"db", "add", tour("See.alp", "03.07.2024", "Seerunde", 40.5).string()});
  ASSERT_EQ(first.rc, 0) << first.err;
  EXPECT_TRUE(fs::exists(alp() / "See.alp"));
  // --hiking files the tour under the hiking diary instead of the bike year.
  const CliRun second = run({"db", "add", tour("Berg.alp", "04.07.2024", "Bergtour", 20.25).string(), "--hiking"});
  ASSERT_EQ(second.rc, 0) << second.err;

  const CliRun list = run({"db", "list"});
  ASSERT_EQ(list.rc, 0) << list.err;
  // Totals over both tours: 40.5 + 20.25 = 60,75 km with a decimal comma, and two TotalTime values
  // of 01:30:00 give 3:00:00. Both net speeds of 23.5 give 23,50, and records list in the order
  // they were added.
  EXPECT_NE(list.out.find("\"Count\":2"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("\"Duration\":\"3:00:00\""), std::string::npos);
  EXPECT_NE(list.out.find("\"Duration\":\"03:00:00\""), std::string::npos);  // as the totals page shows it
  EXPECT_NE(list.out.find("\"Distance\":\"60,75\""), std::string::npos);
  EXPECT_NE(list.out.find("\"MeanSpeed\":\"23,50\""), std::string::npos);
  EXPECT_LT(list.out.find("\"See.alp\""), list.out.find("\"Berg.alp\""));

  // The takeover entered each tour into the year of its kind, with the net riding time.
  const CliRun bike = run({"diary", "show", "2024"});
  ASSERT_EQ(bike.rc, 0) << bike.err;
  // 01:20:00 is the riding argument, not TotalTime 01:30:00. Bergtour appears only in the hiking
  // year, with its name as the day's comment, and 2023 has no days.
  EXPECT_NE(bike.out.find("\"day\":188"), std::string::npos) << bike.out;
  EXPECT_NE(bike.out.find("\"Duration\":\"01:20:00\""), std::string::npos);
  EXPECT_EQ(bike.out.find("Bergtour"), std::string::npos);
  EXPECT_NE(run({"diary", "show", "2024", "--hiking"}).out.find("\"Comment\":\"Bergtour\""), std::string::npos);
  EXPECT_NE(run({"diary", "show", "2023"}).out.find("\"days\":[]"), std::string::npos);

  // The same profile cannot go into the same database twice.
  EXPECT_EQ(run({"db", "add", (alp() / "See.alp").string(), "--yes"}).rc, 1);

  // A picture in datas/datapic named after the profile is removed together with the record.
  writeBytes(base() / "datas" / "datapic" / "See.jpg", "jpg");
  EXPECT_EQ(run({"db", "delete", "1"}).rc, 1);  // the question refuses without --yes
  const CliRun del = run({"db", "delete", "1", "--yes"});
  ASSERT_EQ(del.rc, 0) << del.err;
  EXPECT_NE(del.out.find("Seerunde"), std::string::npos);
  EXPECT_FALSE(fs::exists(base() / "datas" / "datapic" / "See.jpg"));
  const CliRun after = run({"db", "list"});
  EXPECT_EQ(after.out.find("Seerunde"), std::string::npos);
  EXPECT_NE(after.out.find("Bergtour"), std::string::npos);
  // Only one record is left, so number 2 is out of range. A non-numeric number is an argument
  // error with exit code 2, like the conflicting flags and the missing picture name below.
  EXPECT_EQ(run({"db", "delete", "2", "--yes"}).rc, 1);
  EXPECT_EQ(run({"db", "delete", "x"}).rc, 2);
}

// The day 03.07.2024 already holds Seerunde with 01:30:00 when Abendrunde, with 00:45:00, arrives
// for the same day.
TEST_F(CliDbTest, DiaryEnterAsksWhenTheDayHoldsATour) {
  fs::create_directories(data());
  ASSERT_EQ(run({"diary", "enter", tour("See.alp", "03.07.2024", "Seerunde", 40.5, "01:30:00").string()}).rc, 0);
  const fs::path other = tour("Abend.alp", "03.07.2024", "Abendrunde", 10, "00:45:00");
  const fs::path year = data() / "stats" / "B2024.dat";
  const std::string before = readBytes(year);
  // Without a flag the add question is answered No: exit code 1, and the year file keeps its
  // bytes.
  const CliRun asked = run({"diary", "enter", other.string()});
  EXPECT_EQ(asked.rc, 1);
  EXPECT_NE(asked.err.find("Sollen die Werte addiert werden? Antwort: Nein"), std::string::npos) << asked.err;
  EXPECT_EQ(readBytes(year), before);
  EXPECT_EQ(run({"diary", "enter", other.string(), "--replace"}).rc, 1);  // a different tour is only added
  // --add sums the durations: 01:30:00 + 00:45:00 = 02:15:00.
  const CliRun added = run({"diary", "enter", other.string(), "--add"});
  ASSERT_EQ(added.rc, 0) << added.err;
  EXPECT_NE(run({"diary", "show", "2024"}).out.find("\"Duration\":\"02:15:00\""), std::string::npos);
  // Once Abendrunde has been added to the day, --replace is accepted and the day's duration
  // becomes its own 00:45:00.
  const CliRun again = run({"diary", "enter", other.string(), "--replace"});
  ASSERT_EQ(again.rc, 0) << again.err;
  EXPECT_NE(again.err.find("überschrieben werden? Antwort: Ja (--replace)"), std::string::npos) << again.err;
  EXPECT_NE(run({"diary", "show", "2024"}).out.find("\"Duration\":\"00:45:00\""), std::string::npos);
  EXPECT_EQ(run({"diary", "enter", other.string(), "--add", "--replace"}).rc, 2);
}

TEST_F(CliDbTest, RenderBalanceDrawsTheDiaryInEveryArgumentOrder) {
  // Rendering needs the GUI application that EnsureGuiApplication sets up.
  testing::EnsureGuiApplication();
  const fs::path see = tour("See.alp", "03.07.2024", "Seerunde", 40.5);
  ASSERT_EQ(run({"diary", "enter", see.string()}).rc, 0);
  const fs::path a = tmp / "a.png", b = tmp / "b.png", c = tmp / "c.png", month = tmp / "m.png";
  const CliRun year = run({"render", "--balance", "2024", a.string()});
  ASSERT_EQ(year.rc, 0) << year.err;
  ASSERT_EQ(run({"render", b.string(), "--balance", "2024"}).rc, 0);
  ASSERT_EQ(run({"render", see.string(), c.string(), "--balance", "2024"}).rc, 0);
  // The picture is the same wherever the png name and --balance stand, even with a profile path
  // among the arguments.
  EXPECT_EQ(readBytes(a), readBytes(b));
  EXPECT_EQ(readBytes(a), readBytes(c));
  ASSERT_EQ(run({"render", month.string(), "--balance", "2024", "--month", "7", "--day", "3"}).rc, 0);
  // --month and --day change what is drawn.
  EXPECT_NE(readBytes(month), readBytes(a));

  // With no B2023.dat in the statistics folder, the command fails naming that file and writes no
  // picture.
  const CliRun missing = run({"render", (tmp / "x.png").string(), "--balance", "2023"});
  EXPECT_EQ(missing.rc, 1);
  EXPECT_NE(missing.err.find("B2023.dat"), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists(tmp / "x.png"));
  EXPECT_EQ(run({"render", "--balance", "2024"}).rc, 2);  // no picture named
}

TEST_F(CliDbTest, CheckAndRepairPrintTheirMessages) {
  ASSERT_EQ(run({"db", "create", "Touren"}).rc, 0);
  ASSERT_EQ(run({"db", "add", tour("See.alp", "03.07.2024", "Seerunde", 40.5).string()}).rc, 0);
  // A consistent file prints exactly this one line, with exit code 0.
  CliRun check = run({"db", "check"});
  EXPECT_EQ(check.rc, 0);
  EXPECT_EQ(check.out, "Die Datensatzdatei ist konsistent. Es sind keine Reparaturmaßnahmen notwendig.\n");
  std::string bytes = readBytes(data() / "Touren.dat");
  bytes[8] = 3;  // the header claims three records
  writeBytes(data() / "Touren.dat", bytes);
  EXPECT_EQ(run({"db", "check"}).rc, 1);
  // Repair asks first, and without --yes the answer is No. With --yes it reports the records
  // repaired, saves the damaged bytes to data/Backup/Touren.dat and leaves a file that checks
  // clean.
  EXPECT_EQ(run({"db", "repair"}).rc, 1);  // the window's question, refused
  const CliRun repair = run({"db", "repair", "--yes"});
  EXPECT_EQ(repair.rc, 0) << repair.err;
  EXPECT_EQ(repair.out, "Es wurden 2 Datensätze repariert.\n");
  EXPECT_EQ(readBytes(data() / "Backup" / "Touren.dat"), bytes);
  EXPECT_EQ(run({"db", "check"}).rc, 0);
}

TEST_F(CliDbTest, ADamagedDatabaseIsReportedAndLeftAlone) {
  ASSERT_EQ(run({"db", "create", "Touren"}).rc, 0);
  // The four bytes DKP1 leave the header incomplete. List fails with that message, and add is
  // refused even with --yes, leaving the bytes untouched.
  writeBytes(data() / "Touren.dat", "DKP1");
  const CliRun list = run({"db", "list"});
  EXPECT_EQ(list.rc, 1);
  EXPECT_NE(list.err.find("Dateikopf ist unvollständig"), std::string::npos) << list.err;
  EXPECT_EQ(run({"db", "add", tour("See.alp", "03.07.2024", "Seerunde", 40.5).string(), "--yes"}).rc, 1);
  EXPECT_EQ(readBytes(data() / "Touren.dat"), "DKP1");
}

}  // namespace
}  // namespace alt
