/*
 * Runs the profile subcommands info, stats, convert and concat on tours built by FillTour, and
 * checks their output and failures. writeTour saves a tour of a given point count, after an
 * optional change to the profile. The json helper checks that a run succeeded and printed exactly
 * one JSON object on one line, then parses it. The failure table checks that each bad input exits
 * with the program's message on stderr, prints nothing on stdout and writes no output file.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "model/profile_fixtures.h"
#include "settings_test_support.h"
#include "shell/cli.h"
#include "cli_run_support.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::FillTour;
using testing::JoinCrLf;
using testing::SampleChart;
using testing::SmallFileLines;

using testing::CliRun;
using testing::RunCliCaptured;

class CliProfile : public ::testing::Test {
 protected:
  CliRun run(const std::vector<std::string>& args) { return RunCliCaptured(args, store_); }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }
  // The last argument, 12, is what info reports as StoredSourceCode.
  std::string writeTour(const std::string& name, int points, const std::function<void(TProfile&)>& change = {}) {
    auto p = std::make_unique<TProfile>();
    FillTour(*p, points);
    if (change) change(*p);
    testing::writeText(path(name), BuildProfileFile(*p, SampleChart(), 12));
    return path(name);
  }
  QJsonObject json(const CliRun& r) {
    EXPECT_EQ(r.rc, 0) << r.err;
    // Exactly one newline means the whole object is printed on a single line.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one object on one line";
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out;
    EXPECT_TRUE(doc.isObject());
    return doc.object();
  }

  testing::TempDir dir_;
  testing::MemoryStore store_;
};

TEST_F(CliProfile, InfoPrintsTheHeaderMarkersAndNotesAsOneJsonObject) {
  const std::string file = writeTour("kamm.alp", 120, [](TProfile& p) {
    p.header.TourName = "\xDC" "ber \"den\" Kamm\\";  // Windows-1252 Ü
    p.Notes = {"Zeile\teins", "\x80 5"};                // € 5
  });
  const QJsonObject j = json(run({"info", file}));

  for (const char* key :
       {"UserMaxPulse", "AvgPulse", "MaxPulse", "Interval", "MaxPulsePercent", "AvgPulsePercent", "TourDate",
        "StartTime", "TotalTime", "RidingTime", "TourName", "TourUrl", "Category", "Difficulty", "AvgTemperature",
        "ImportLineCount", "MinAltitude", "MaxAltitude", "Climb", "Descent", "MaxSpeed", "AvgSpeed", "NetAvgSpeed",
        "TotalDistance", "MinTemperature", "MaxTemperature", "MapName", "MapIsbn", "Energy", "LastIndex",
        "MarkerCount", "Notes", "ZoneSeconds", "SourceCode", "StoredSourceCode", "XSkala", "YSkala", "SF", "Phoehe",
        "Pbreite", "Markers"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  // 41 keys exactly, so the output has no fields beyond the ones listed.
  EXPECT_EQ(j.size(), 41);
  // The JSON string round-trips quotes and a trailing backslash, and the Windows-1252 name arrives
  // as UTF-8.
  EXPECT_EQ(j["TourName"].toString().toStdString(), "Über \"den\" Kamm\\");
  EXPECT_EQ(j["Notes"].toArray(), QJsonArray({"Zeile\teins", "€ 5"}));
  EXPECT_EQ(j["MapName"].toString().toStdString(), "Kompass 123\tNord");
  EXPECT_EQ(j["LastIndex"].toInt(), 119);
  EXPECT_EQ(j["Interval"].toInt(), 5);
  EXPECT_EQ(j["MaxSpeed"].toDouble(), 59.87);
  EXPECT_EQ(j["MinTemperature"].toDouble(), -15.0);
  EXPECT_EQ(j["SourceCode"].toInt(), 5);
  // The stored source code comes from the file, while SourceCode (5) is reported separately.
  EXPECT_EQ(j["StoredSourceCode"].toInt(), 12);
  EXPECT_EQ(j["SF"].toDouble(), 0.25);
  EXPECT_EQ(j["Phoehe"].toInt(), 550);
  EXPECT_EQ(j["Pbreite"].toInt(), 800);
  // In the order of the profile record: zone 1, below zone 1, zone 2, zone 3, above.
  EXPECT_EQ(j["ZoneSeconds"].toArray(), QJsonArray({1000, 200, 3000, 400, 50}));
  const QJsonArray markers = j["Markers"].toArray();
  ASSERT_EQ(markers.size(), 3);
  EXPECT_EQ(j["MarkerCount"].toInt(), 3);
  EXPECT_EQ(markers[0].toObject()["MarkerPos"].toDouble(), 1.25);
  EXPECT_EQ(markers[0].toObject()["MarkerHeight"].toInt(), 301);
  EXPECT_EQ(markers[0].toObject()["MarkerText"].toString().toStdString(), "2,5 %");
}

TEST_F(CliProfile, CommandsReadTheProgramsSettings) {
  const std::string file = writeTour("zonen.alp", 50);
  // With 50 points at a 5-second interval, the zone seconds can add up to at most 50 × 5 = 250.
  store_.writeInt("", "PN", 1);  // zone seconds follow the pulses with the user's limits
  const QJsonObject j = json(run({"info", file}));
  EXPECT_NE(j["ZoneSeconds"].toArray(), QJsonArray({1000, 200, 3000, 400, 50}));
  int sum = 0;
  for (const auto v : j["ZoneSeconds"].toArray()) sum += v.toInt();
  EXPECT_GT(sum, 0);
  EXPECT_LE(sum, 50 * 5);
}

TEST_F(CliProfile, StatsPrintsTheValueBarTexts) {
  const std::string file = writeTour("stats.alp", 200);
  const QJsonObject all = json(run({"stats", file}));
  for (const char* key :
       {"distance", "climb", "descent", "ridingTime", "avgSpeed", "maxSpeed", "avgPulse", "maxPulse", "range"}) {
    EXPECT_TRUE(all[key].isString()) << key;
  }
  EXPECT_EQ(all.size(), 9);
  EXPECT_EQ(all["distance"].toString().toStdString(), "73,63 km");  // 199 × 0.37
  // The range text joins the start and end positions with CRLF.
  EXPECT_EQ(all["range"].toString().toStdString(), "0,00 km\r\n73,63 km");
  EXPECT_EQ(all["ridingTime"].toString().toStdString(), "00:16:35 h");

  // Range limits accept a decimal comma: from 10 to 20,5 km gives 10,50 km.
  const QJsonObject part = json(run({"stats", file, "--from", "10", "--to", "20,5"}));
  EXPECT_EQ(part["distance"].toString().toStdString(), "10,50 km");

  const QJsonObject time = json(run({"stats", file, "--time-axis"}));
  EXPECT_EQ(time["range"].toString().toStdString(), "10:00:00\r\n10:16:35");
  EXPECT_EQ(time["climb"].toString().toStdString(), "1834 m");  // the saved total on a whole time axis

  // A missing file, a missing option value, a non-numeric value and an unknown option all exit
  // with 2.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"stats"}, {"stats", file, "--from"}, {"stats", file, "--from", "x"},
        {"stats", file, "--bis", "3"}}) {
    EXPECT_EQ(run(bad).rc, 2);
  }
}

TEST_F(CliProfile, ConvertWritesTheSameTourAndNeverOverwritesUnasked) {
  const std::string in = writeTour("ein.alp", 300);
  const std::string out = path("aus.alp");
  const CliRun converted = run({"convert", in, out});
  ASSERT_EQ(converted.rc, 0) << converted.err;
  EXPECT_EQ(testing::readText(out).substr(0, 2), "\x78\xDA");
  // Both files give identical info output, so the conversion keeps every reported field.
  EXPECT_EQ(run({"info", out}).out, run({"info", in}).out);

  testing::writeText(out, "ALT");
  // Without --yes, convert refuses to replace an existing file and leaves its contents alone.
  const CliRun refused = run({"convert", in, out});
  EXPECT_EQ(refused.rc, 1);
  EXPECT_NE(refused.err.find("Datei schon vorhanden! Überschreiben?"), std::string::npos) << refused.err;
  EXPECT_EQ(testing::readText(out), "ALT");
}

TEST_F(CliProfile, ConcatAppendsTheSecondTour) {
  const std::string a = writeTour("a.alp", 100);
  const std::string b = writeTour("b.alp", 50);
  const CliRun r = run({"concat", a, b, "-o", path("ab.alp")});
  ASSERT_EQ(r.rc, 0) << r.err;
  const QJsonObject j = json(run({"info", path("ab.alp")}));
  // 100 and 50 points give 150 points, indices 0 to 149.
  EXPECT_EQ(j["LastIndex"].toInt(), 149);
  EXPECT_EQ(j["TotalTime"].toString().toStdString(), "06:50:20");
}

TEST_F(CliProfile, FailuresExitWithTheProgramsMessage) {
  testing::writeText(path("text.alp"), "Hallo");
  // A file with a known first line but broken data gives code 2103, while plain text gives code
  // 2101.
  testing::writeText(path("kaputt.alp"), JoinCrLf({"BrixomantDatas", "11\t1\t2\t3\t4\t5\t6\t7", "x"}));
  auto old = SmallFileLines(3);
  // Changing the second line of a small file gives the form refused with code 2102.
  old[1] = "150\t1";
  testing::writeText(path("dkp.alp"), JoinCrLf(old));
  // Appending a 20-point tour to this nearly full file reaches the 25000-point limit.
  testing::writeText(path("lang.alp"), JoinCrLf(SmallFileLines(24990)));
  const std::string good = writeTour("gut.alp", 20);
  struct Case {
    std::vector<std::string> args;
    int rc;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"info", path("fehlt.alp")}, 1, "Datei existiert nicht!"},
      {{"info", path("text.alp")}, 1, "Error-Code 2101: Unbekanntes Datenformat!"},
      {{"info", path("kaputt.alp")}, 1, "Error-Code 2103: Fehlerhafte Datei!"},
      {{"stats", path("dkp.alp")}, 1, "Error-Code 2102: DKP-Datei nicht mit Altimara kompatibel!"},
      {{"convert", path("fehlt.alp"), path("x.alp")}, 1, "Datei existiert nicht!"},
      {{"concat", good, path("text.alp"), "-o", path("y.alp")}, 1, "Error-Code 2101"},
      {{"concat", good, path("lang.alp"), "-o", path("y.alp")}, 1, "Limit von 25000 Datenpunkten erreicht!"},
      {{"info"}, 2, "info"},
      {{"convert", good}, 2, "convert"},
      {{"concat", good, good, path("y.alp")}, 2, "concat"},
  };
  // Every failure must print its message on stderr and nothing on stdout, with exit code 1 for run
  // failures and 2 for malformed command lines.
  for (const Case& c : cases) {
    const CliRun r = run(c.args);
    EXPECT_EQ(r.rc, c.rc) << c.args[0] << " " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  // None of the failing convert or concat runs may leave an output file behind.
  EXPECT_FALSE(fs::exists(path("x.alp")));
  EXPECT_FALSE(fs::exists(path("y.alp")));
}

}  // namespace
}  // namespace alt
