// The raw-data windows and the device-family dialog on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "devices/ui/device_dialog.h"
#include "devices/ui/zel_raw_window.h"

namespace alt {
namespace {

// Four input lines for ZelRows: one beginning with the code 4F42, then three tour lines out of
// date order (10:00 and 08:00 on 02.06.2024, 09:00 on 01.06.2024), so every sort visibly reorders
// them.
std::vector<RawRow> Rows() {
  return ZelRows({"4F42;1:0:0;1;1;1;1.6.2024;0:0:0;0;0;0;0:0:0;0;0;0",
                  "21;10:00;02.06.2024;01:00:00;20,50;300;100;200;5",
                  "21;08:00;02.06.2024;00:10:00;5,00;280;300;400;5",
                  "21;09:00;01.06.2024;02:00:00;30,00;410;500;600;5"},
                 2, nullptr);
}

TEST(TFormZelRo, HeaderClicksSortWithArrowsAndKeepRowNumbersAndStripes) {
  TFormZelRo window(nullptr);
  window.setRows(Rows());
  QStandardItemModel* m = window.model();
  // Once filled, the window sorts by date ascending and marks that header with ▲, so the 01.06
  // tour comes first.
  EXPECT_EQ(m->horizontalHeaderItem(1)->text(), "▲ Datum");
  EXPECT_EQ(m->item(0, 1)->text(), "01.06.2024");
  EXPECT_EQ(m->item(0, 0)->text(), "  1");
  // The first click sorts by column 3 and the second reverses it; only the sorted header keeps an
  // arrow.
  window.list()->header()->sectionClicked(3);
  window.list()->header()->sectionClicked(3);
  EXPECT_EQ(m->horizontalHeaderItem(3)->text(), "▼ Rec-Zeit");
  EXPECT_EQ(m->horizontalHeaderItem(1)->text(), "Datum");
  // Row numbers stay with their tours, not their positions: the 00:10:00 tour, last after the
  // descending sort, still shows 2.
  EXPECT_EQ(m->item(0, 3)->text(), "02:00:00");
  EXPECT_EQ(m->item(0, 0)->text(), "  1");
  EXPECT_EQ(m->item(2, 0)->text(), "  2");
  // Odd rows (the second, the fourth, ...) on their own colour.
  EXPECT_EQ(m->item(1, 2)->background().color(), QColor(246, 247, 197));
  EXPECT_NE(m->item(0, 2)->background().color(), QColor(246, 247, 197));
  // A newly clicked column reports direction 1 and puts 5,00 ahead of 20,50 and 30,00.
  window.list()->header()->sectionClicked(4);
  EXPECT_EQ(window.sortDirection(), 1);
  EXPECT_EQ(m->item(0, 4)->text(), "5,00");
}

TEST(TFormZelRo, EnterChoosesTheRowByItsNumberAndEscapeCloses) {
  auto* window = new TFormZelRo(nullptr);
  window->setRows(Rows());
  window->show();
  std::vector<int> chosen;
  int closing = 0;
  QObject::connect(window, &RawDataWindow::tourChosen, [&](int number) { chosen.push_back(number); });
  QObject::connect(window, &RawDataWindow::closing, [&] { ++closing; });
  window->list()->header()->sectionClicked(5);  // by start altitude: 280, 300, 410
  // Index 2 now holds the 410 tour, so Enter must emit that tour's row number rather than the
  // index.
  window->selectRow(2);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(window->list(), &enter);
  EXPECT_EQ(chosen, std::vector<int>{1});  // 01.06.2024 is row 1
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(window, &escape);
  EXPECT_EQ(closing, 1);
  // Runs any deleteLater queued while the window closed, so the heap-allocated window is gone
  // before the test returns.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(TFormZelRo, ParameterGridShowsOnlyTheCurrentDevicesRows) {
  TFormZelRo window(nullptr);
  TKopfdatenZel pro;
  pro.DeviceCode = "C831";
  // Device class 3 with code C831 fills row 17, and InfosClick opens the parameter grid.
  window.setDevice(pro, 3, "C831;1:0:0;1,00;1;1;1.6.2024;0:0:0;0,00;0;0;;;;");
  window.InfosClick();
  ASSERT_TRUE(window.parametersShown());
  EXPECT_EQ(window.parameters()->item(17, 0)->text(), "CountDown2:");
  TKopfdatenZel zel5;
  zel5.DeviceCode = "4F42";
  // Switching to class 4 refills the grid, so the row 17 text left by the C831 device becomes
  // empty.
  window.setDevice(zel5, 4, "4F42;1:0:0;1,00;1;1;1.6.2024;0:0:0;0,00;0;0;0:0:0;0,00;0;0");
  EXPECT_EQ(window.parameters()->item(9, 0)->text(), "Puls Untergrenze1:");
  EXPECT_TRUE(window.parameters()->item(17, 0)->text().isEmpty());
  EXPECT_FALSE(window.totals()->isColumnHidden(3));
  // The load button hides the grid again.
  window.loadButton()->click();
  EXPECT_FALSE(window.parametersShown());
}

TEST(TFDevice, PresetChoiceAndCaptions) {
  // The family passed in is preselected; the ZEL5 radio button, found by object name, changes it.
  TFDevice dialog(nullptr, DeviceFamily::XT);
  EXPECT_EQ(dialog.windowTitle(), "Übertragungsmodus");
  EXPECT_EQ(dialog.family(), DeviceFamily::XT);
  dialog.findChild<QRadioButton*>("DeviceZel5")->click();
  EXPECT_EQ(dialog.family(), DeviceFamily::Zel5);
  QStringList buttons;
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) buttons << b->text();
  EXPECT_TRUE(buttons.contains("&Ok"));
  EXPECT_TRUE(buttons.contains("&Abbruch"));
}

}  // namespace
}  // namespace alt
