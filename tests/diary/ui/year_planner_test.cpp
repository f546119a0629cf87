// The planner page of the tour database window: colouring modes with their legends and stored
// thresholds, day symbols and map signs, month hints and month clicks, print and copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <fstream>
#include <QCheckBox>
#include <QClipboard>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>

#include "diary/diary_fixtures.h"
#include "diary/ui/coloured_hints.h"
#include "diary/ui/tour_database_window.h"
#include "platform/atomic_file.h"
#include "platform/qsettings_store.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

using testing::UserTree;
namespace fs = std::filesystem;

class YearPlannerTest : public ::testing::Test {
 protected:
  YearPlannerTest() : store((tree.tmp / "Altimara.conf").string()) {
    ws.options.folders = tree.folders;
    services.store = &store;
    services.today = [] { return Date{2024, 7, 3}; };
    // 3 July: a tour of 25 km with an event marker; 4 July: a hand-made entry, overtrained.
    const DbResult r = ChangeYearBalance(YearBalancePath(tree.folders, TourKind::Bike, 2024), [](YearBalanceRecord& y) {
      // Cells are laid out 31 per month whatever the month's real length, so index 6 * 31 + 2 is
      // month 7, day 3, and the next cell is 4 July.
      DayEntry& tour = y.Days[6 * 31 + 2];
      tour.Comment = "See\xfc" "ber";  // "Seeüber" as stored
      tour.ProfileFile = "See.alp";
      tour.Duration = "01:30:00";
      tour.Distance = 25.5f;
      tour.Climb = 300;
      tour.ZonePulse = 130;
      tour.EventMarker = 1;
      DayEntry& manual = y.Days[6 * 31 + 3];
      manual.Comment = "Laufen";
      // The profile "Dummy" marks a hand-made entry rather than a taken-over tour, which decides
      // the hint colour checked in MonthHintAndMonthClick.
      manual.ProfileFile = "Dummy";
      manual.Duration = "00:45:00";
      manual.Distance = 8;
      manual.ZonePulse = 150;
      manual.OvertrainingMarker = 1;
      // Returning true lets ChangeYearBalance write the changed record back before any window is
      // opened.
      return true;
    });
    EXPECT_TRUE(r.ok) << r.message;
  }

  // Each call builds a fresh window, so settings written by an earlier window are read anew.
  std::unique_ptr<TFormTourenDaten> open() {
    return std::make_unique<TFormTourenDaten>(ws, ws.totals, prompter, services);
  }
  // Planner rows are months and columns are days, both zero-based, so day(w, 7, 3) is row 6,
  // column 2.
  static QTableWidgetItem* day(TFormTourenDaten& w, int month, int d) {
    return w.findChild<QTableWidget*>("planner")->item(month - 1, d - 1);
  }

  UserTree tree;
  QSettingsStore store;
  Workspace ws;
  ScriptedPrompter prompter;
  TourDbWindowServices services;
};

