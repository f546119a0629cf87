// The printed reports of the totals and of the log grid, the temperature gauge of the totals, and
// the steps of the day values dialog's number fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QPrinter>
#include <QProgressBar>
#include <fstream>

#include "diary/diary_fixtures.h"
#include "diary/ui/day_values_dialog.h"
#include "diary/ui/tour_database_window.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

using testing::MakeRecord;
using testing::UserTree;
namespace fs = std::filesystem;

// Points the workspace at a temporary user tree; makeDatabase fills a database only in the tests
// that need one.
class DatabaseReportsTest : public ::testing::Test {
 protected:
  DatabaseReportsTest() { ws.options.folders = tree.folders; }

  void makeDatabase() {
    TourDbStore db(tree.folders);
    // Create takes the name without extension, and appends go to Touren.dat.
    ASSERT_TRUE(db.Create("Touren").ok);
    TTotType totals;
    TourRecord a = MakeRecord("Seerunde", "See.alp", 40.5f, "01:30:00", 300, 130, 22);
    // 27.6 is the highest temperature, which the gauge shows rounded to 28.
    a.MaxTemperature = 27.6f;
    TourRecord b = MakeRecord("Berg <steil>", "Berg.alp", 20, "02:00:00", 900, 140, 12);
    for (const TourRecord& r : {a, b}) ASSERT_TRUE(db.Append("Touren.dat", r, FiguresOf(r), totals).ok);
    // Setting Dataname makes the window open this database.
    ws.options.personal.Dataname = "Touren.dat";
  }

  // Reads the first four bytes of the file. A written PDF starts with "%PDF", while a missing or
  // empty file leaves the four zero bytes.
  static std::string pdfHead(const fs::path& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    return head;
  }

  UserTree tree;
  Workspace ws;
  ScriptedPrompter prompter;
};

TEST_F(DatabaseReportsTest, TotalsAndListReportsPrint) {
  makeDatabase();
  TFormTourenDaten w(ws, ws.totals, prompter, {});
  const QString totals = w.TotalsReportHtml();
  EXPECT_TRUE(totals.contains("Gesamtdaten (Touren.dat)"));
  // 40.5 + 20 km prints as 60,50 with a decimal comma, and 1:30 + 2:00 prints as 03:30:00.
  EXPECT_TRUE(totals.contains("<td>Distanz (km)</td><td>60,50</td>")) << totals.toStdString();
  EXPECT_TRUE(totals.contains("<td>Dauer</td><td>03:30:00</td>")) << totals.toStdString();
  const QString list = w.LogReportHtml();
  EXPECT_TRUE(list.contains("<td>Berg &lt;steil&gt;</td>")) << list.toStdString();  // texts are escaped
  // Three rows for two records: one row more than the records.
  EXPECT_EQ(list.count("<tr>"), 3);

  for (const bool ofTotals : {true, false}) {
    const fs::path pdf = tree.tmp / (ofTotals ? "totals.pdf" : "list.pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    // Both reports print through the same PDF printer setup.
    ASSERT_TRUE(ofTotals ? w.PrintTotalsReport(printer) : w.PrintLogReport(printer));
    EXPECT_EQ(pdfHead(pdf), "%PDF") << pdf;
  }
}

TEST_F(DatabaseReportsTest, TemperatureGaugeOnlyWithAHighestTemperature) {
  {
    TFormTourenDaten w(ws, ws.totals, prompter, {});
    // Without a database there is no highest temperature, and the gauge stays hidden.
    EXPECT_TRUE(w.findChild<QProgressBar*>("temperatureGauge")->isHidden());
  }
  makeDatabase();
  TFormTourenDaten w(ws, ws.totals, prompter, {});
  auto* gauge = w.findChild<QProgressBar*>("temperatureGauge");
  EXPECT_FALSE(gauge->isHidden());
  EXPECT_EQ(gauge->value(), 28);
}

TEST_F(DatabaseReportsTest, DayValueFieldsStepWithTheKeysHeld) {
  fs::create_directories(tree.folders.data);
  // Change mode on cell 0 of the 2024 bike year; the data folder is created first.
  TFormWerteanp dialog(ws.options, prompter, DayRef{TourKind::Bike, 2024, 0}, DayDialogMode::Change, 0, "");
  auto press = [](QWidget* w, Qt::KeyboardModifiers mods) {
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, mods);
    QApplication::sendEvent(w, &up);
  };
  struct Case {
    const char* field;
    Qt::KeyboardModifiers mods;
    // Up-arrow steps on distance are 1 plain, 50 with Shift and 0.1 with Ctrl. Shift gives 100 on
    // climb but 0.1 on speed, weight and temperature.
    double step;
  } cases[] = {{"distance", Qt::NoModifier, 1},      {"distance", Qt::ShiftModifier, 50},
               {"distance", Qt::ControlModifier, 0.1}, {"climb", Qt::ShiftModifier, 100},
               {"speed", Qt::ShiftModifier, 0.1},     {"weight", Qt::ShiftModifier, 0.1},
               {"temperature", Qt::ShiftModifier, 0.1}, {"temperature", Qt::NoModifier, 1}};
  for (const Case& c : cases) {
    auto* box = dialog.findChild<QDoubleSpinBox*>(c.field);
    ASSERT_NE(box, nullptr) << c.field;
    const double before = box->value();
    press(box, c.mods);
    // The tolerance absorbs the binary rounding of steps like 0.1.
    EXPECT_NEAR(box->value() - before, c.step, 1e-9) << c.field << " " << c.mods.toInt();
  }
  // Weather and mood choices carry their pictures.
  EXPECT_FALSE(dialog.findChild<QComboBox*>("weather")->itemIcon(0).isNull());
  EXPECT_FALSE(dialog.findChild<QComboBox*>("mood")->itemIcon(5).isNull());
}

}  // namespace
}  // namespace alt
