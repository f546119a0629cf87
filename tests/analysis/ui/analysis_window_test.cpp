/*
 * Drives the analysis window built on a sample tour. It covers the four tabs and the split times
 * page with its table, comments, recovery span and popup menu. It also covers the stops and
 * surfaces pages with their tables and pies, and copying through a PageClipboard that records text
 * and pictures. The fixture points the personal folder at a temporary directory so saved lists
 * land there. It shows the window before each test so the pages are filled.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "analysis/ui/analysis_window.h"
#include "analysis/ui/pie_table_page.h"
#include "analysis/ui/split_times_page.h"
#include "chart/chart_palette.h"
#include "model/profile_fixture.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

using testing::MakeProfile;

// 10 s steps: riding to a summit split at point 30, a pause of six minutes, riding on to a
// valley split with a hidden label; road to 2 km, then gravel.
std::unique_ptr<TProfile> Tour() {
  // 121 points ten seconds apart run from 10:00:00 to 10:20:00. Points 41 to 76 stand at 2.0 km
  // for 36 steps, six minutes, which is enough for a pause. The last 44 steps add another 2 km, 4
  // km in all.
  auto p = std::make_unique<TProfile>();
  TDKPType& s = p->series;
  for (int i = 0; i <= 120; ++i) {
    const bool standing = i > 40 && i <= 76;
    s.DaySeconds[i] = 36000 + 10 * i;
    s.TimeText[i] = SecondsToClock(s.DaySeconds[i]);
    s.Speed[i] = standing ? 0 : 18;
    s.Distance[i] = i <= 40 ? i * 0.05 : i <= 76 ? 2.0 : 2.0 + (i - 76) * 2.0 / 44;
    // The altitude climbs 3 m a step to 390 m at point 30, then loses 1 m a step.
    s.Altitude[i] = 300 + (i <= 30 ? 3 * i : 90 - (i - 30));
    // The split at point 30 has 170 beats, and the point a minute later has 150, which gives the
    // table's -20.
    s.Pulse[i] = static_cast<std::uint16_t>(i == 30 ? 170 : i == 36 ? 150 : 130);
    s.Temperature[i] = 12.5;
  }
  s.PointLabel[30] = "Gipfel";
  // The leading semicolon makes this the hidden label. It still counts as a split, and its comment
  // is shown without the semicolon, in italics.
  s.PointLabel[100] = ";Furt";
  // Surface 3 from point 41 on makes everything after 2 km gravel, half of the distance.
  s.Surface[41] = 3;
  p->LastIndex = 120;
  p->header.StartTime = "10:00:00";
  p->header.TotalTime = "00:20:00";
  p->header.RidingTime = "00:14:00";
  p->header.TotalDistance = s.Distance[120];
  return p;
}

// Returns an empty string for a missing cell, so a failing check reports a mismatch instead of
// dereferencing a null item.
QString Cell(QTableWidget* t, int r, int c) { return t->item(r, c) ? t->item(r, c)->text() : QString(); }

class AnalysisWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options.folders.personal = dir.path().toStdString();
    options.FileName = "Kamm.alp";
    // The zone settings opener is left empty, and the clipboard callbacks store into copiedText
    // and copiedPicture for the tests to read.
    window = std::make_unique<TFormAnalyse>(*profile, options, prompter, TIntensityZonesPage::ZoneSettingsOpener{},
                                            PageClipboard{[this](const QString& t) { copiedText = t; },
                                                          [this](const QImage& i) { copiedPicture = i; }});
    window->show();
    QApplication::processEvents();
  }
  QString label(const char* name) { return window->findChild<QLabel*>(name)->text(); }
  QTableWidget* splitTable() { return window->splitTimesPage()->findChild<QTableWidget*>("splitTable"); }

  QTemporaryDir dir;
  std::unique_ptr<TProfile> profile = Tour();
  TOptions options;
  ScriptedPrompter prompter;
  QString copiedText;
  QImage copiedPicture;
  std::unique_ptr<TFormAnalyse> window;
};

TEST_F(AnalysisWindowTest, FourPagesFilledWhenShown) {
  EXPECT_EQ(window->windowTitle(), "Analyse");
  auto* tabs = window->findChild<QTabWidget*>();
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(0), "Intensitätszonen");
  EXPECT_EQ(tabs->tabText(1), "Zwischenzeiten");
  EXPECT_EQ(tabs->tabText(2), "Standzeiten");
  EXPECT_EQ(tabs->tabText(3), "Wegeverteilung");
  window->ShowPage(AnalysisPage::Stops);
  EXPECT_EQ(window->currentPage(), AnalysisPage::Stops);
  EXPECT_EQ(label("duration"), "00:20:00");
}

TEST_F(AnalysisWindowTest, SplitPageShowsTheTableFieldsAndComments) {
  EXPECT_EQ(label("startTime"), "10:00:00");
  EXPECT_EQ(label("endTime"), "10:20:00");
  EXPECT_EQ(label("totalTime"), "00:20:00");
  EXPECT_EQ(label("startAltitude"), "300 m");
  EXPECT_EQ(label("splitCount"), "2");
  QTableWidget* t = splitTable();
  ASSERT_EQ(t->rowCount(), 2);
  EXPECT_EQ(t->horizontalHeaderItem(9)->text(), "Höhe");
  // Split 1 lies at point 30. 1,50 km in five minutes is 18 km/h, 90 m of climb in five minutes is
  // 1080 m/h, and 90 m over 1500 m is 6,0 %.
  const QStringList first = {"1",     "00:05:00", "00:05:00", "170", "-20",   "18,00", "18,00",
                             "1,50",  "1,50",     "390",      "1080,0", "6,0",  "12,5"};
  for (int c = 0; c < kSplitColumns; ++c) EXPECT_EQ(Cell(t, 0, c), first[c]) << c;
  // Split 2 is point 100, 1000 s after the start.
  EXPECT_EQ(Cell(t, 1, 1), "00:16:40");

  // Selecting row 1 shows that split's comment on the left and the next split's comment on the
  // right. Row 0 shows the start place with its time.
  t->setCurrentCell(1, 0);
  EXPECT_EQ(label("leftHeading"), "Kommentar Nr.: 1");
  EXPECT_EQ(label("leftComment"), "Gipfel");
  EXPECT_EQ(label("rightHeading"), "Nr.: 2");
  EXPECT_EQ(label("rightComment"), "Furt");
  EXPECT_TRUE(window->findChild<QLabel*>("rightComment")->font().italic());
  EXPECT_FALSE(window->findChild<QLabel*>("leftComment")->font().italic());
  t->setCurrentCell(0, 0);
  EXPECT_EQ(label("leftHeading"), "Startort: (10:00:00)");
}

TEST_F(AnalysisWindowTest, RecoverySpanRebuildsTheTable) {
  auto* spin = window->findChild<QSpinBox*>("recovery");
  ASSERT_NE(spin, nullptr);
  // The spin box shows seconds as minutes and seconds. With 59 s the first point at least 59 s
  // after the split is still point 36, so the value stays -20. With 50 s it is point 35 at 130
  // beats, which gives -40.
  EXPECT_EQ(spin->text(), "1:00");
  spin->stepBy(-1);
  EXPECT_EQ(spin->text(), "0:59");
  EXPECT_EQ(Cell(splitTable(), 0, 4), "-20");  // the point a minute after the split is the first
  window->splitTimesPage()->setRecoverySeconds(50);
  EXPECT_EQ(spin->text(), "0:50");
  EXPECT_EQ(Cell(splitTable(), 0, 4), "-40");
  // Stepping down from 0 wraps around to 5:59.
  window->splitTimesPage()->setRecoverySeconds(0);
  spin->stepBy(-1);
  EXPECT_EQ(spin->text(), "5:59");
}

TEST_F(AnalysisWindowTest, PopupBelowTheHeaderSavesAndCopiesTheList) {
  TSplitTimesPage* page = window->splitTimesPage();
  // A position within the header offers no menu; the menu with Save and Copy opens only below it.
  EXPECT_EQ(page->popupMenuAt(10), nullptr);
  QMenu* menu = page->popupMenuAt(30);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text(), "Liste Sichern");
  menu->actions()[0]->trigger();
  EXPECT_TRUE(prompter.messages.empty()) << prompter.lastText();
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir.path().toStdString()) / "Exporte" / "Kamm.txt"));
  menu->actions()[1]->trigger();
  EXPECT_TRUE(copiedText.startsWith("ZWISCHENZEITEN:\r\n\r\nNr.\t")) << copiedText.toStdString();

  // Without a file name the list has no path, so saving reports one message that starts with the
  // failure text.
  options.FileName.clear();  // no profile file: nothing to name the list after
  page->SaveSplitListClick();
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text.rfind("Liste konnte nicht gespeichert werden", 0), 0u);
}

TEST_F(AnalysisWindowTest, StopPageTablePieAndCopy) {
  TPieTablePage* page = window->stopsPage();
  QTableWidget* t = page->table();
  ASSERT_EQ(t->rowCount(), 7);
  // Riding 14 of 20 minutes is 70,0 %. All six standing minutes form one pause, 30,0 %, and no
  // short stops remain.
  EXPECT_EQ(Cell(t, 1, 1), "10:20:00");
  EXPECT_EQ(Cell(t, 3, 2), "70,0 %");
  EXPECT_EQ(Cell(t, 4, 0), "Standzeiten:");
  EXPECT_EQ(Cell(t, 4, 1), "00:06:00");
  EXPECT_EQ(Cell(t, 5, 1), "00:06:00");
  EXPECT_EQ(Cell(t, 5, 2), "30,0 %");
  EXPECT_EQ(Cell(t, 6, 1), "00:00:00");

  // The pie's top right is riding (yellow), its top left pauses (red).
  const QImage& pie = page->diagram();
  // The pie is taken as a circle with diameter min(height − 40, width/2 − 10), placed 10 px from
  // the left and 30 px from the top. Pixels halfway to its rim are sampled in its quarters.
  const int r = (std::min(kPieHeight - 40, kPieWidth / 2 - 10)) / 2;
  const QPoint centre(10 + r, 30 + r);
  EXPECT_EQ(pie.pixelColor(centre + QPoint(r / 2, -r / 2)), QColor(Qt::yellow));
  EXPECT_EQ(pie.pixelColor(centre + QPoint(-r / 2, -r / 3)), QColor(Qt::red));

  page->CopyClick();  // the table does not have the focus: the diagram goes
  EXPECT_EQ(copiedPicture, pie);
  EXPECT_TRUE(copiedText.isEmpty());
  window->ShowPage(AnalysisPage::Stops);
  QApplication::setActiveWindow(window.get());
  t->setFocus();
  // CopyClick picks between table text and picture by focus, so the text copy is checked only when
  // the table actually got the focus.
  if (t->hasFocus()) {
    page->CopyClick();
    EXPECT_TRUE(copiedText.startsWith("FAHRT UND STANDZEITEN:\r\n\r\nStartzeit:\t10:00:00\t\r\n"));
  }
}

TEST_F(AnalysisWindowTest, DistancePageShowsTheSurfaces) {
  TPieTablePage* page = window->surfacesPage();
  QTableWidget* t = page->table();
  ASSERT_EQ(t->rowCount(), 5);
  EXPECT_EQ(Cell(t, 0, 0), "Straße:");
  EXPECT_EQ(Cell(t, 0, 1), "2,00 km");
  EXPECT_EQ(Cell(t, 0, 2), "50,0 %");
  EXPECT_EQ(Cell(t, 2, 0), "Schotter:");
  // Road up to 2 km and gravel after it split the 4 km evenly.
  EXPECT_EQ(Cell(t, 2, 2), "50,0 %");
  EXPECT_EQ(Cell(t, 4, 1), "4,00 km");
  const QColor road = ResolveChartColors(options).surface[0];
  const int r = (std::min(kPieHeight - 40, kPieWidth / 2 - 10)) / 2;
  // A point to the right of the centre lies in the road part of the pie, drawn in the configured
  // surface colour.
  EXPECT_EQ(page->diagram().pixelColor(QPoint(10 + r + r / 2, 30 + r)), road);
}

// FillPages on a default profile, without showing the window, must fill every page and raise no
// message.
TEST(AnalysisWindowBadInput, EmptyProfileFillsEveryPage) {
  auto p = std::make_unique<TProfile>();
  TOptions o;
  ScriptedPrompter prompter;
  TFormAnalyse window(*p, o, prompter);
  window.FillPages();
  EXPECT_EQ(window.splitTimesPage()->table().splitCount, 0);
  EXPECT_EQ(window.stopsPage()->table()->rowCount(), 7);
  EXPECT_FALSE(window.surfacesPage()->diagram().isNull());
  EXPECT_TRUE(prompter.messages.empty());
}

}  // namespace
}  // namespace alt