TEST_F(YearPlannerTest, ModesColourByTheirMeasureWithLegends) {
  // Stored thresholds "10,10,50,40" do not rise; the window uses them as 10, 12, 50, 52, each at
  // least two above its predecessor.
  store.writeText("Users/Master", "YKM", "10,10,50,40");
  auto w = open();
  EXPECT_EQ(w->ShownMode(), PlannerMode::Pulse);
  EXPECT_EQ(w->LegendText(0), "< 133");
  // Heart rate: 129 lies below z0 = 133 (class 1, green); 149 below z1 (class 2, blue).
  EXPECT_EQ(day(*w, 7, 3)->background().color(), QColor(Qt::green));
  EXPECT_EQ(day(*w, 7, 4)->background().color(), QColor(Qt::blue));

  w->MeasureClick(true);  // "Zeit": 1 h and 0 h
  EXPECT_EQ(w->findChild<QPushButton*>("measure")->text(), "Zeit");
  EXPECT_EQ(day(*w, 7, 3)->background().color(), QColor(Qt::blue));
  EXPECT_EQ(day(*w, 7, 4)->background().color(), QColor(Qt::green));

  w->MeasureClick(true);  // "km" with 10, 12, 50, 52: 25 km in class 3, 8 km in class 1
  // Legend entry 1 spans from one above the first threshold to the second, and the last entry
  // starts one above the fourth threshold, 52.
  EXPECT_EQ(w->LegendText(1), "11 - 12");
  EXPECT_EQ(w->LegendText(4), ">= 53 km");
  EXPECT_EQ(day(*w, 7, 3)->background().color(), QColor(Qt::cyan));
  EXPECT_EQ(day(*w, 7, 4)->background().color(), QColor(Qt::green));

  // Backward clicks go km, Zeit, heart rate; one more wraps round to the climb mode, so climb sits
  // just before heart rate in the cycle.
  w->MeasureClick(false);
  w->MeasureClick(false);
  EXPECT_EQ(w->ShownMode(), PlannerMode::Pulse);
  w->MeasureClick(false);
  EXPECT_EQ(w->ShownMode(), PlannerMode::Climb);
}

TEST_F(YearPlannerTest, LegendThresholdsAreEditedInPlaceAndKeptForTheUser) {
  store.writeText("Users/Master", "YKM", "10,10,50,40");
  auto w = open();
  // Two forward clicks reach the km mode, the only mode here whose thresholds can be edited.
  w->MeasureClick(true);
  w->MeasureClick(true);
  auto* edit = w->findChild<QLineEdit*>("thresholdEdit");
  // Clicking legend entry 1 puts the upper bound of that class, threshold 1 (12 after
  // normalising), into the in-place edit.
  w->LegendClick(1);
  EXPECT_EQ(edit->text(), "12");
  // The value is stored at once as the user's YKM setting under Users/Master and the colours are
  // redone: 25 km now lies in 11 - 30.
  w->ThresholdEntered("30");
  EXPECT_EQ(store.read("Users/Master", "YKM"), "10,30,50,52");
  EXPECT_EQ(w->LegendText(1), "11 - 30");
  EXPECT_EQ(day(*w, 7, 3)->background().color(), QColor(Qt::blue));  // 25 km now in class 2
  EXPECT_EQ(edit->text(), "50");  // Enter moved on to the next threshold
  w->ThresholdEntered("20");      // below its predecessor: kept as 32
  EXPECT_EQ(store.read("Users/Master", "YKM"), "10,30,32,52");
  // After the fourth threshold there is nothing to move on to, so the edit closes.
  w->ThresholdEntered("60");
  EXPECT_TRUE(edit->isHidden());

  // The heart-rate and time modes have no thresholds to edit.
  w->MeasureClick(false);
  w->MeasureClick(false);
  w->LegendClick(0);
  EXPECT_TRUE(edit->isHidden());
}

TEST_F(YearPlannerTest, SymbolsMapSignsAndTheSwitchesKept) {
  // The test adds a map-folder picture, MSee.jpg, whose name matches the tour profile See.alp, and
  // expects the "M" map sign once the switches are on.
  fs::create_directories(tree.folders.map);
  ASSERT_TRUE(writeFileAtomic(tree.folders.map / "MSee.jpg", "jpeg"));
  auto w = open();
  // With both switches off, the day cell shows no symbols.
  EXPECT_EQ(day(*w, 7, 3)->text(), "");
  // The switches are found by their captions, which begin with a space.
  for (QCheckBox* box : w->findChildren<QCheckBox*>()) {
    if (box->text() == " Marker" || box->text() == " MapHint") box->setChecked(true);
  }
  EXPECT_EQ(day(*w, 7, 3)->text(), "◆M");  // event marker 1, and the map picture
  EXPECT_EQ(day(*w, 7, 4)->text(), "!");
  EXPECT_TRUE(day(*w, 7, 4)->font().bold());
  // Accepting the dialog stores the switch states in the settings' top-level group.
  w->done(QDialog::Accepted);
  EXPECT_EQ(store.read("", "YMark"), "1");
  EXPECT_EQ(store.read("", "MMark"), "1");

  // With MCMark set to 1, the next window shows the map sign as "○" instead of "M".
  store.writeInt("", "MCMark", 1);
  auto again = open();
  EXPECT_EQ(day(*again, 7, 3)->text(), "◆○");
}

TEST_F(YearPlannerTest, MonthHintAndMonthClick) {
  std::vector<std::pair<fs::path, int>> shown;
  services.showMonthChart = [&](const fs::path& file, int month) { shown.emplace_back(file, month); };
  auto w = open();
  // Vertical header row 6 is July; its tooltip sums the month: two entries, 25.5 + 8 = 33.5 km,
  // written with a decimal comma.
  const QString hint = w->findChild<QTableWidget*>("planner")->verticalHeaderItem(6)->toolTip();
  EXPECT_TRUE(hint.startsWith("Einträge:\t2\n")) << hint.toStdString();
  EXPECT_TRUE(hint.contains("Kilometer:\t33,50 km")) << hint.toStdString();
  const QString dayHint = day(*w, 7, 3)->toolTip();
  // The stored comment's single byte is shown as "ü", so the hint converts the stored text to
  // Unicode.
  EXPECT_TRUE(dayHint.startsWith(QString::fromUtf8("Kommentar:\tSeeüber\nKilometer:\t25,50 km"))) << dayHint.toStdString();
  EXPECT_TRUE(dayHint.contains(QString::fromUtf8("\nø-Tempo:\t"))) << dayHint.toStdString();
  // Tour entries hint on light yellow, other training days on aqua.
  EXPECT_EQ(day(*w, 7, 3)->data(kHintColourRole).value<QColor>(), QColor(0xFF, 0xFF, 0xE1));
  EXPECT_EQ(day(*w, 7, 4)->data(kHintColourRole).value<QColor>(), QColor(Qt::cyan));
  auto* planner = w->findChild<QTableWidget*>("planner");
  // The window must be visible for the table to lay out its cells, so that the help event hits the
  // 4 July cell and a tooltip label appears.
  w->show();
  const QPoint at = planner->visualItemRect(day(*w, 7, 4)).center();
  // A ToolTip help event at the cell centre asks the view to show the hint, as hovering would.
  QHelpEvent help(QEvent::ToolTip, at, planner->viewport()->mapToGlobal(at));
  QApplication::sendEvent(planner->viewport(), &help);
  QWidget* label = nullptr;
  // Qt shows tooltips in a top-level label named qtooltip_label; its palette shows that the hint
  // colour role reached the tooltip on screen.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "qtooltip_label" && top->isVisible()) label = top;
  ASSERT_TRUE(label);
  EXPECT_EQ(label->palette().color(QPalette::ToolTipBase), QColor(Qt::cyan));
  w->MonthClick(7);
  // Month 13 is outside 1..12 and shows nothing, so only the July click reaches showMonthChart,
  // with the statistics file of the 2024 bike year.
  w->MonthClick(13);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, tree.folders.statistics / "B2024.dat");
  EXPECT_EQ(shown[0].second, 7);
}

TEST_F(YearPlannerTest, PrintAndCopyThePlanner) {
  auto w = open();
  // A fixed size gives the planner picture a definite extent for printing and copying.
  w->resize(900, 600);
  const fs::path pdf = tree.tmp / "planner.pdf";
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  ASSERT_TRUE(w->PrintPlanner(printer));
  std::ifstream in(pdf, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  // A PDF file starts with "%PDF"; the size check guards against an empty output.
  EXPECT_EQ(head, "%PDF");
  EXPECT_GT(fs::file_size(pdf), 1000u);

  w->CopyPlannerClick();
  // The copied clipboard image must match the size of the picture returned by PlannerPicture.
  const QImage copied = QGuiApplication::clipboard()->image();
  EXPECT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), w->PlannerPicture().size());
}

}  // namespace
}  // namespace alt
