// The coordinate editor driven through its handlers on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QStyleOptionViewItem>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <memory>

#include "editors/ui/coordinate_editor.h"
#include "chart/chart_palette.h"
#include "editors/ui/point_table_view.h"
#include "model/profile_file.h"
#include "model/time_arithmetic.h"
#include "model/workspace.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

// Each test gets a fresh workspace. The hooks the editor calls record what they receive: redraws
// counts profile changes, tracked holds the rows sent to the track marker and asked holds each
// prompt. sectionMode, altT, anchor and printer set what the hooks answer.
struct EditorFixture : ::testing::Test {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  // The scripted prompter keeps every message the editor shows, so tests can read the last text
  // and its kind.
  ScriptedPrompter prompter;
  // Each prompt pops the front answer, so a test must queue one answer per prompt it expects.
  // nullopt stands for a cancelled prompt.
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> asked;
  int redraws = 0;
  bool sectionMode = false;
  int altT = 80;
  std::vector<int> tracked;
  std::function<QPoint(bool)> anchor;
  QPrinter* printer = nullptr;

  // Points at the given km and m, ten minutes apart, with a label on the second.
  void load(std::initializer_list<std::pair<double, int>> points) {
    // Times start at 36000 s (10:00:00) and add 600 s per point. Pulse and speed rise by one per
    // point, so speeds run 20, 21, 22 and so on.
    int i = 0;
    for (auto [km, m] : points) {
      TDKPType& s = ws->profile.series;
      s.Distance[i] = km;
      s.Altitude[i] = m;
      s.DaySeconds[i] = 36000 + 600 * i;
      s.TimeText[i] = SecondsToClock(s.DaySeconds[i]);
      s.Pulse[i] = static_cast<std::uint16_t>(120 + i);
      s.Speed[i] = 20 + i;
      ++i;
    }
    ws->profile.series.PointLabel[1] = "H\xfctte";  // Windows-1252, as in the files
    ws->profile.LastIndex = i - 1;
    // The total distance is the last point's km, and Loaded marks a profile as present.
    ws->profile.header.TotalDistance = ws->profile.series.Distance[i - 1];
    ws->options.Loaded = true;
  }

  // at is the row the editor opens on, or -1 for none. Every call builds a new dialog on the same
  // workspace.
  std::unique_ptr<TFormDatenEingabe> open(int at = -1) {
    CoordinateEditorHooks h;
    h.profileChanged = [this] { ++redraws; };
    h.altitudeJump = [this] { return altT; };
    h.sectionMode = [this] { return sectionMode; };
    h.track = [this](int point) { tracked.push_back(point); };
    h.anchor = anchor;
    h.printer = [this] { return printer; };
    // The third argument is ignored, and title and prompt are recorded together as "title |
    // prompt".
    h.ask = [this](const std::string& title, const std::string& prompt, const std::string&) {
      asked.push_back(title + " | " + prompt);
      auto a = answers.front();
      answers.pop_front();
      return a;
    };
    return std::make_unique<TFormDatenEingabe>(*ws, prompter, std::move(h), at);
  }

  // Sends only a key press, with no release, straight to the widget.
  static void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, m);
    QApplication::sendEvent(w, &press);
  }
};

// Opening at row 2 selects that row, and the status text counts rows from 1. The profile's label
// appears in the table as "Hütte".
TEST_F(EditorFixture, OpensAtThePointOfTheDoubleClick) {
  load({{0, 500}, {2, 520}, {5, 560}});
  auto e = open(2);
  EXPECT_EQ(e->currentRow(), 2);
  EXPECT_EQ(e->table().cell(1, kColComment), "Hütte");
  EXPECT_EQ(e->statusText(), "Cursor in Spalte 5, Zeile 3");
  auto none = open(-1);
  EXPECT_EQ(none->table().rowCount(), 3);
}

// The surface list offers "-" and the codes up to 4, five entries. The symbol list offers "-" and
// the codes up to 42, 43 entries. Choosing the last entry through the delegate writes its text
// into the table.
TEST_F(EditorFixture, CodeListsOfferOnlyKnownCodes) {
  load({{0, 500}, {2, 520}});
  auto e = open();
  struct Case {
    int column;
    int entries;
    QString last;
  } cases[] = {{kColSurface, 5, "4"}, {kColSymbol, 43, "42"}};
  for (const Case& c : cases) {
    const QModelIndex at = e->view()->model()->index(1, c.column);
    QAbstractItemDelegate* d = e->view()->itemDelegateForColumn(c.column);
    std::unique_ptr<QWidget> editor(d->createEditor(e->view()->viewport(), QStyleOptionViewItem(), at));
    auto* box = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), c.entries);
    EXPECT_EQ(box->itemText(box->count() - 1), c.last);
    box->setCurrentIndex(box->count() - 1);
    d->setModelData(box, e->view()->model(), at);
    EXPECT_EQ(e->table().cell(1, c.column), c.last.toStdString());
  }
}

// The jump functions search from the current row, in the given direction, for the next row with a
// surface or symbol code. Here row 2 has surface 3 and row 3 has symbol 17.
TEST_F(EditorFixture, SavedListAndCodeJumps) {
  namespace fs = std::filesystem;
  load({{0, 500}, {2, 520}, {5, 560}, {7, 540}});
  ws->profile.series.Surface[2] = 3;
  ws->profile.series.Symbol[3] = 17;
  // The process id keeps the folder apart from other runs. The folder is removed before and after
  // the test.
  const fs::path home = fs::temp_directory_path() / ("altimara-editor-" + std::to_string(::getpid()));
  fs::remove_all(home);
  ws->options.folders.personal = home;
  ws->options.FileName = (home / "Runde.alp").string();
  auto e = open();
  e->setCurrent(0, kColSurface);
  e->NaechsterBelag(1);
  EXPECT_EQ(e->currentRow(), 2);
  e->NaechstesSymbol(1);
  EXPECT_EQ(e->currentRow(), 3);
  e->NaechstesSymbol(1);  // none after it: the cursor stays
  EXPECT_EQ(e->currentRow(), 3);
  e->NaechsterBelag(-1);
  EXPECT_EQ(e->currentRow(), 2);

  // The list is saved under the personal folder in "Exporte", named after the profile file with
  // ".txt". The editor then reports the folder and the file name.
  e->ListeSichernClick();
  const fs::path file = home / "Exporte" / "Runde.txt";
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string start = "Punkt\t%\tP/Min\tkm/h\tkm\tH\xf6he\tKommentar\r\n1\t0,0\t120\t20,00\t0,00\t500\t\r\n";
  EXPECT_EQ(text.str().substr(0, start.size()), start);
  EXPECT_NE(text.str().find("\tH\xfctte\r\n"), std::string::npos);
  EXPECT_EQ(prompter.lastText(), "\rTextdatei wurde im Verzeichnis\r\n" + (home / "Exporte" / "").string() +
                                     "Runde.txt\r\nerstellt.");
  fs::remove_all(home);
}

// With no profile loaded, the editor still opens with one row at km "0" and altitude "0".
TEST_F(EditorFixture, EmptyProfileOpensWithOneRow) {
  ws->options.Loaded = false;
  auto e = open();
  ASSERT_EQ(e->table().rowCount(), 1);
  EXPECT_EQ(e->table().cell(0, kColKm), "0");
  EXPECT_EQ(e->table().cell(0, kColAltitude), "0");
}

// A km below the previous row's 4 is lifted to 4 + 1 = 5,00 as soon as it is typed, and the tab
// and newline in the comment are stored as spaces. The take-over writes both into the profile,
// redraws once and marks the profile changed.
TEST_F(EditorFixture, TypedDistanceIsLiftedAndTakenOver) {
  load({{0, 500}, {4, 520}, {5, 560}, {9, 600}});
  auto e = open();
  e->setCurrent(2, kColKm);
  ASSERT_TRUE(e->typeCell(2, kColKm, "1,5"));
  EXPECT_EQ(e->table().cell(2, kColKm), "5,00");
  ASSERT_TRUE(e->typeCell(3, kColComment, "Gipfel\tmit\nTab"));
  e->UebernehmenClick();
  EXPECT_DOUBLE_EQ(ws->profile.series.Distance[2], 5);
  EXPECT_EQ(ws->profile.series.PointLabel[3], "Gipfel mit Tab");
  EXPECT_EQ(redraws, 1);
  EXPECT_TRUE(ws->options.Changed);
}

// Return moves one column right, from altitude to surface. On the last row's comment it appends a
// row 1 km further on (2,00) and moves to that row's speed column.
TEST_F(EditorFixture, EnterWalksTheRowAndAppendsAtTheEnd) {
  load({{0, 500}, {1, 520}});
  auto e = open();
  e->setCurrent(1, kColAltitude);
  key(e->view(), Qt::Key_Return);
  EXPECT_EQ(e->currentColumn(), kColSurface);
  e->setCurrent(1, kColComment);
  key(e->view(), Qt::Key_Return);
  ASSERT_EQ(e->table().rowCount(), 3);
  EXPECT_EQ(e->currentRow(), 2);
  EXPECT_EQ(e->currentColumn(), kColSpeed);
  EXPECT_EQ(e->table().cell(2, kColKm), "2,00");
  // Tab on the last cell of the last row appends too.
  e->setCurrent(2, kColComment);
  key(e->view(), Qt::Key_Tab);
  EXPECT_EQ(e->table().rowCount(), 4);
  // Shift+Enter takes over and closes.
  key(e->view(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(e->result(), QDialog::Accepted);
  EXPECT_EQ(ws->profile.LastIndex, 3);
  EXPECT_TRUE(ws->options.Loaded);
}

// A table at kProfileSlots rows refuses both the row Return would append and the inserted row,
// each with its own message. OK still writes all the points.
TEST_F(EditorFixture, FullTableRefusesNewRows) {
  TDKPType& s = ws->profile.series;
  for (int i = 0; i < kProfileSlots; ++i) s.Distance[i] = i * 0.01;
  ws->profile.LastIndex = kProfileSlots - 1;
  ws->options.Loaded = true;
  auto e = open();
  e->setCurrent(kProfileSlots - 1, kColComment);
  key(e->view(), Qt::Key_Return);
  e->setCurrent(10, kColKm);
  e->ZeileEinfuegenClick();
  EXPECT_EQ(e->table().rowCount(), kProfileSlots);
  ASSERT_EQ(prompter.messages.size(), 2u);
  EXPECT_NE(prompter.lastText().find("25001"), std::string::npos);
  e->OKClick();
  EXPECT_EQ(ws->profile.LastIndex, kProfileSlots - 1);
}

// Four deletes on three rows leave one row, which OK writes as a single point with zero total
// distance.
TEST_F(EditorFixture, DeletingEveryRowLeavesOnePoint) {
  load({{0, 500}, {2, 520}, {5, 560}});
  auto e = open();
  for (int i = 0; i < 4; ++i) {
    e->setCurrent(0, kColKm);
    e->ZeileLoeschenClick();
  }
  EXPECT_EQ(e->table().rowCount(), 1);
  e->OKClick();
  EXPECT_EQ(ws->profile.LastIndex, 0);
  EXPECT_EQ(ws->profile.header.TotalDistance, 0);
}

TEST_F(EditorFixture, BulkFunctionsAskAndReport) {
  load({{0, 500}, {2, 0}, {3, 0}, {5, 30}});
  auto e = open();
  // The zero filter replaces rows 1 and 2 with 500 and reports that count.
  e->NullhoehenFilternClick();
  EXPECT_EQ(prompter.lastText(), "\r2 Nullhöhenwerte wurden neuberechnet.");
  EXPECT_EQ(e->table().cell(2, kColAltitude), "500");

  e->setCurrent(2, kColKm);
  answers = {"1"};
  // 1 lies below the previous row's 2,00, so the value is refused with a message and the cell
  // keeps 3,00.
  e->KilometerKalibrierenClick();
  EXPECT_EQ(asked.back(), "Kilometerwerte neukalibrieren | Alter Wert: 3,00.  -  Neuen Bezugswert eingeben: ");
  EXPECT_EQ(e->table().cell(2, kColKm), "3,00");
  EXPECT_NE(prompter.lastText().find("nicht abnehmen"), std::string::npos);

  sectionMode = true;
  // In section mode the function shows only a refusal and asks nothing, so no answer is queued for
  // it.
  e->KilometerKalibrierenClick();
  EXPECT_EQ(prompter.lastText(), "\rFunktion im Seziermodus nicht möglich!\r\rBitte deaktivieren sie den Seziermodus!");
  sectionMode = false;

  answers = {"22,5"};
  // The speeds are 20 to 23, so the title shows 23,00. With 22,5 only row 3 lies above the
  // threshold and takes row 2's 22, which becomes the reported maximum. With 90 nothing lies
  // above.
  e->TempoFilternClick();
  EXPECT_EQ(asked.back(), "Max-Tempo filtern (23,00 km/h) | Filterschwellenwert eingeben: ");
  EXPECT_EQ(prompter.lastText(), "\rMax-Geschwindigkeit wurde an Schwellenwert (22,00 km/h) angepaßt .");
  answers = {"90"};
  e->TempoFilternClick();
  EXPECT_EQ(prompter.lastText(), "\rSchwellenwert wurde nicht überschritten.");

  e->setCurrent(3, kColAltitude);
  answers = {"5000"};
  // From the last row, a difference of 5000 - 30 = 4970 m is too large to spread.
  e->EndhoehenAnpassungClick();
  EXPECT_NE(prompter.lastText().find("ist zu groß"), std::string::npos);
  answers = {std::nullopt};  // cancelled
  e->HoehenKalibrierenClick();
  EXPECT_EQ(e->table().cell(3, kColAltitude), "30");
  answers = {"130"};
  // After the cancelled prompt left row 3 at 30, the answer 130 moves it by 100.
  e->HoehenKalibrierenClick();
  EXPECT_EQ(e->table().cell(3, kColAltitude), "130");

  // OK writes the filtered table: row 1 keeps the 500 m from the zero filter, and the maximum
  // speed drops to 22.
  e->OKClick();
  EXPECT_EQ(ws->profile.series.Altitude[1], 500);
  EXPECT_EQ(ws->profile.series.Altitude[3], 130);
  EXPECT_DOUBLE_EQ(ws->profile.header.MaxSpeed, 22);  // the filter lowers the maximum
}

// With the threshold 80, the steps from row 0 are 30 and 90 m, so the jump lands on row 2, then
// passes -20 and lands on row 4 (+150). With 20, the first step of 30 m already counts.
TEST_F(EditorFixture, AltitudeJumpFollowsTheThreshold) {
  load({{0, 500}, {1, 530}, {2, 620}, {3, 600}, {4, 750}});
  auto e = open();
  e->setCurrent(0, kColAltitude);
  e->SpringeHoehensprung();
  EXPECT_EQ(e->currentRow(), 2);
  e->SpringeHoehensprung();
  EXPECT_EQ(e->currentRow(), 4);
  altT = 20;
  e->setCurrent(0, kColAltitude);
  e->SpringeHoehensprung();
  EXPECT_EQ(e->currentRow(), 1);
}

TEST_F(EditorFixture, EditedTourSurvivesSaveAndLoad) {
  load({{0, 500}, {2, 520}, {5, 560}, {7, 540}});
  auto e = open();
  e->setCurrent(1, kColKm);
  // The later rows shift by the removed 2 km, so 5 and 7 become 3 and 5.
  e->ZeileLoeschenClick();                      // 0/3/5 km
  e->typeCell(1, kColSurface, "3");
  e->typeCell(2, kColSymbol, "12");
  e->typeCell(2, kColComment, "Aussicht");
  e->setCurrent(2, kColAltitude);
  // The row inserted at the current row 2 pushes the annotated point to index 3. Typed as 4 km,
  // the new row lies between 3 and 5.
  e->ZeileEinfuegenClick();
  e->typeCell(2, kColKm, "4");
  e->typeCell(2, kColAltitude, "575");
  e->OKClick();

  const std::string file = BuildProfileFile(ws->profile, {}, 0);
  auto back = std::make_unique<TProfile>();
  ASSERT_TRUE(ReadProfileBytes(file, *back).ok());
  ASSERT_EQ(back->LastIndex, 3);
  const TDKPType& s = back->series;
  EXPECT_DOUBLE_EQ(s.Distance[1], 3);
  EXPECT_DOUBLE_EQ(s.Distance[2], 4);
  EXPECT_DOUBLE_EQ(s.Distance[3], 5);
  EXPECT_EQ(s.Altitude[2], 575);
  EXPECT_EQ(s.Surface[1], 3);
  EXPECT_EQ(s.Symbol[3], 12);
  EXPECT_EQ(s.PointLabel[3], "Aussicht");
  EXPECT_EQ(s.TimeText[1], "10:20:00");  // times stay with their points
  EXPECT_EQ(s.TimeText[3], "10:30:00");
  EXPECT_EQ(back->header.MaxAltitude, 575);
  EXPECT_DOUBLE_EQ(back->header.TotalDistance, 5);
}

// The cell edit and the delete are two undo steps. Undoing the delete brings back the row with the
// edit, and undoing again restores 560. The take-over is a step too: undoing it restores the
// profile as opened and the Changed flag and redraws once, and redo applies it again.
TEST_F(EditorFixture, UndoAndRedoOfEditsAndOfTheTakeOver) {
  load({{0, 500}, {2, 520}, {5, 560}});
  const auto original = std::make_unique<TProfile>(ws->profile);
  const bool changedBefore = ws->options.Changed;
  auto e = open();
  e->typeCell(2, kColAltitude, "700");
  e->setCurrent(0, kColKm);
  e->ZeileLoeschenClick();
  EXPECT_EQ(e->table().rowCount(), 2);
  e->undoStack().undo();
  EXPECT_EQ(e->table().rowCount(), 3);
  EXPECT_EQ(e->table().cell(2, kColAltitude), "700");
  e->undoStack().undo();
  EXPECT_EQ(e->table().cell(2, kColAltitude), "560");
  e->undoStack().redo();
  EXPECT_EQ(e->table().cell(2, kColAltitude), "700");

  e->UebernehmenClick();
  EXPECT_EQ(ws->profile.series.Altitude[2], 700);
  EXPECT_EQ(ws->profile.header.MaxAltitude, 700);
  const int redrawsAfterApply = redraws;
  e->undoStack().undo();
  EXPECT_EQ(ws->profile.series.Altitude[2], 560);
  EXPECT_EQ(ws->profile.header.MaxAltitude, original->header.MaxAltitude);
  EXPECT_EQ(ws->profile.series.PointLabel[1], original->series.PointLabel[1]);
  EXPECT_EQ(ws->profile.LastIndex, original->LastIndex);
  EXPECT_EQ(ws->options.Changed, changedBefore);
  EXPECT_EQ(redraws, redrawsAfterApply + 1);
  e->undoStack().redo();
  EXPECT_EQ(ws->profile.series.Altitude[2], 700);
  EXPECT_TRUE(ws->options.Changed);
}

// Urzustand restores both the profile and the table as opened and keeps the current column. A
// single undo reverses it.
TEST_F(EditorFixture, RestoreBringsBackTheTourAsOpened) {
  load({{0, 500}, {2, 520}, {5, 560}});
  auto e = open();
  e->typeCell(1, kColAltitude, "900");
  e->UebernehmenClick();
  ASSERT_EQ(ws->profile.series.Altitude[1], 900);
  e->UrzustandClick();
  EXPECT_EQ(ws->profile.series.Altitude[1], 520);
  EXPECT_EQ(e->table().cell(1, kColAltitude), "520");
  EXPECT_EQ(e->currentColumn(), kColAltitude);
  e->undoStack().undo();  // the restore is one step
  EXPECT_EQ(ws->profile.series.Altitude[1], 900);
  EXPECT_EQ(e->table().cell(1, kColAltitude), "900");
}

// Cancelling without a take-over leaves the profile and Changed untouched. After a take-over, the
// test expects the later 630 to reach the profile as well when cancelling.
TEST_F(EditorFixture, CancelLeavesTheProfileUnlessTakenOverBefore) {
  load({{0, 500}, {2, 520}, {5, 560}});
  auto e = open();
  e->typeCell(1, kColAltitude, "900");
  e->AbbruchClick();
  EXPECT_EQ(ws->profile.series.Altitude[1], 520);
  EXPECT_FALSE(ws->options.Changed);

  auto again = open();
  again->typeCell(1, kColAltitude, "610");
  again->UebernehmenClick();
  again->typeCell(2, kColAltitude, "630");
  again->AbbruchClick();
  EXPECT_EQ(ws->profile.series.Altitude[2], 630);
}

// Jump mode shrinks the window to 118 px with a 62 px list and changes its title. It moves the
// window to the anchor's top-left position and keeps the current row.
TEST_F(EditorFixture, JumpModeIsCompactAndCancelLeavesIt) {
  load({{0, 500}, {2, 520}, {5, 560}});
  anchor = [](bool belowToolBar) { return belowToolBar ? QPoint(40, 90) : QPoint(40, 30); };
  auto e = open(1);
  e->show();
  e->JumpClick();
  EXPECT_TRUE(e->jumpMode());
  EXPECT_EQ(e->windowTitle(), "Koordinateneditor (JumpMode)");
  EXPECT_EQ(e->height(), 118);
  EXPECT_EQ(e->view()->height(), 62);
  EXPECT_EQ(e->pos(), QPoint(40, 30));
  EXPECT_EQ(e->currentRow(), 1);
  // Cancel in jump mode only leaves it; the second one closes.
  e->AbbruchClick();
  EXPECT_FALSE(e->jumpMode());
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(e->windowTitle(), "Koordinateneditor");
  // Leaving jump mode restores the full height of 464 px.
  EXPECT_EQ(e->height(), 464);
  EXPECT_GE(e->view()->height(), 321);
  e->AbbruchClick();
  EXPECT_FALSE(e->isVisible());
}

// Each align call switches between the position below the toolbar and the top-left one, starting
// below the toolbar.
TEST_F(EditorFixture, AligningAlternatesBelowTheToolBarAndTheTopLeft) {
  load({{0, 500}, {2, 520}});
  anchor = [](bool belowToolBar) { return belowToolBar ? QPoint(10, 70) : QPoint(10, 20); };
  auto e = open();
  e->show();
  const QPoint expected[] = {{10, 70}, {10, 20}, {10, 70}};
  for (const QPoint& at : expected) {
    e->FensterAusrichten();
    EXPECT_EQ(e->pos(), at);
  }
}

// Each column with functions offers them as a menu, and only its own button is enabled while the
// cursor is in that column. The altitude column enables both altitude buttons, and the comment
// column enables none.
TEST_F(EditorFixture, ColumnMenuAndButtonsFollowTheColumn) {
  load({{0, 500}, {2, 520}, {5, 560}});
  auto e = open();
  struct Case {
    int column;
    QStringList entries;
    const char* button;  // the one button of the column, enabled only there
  } cases[] = {
      {kColSpeed, {"Geschwindigkeitswerte filtern"}, "TempoFiltern"},
      {kColKm, {"Kilometerwerte kalibrieren"}, "KmKalibrieren"},
      {kColAltitude, {"Höhenwerte kalibrieren", "Nullhöhenwerte ausfiltern", "Endhöhenanpassung"}, "Endhoehenanpassung"},
      {kColComment,
       {"Uhrzeit anfügen", "Fahrzeit anfügen", "Höhe voranstellen", "Höhe voranstellen und Zeit entfernen",
        "Kommentar verbergen/anzeigen"},
       nullptr},
  };
  const char* buttons[] = {"TempoFiltern", "KmKalibrieren", "HoehenKalibrieren", "Endhoehenanpassung"};
  for (const Case& c : cases) {
    std::unique_ptr<QMenu> menu(e->columnMenu(c.column));
    ASSERT_NE(menu, nullptr) << c.column;
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->text();
    EXPECT_EQ(texts, c.entries);
    e->setCurrent(1, c.column);
    for (const char* name : buttons) {
      // The altitude column owns two buttons, so HoehenKalibrieren counts as its own as well.
      const bool own = (c.button && std::string(name) == c.button) ||
                       (c.column == kColAltitude && std::string(name) == "HoehenKalibrieren");
      EXPECT_EQ(e->findChild<QPushButton*>(name)->isEnabled(), own) << name << " in column " << c.column;
    }
  }
  // An entry runs its function on the current row.
  e->setCurrent(1, kColComment);
  std::unique_ptr<QMenu> menu(e->columnMenu(kColComment));
  // The last comment entry toggles the hidden mark of the current row.
  menu->actions().last()->trigger();
  EXPECT_EQ(e->table().row(1).comment, ";Hütte");

  // Columns without functions give no menu, and the functions button shows exactly one message
  // there.
  for (int column : {kColPoint, kColGradient, kColPulse, kColSurface, kColSymbol}) {
    EXPECT_EQ(std::unique_ptr<QMenu>(e->columnMenu(column)), nullptr) << column;
    e->setCurrent(1, column);
    prompter.messages.clear();
    e->SpezialfunktionenClick();
    ASSERT_EQ(prompter.messages.size(), 1u) << column;
    EXPECT_EQ(prompter.lastText(),
              "Die Formatierungsfunktionen sind für die fokussierte Spalte nicht verfügbar!\r\rTip: Selektieren Sie "
              "eine Spalte, die diese Funktionen unterstützt.");
  }
}

TEST_F(EditorFixture, SurfaceAndSymbolCellsShowTheirPictures) {
  load({{0, 500}, {2, 520}, {5, 560}});
  // Colour slot kSlotSurfaceB holds colour number 12, which the surface-2 cell must show as its
  // background.
  ws->options.Colors[kSlotSurfaceB] = 12;  // surface 2 in colour number 12
  auto e = open();
  e->typeCell(0, kColSurface, "2");
  e->typeCell(1, kColSymbol, "5");
  e->typeCell(2, kColSurface, "7");  // no surface: no colour
  QAbstractItemModel* m = e->view()->model();
  EXPECT_EQ(m->index(0, kColSurface).data(Qt::BackgroundRole).value<QColor>(), ChartPalette::Colour(12, Qt::black));
  // Surface 7 has no colour, so that cell has no background. Symbol cells have a grey background
  // and a 15 by 15 picture, and a cell without a symbol has no picture.
  EXPECT_FALSE(m->index(2, kColSurface).data(Qt::BackgroundRole).isValid());
  EXPECT_EQ(m->index(1, kColSymbol).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 192));
  const QImage picture = m->index(1, kColSymbol).data(Qt::DecorationRole).value<QImage>();
  EXPECT_EQ(picture.size(), QSize(15, 15));
  EXPECT_FALSE(m->index(0, kColSymbol).data(Qt::DecorationRole).isValid());
  // The drop-down lists draw every code with its picture.
  for (int column : {kColSurface, kColSymbol}) {
    // Entry 0 is "-" and carries no icon, while every code after it has one.
    QAbstractItemDelegate* d = e->view()->itemDelegateForColumn(column);
    std::unique_ptr<QWidget> editor(d->createEditor(e->view()->viewport(), QStyleOptionViewItem(), m->index(0, column)));
    auto* box = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->itemIcon(0).isNull());  // "-"
    for (int i = 1; i < box->count(); ++i) EXPECT_FALSE(box->itemIcon(i).isNull()) << column << " " << i;
  }
}

// With the box off, selection changes reach no track hook. Switching it on reports the current row
// 2 at once. After that, every setCurrent reports its row, even when only the column changes.
TEST_F(EditorFixture, TrackMarkerFollowsTheSelectedRowOnlyWhenOn) {
  load({{0, 500}, {2, 520}, {5, 560}});
  auto e = open();
  QCheckBox* track = nullptr;
  for (QCheckBox* box : e->findChildren<QCheckBox*>()) {
    if (box->text() == "Track-Marker") track = box;
  }
  ASSERT_NE(track, nullptr);
  track->setChecked(false);
  tracked.clear();
  e->setCurrent(2, kColKm);
  EXPECT_TRUE(tracked.empty());
  track->setChecked(true);
  e->setCurrent(1, kColKm);
  e->setCurrent(1, kColAltitude);
  e->setCurrent(0, kColAltitude);
  // Switching it on moves the cursor to the selected row at once.
  EXPECT_EQ(tracked, (std::vector<int>{2, 1, 1, 0}));
  // OK stores the box state in TrackMark.
  e->OKClick();
  EXPECT_TRUE(ws->options.TrackMark);
}

struct PdfPages {
  bool pdf = false;
  qsizetype pages = 0;
};

// Returns whether the file starts as a PDF, and its page count. "/Type /Page" also matches inside
// "/Type /Pages", so the latter count is subtracted. A file that cannot be opened gives false and
// 0.
PdfPages ReadPdf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return {bytes.startsWith("%PDF"), bytes.count("/Type /Page") - bytes.count("/Type /Pages")};
}

// 300 points fill several pages. Only point 1, with the label from load, and point 250 have
// comments, so the commented list fits on one page.
TEST_F(EditorFixture, PrintsTheWholeListOrOnlyTheCommentedRows) {
  load({{0, 500}, {2, 520}});
  for (int i = 0; i < 300; ++i) {
    ws->profile.series.Distance[i] = i * 0.1;
    ws->profile.series.Altitude[i] = 500 + i;
  }
  ws->profile.LastIndex = 299;
  ws->profile.series.PointLabel[250] = ";Gipfel";
  ws->options.FileName = "/tmp/Runde.alp";
  QTemporaryDir dir;
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  printer = &pdf;
  auto e = open();
  struct Case {
    bool commentedOnly;
    bool manyPages;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    const QString path = dir.filePath(c.commentedOnly ? "kommentiert.pdf" : "gesamt.pdf");
    pdf.setOutputFileName(path);
    e->ListeDruckenClick(c.commentedOnly);
    const PdfPages read = ReadPdf(path);
    EXPECT_TRUE(read.pdf) << path.toStdString();
    if (c.manyPages) EXPECT_GT(read.pages, 1);
    else EXPECT_EQ(read.pages, 1);
  }
  EXPECT_TRUE(prompter.messages.empty());

  // A printer that cannot print is reported; a cancelled printer dialog prints nothing.
  pdf.setOutputFileName(dir.filePath("fehlt/liste.pdf"));
  // A file in a folder that does not exist cannot be written, which gives one error message. With
  // no printer, nothing is printed and no further message appears.
  e->ListeDruckenClick(false);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].kind, MsgKind::Error);
  printer = nullptr;
  e->ListeDruckenClick(false);
  EXPECT_EQ(prompter.messages.size(), 1u);
}

// The keys as the window binds them: the comment keys act in the comment column only, F4 asks
// for the column's functions, Ctrl+P moves the window.
TEST_F(EditorFixture, KeysActInTheirColumns) {
  load({{0, 500}, {2, 520}, {5, 560}});
  anchor = [](bool belowToolBar) { return belowToolBar ? QPoint(5, 60) : QPoint(5, 5); };
  auto e = open();
  // Emits the shortcut bound to the given keys and returns false when no shortcut has them.
  auto press = [&](QKeySequence keys) {
    for (QShortcut* s : e->findChildren<QShortcut*>()) {
      if (s->key() == keys) {
        emit s->activated();
        return true;
      }
    }
    return false;
  };
  e->setCurrent(1, kColKm);
  // F9 is bound but changes nothing outside the comment column. In the comment column it toggles
  // the hidden mark.
  ASSERT_TRUE(press(QKeySequence(Qt::Key_F9)));
  EXPECT_EQ(e->table().row(1).comment, "Hütte");
  e->setCurrent(1, kColComment);
  press(QKeySequence(Qt::Key_F9));
  EXPECT_EQ(e->table().row(1).comment, ";Hütte");

  e->setCurrent(1, kColPoint);
  // F4 in a column without functions shows one information message.
  ASSERT_TRUE(press(QKeySequence(Qt::Key_F4)));
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].kind, MsgKind::Information);

  // Ctrl+P aligns the window, which first goes below the toolbar.
  ASSERT_TRUE(press(QKeySequence(Qt::CTRL | Qt::Key_P)));
  EXPECT_EQ(e->pos(), QPoint(5, 60));
}

TEST_F(EditorFixture, CodeCellsDropTheirListDownOnOtherKeys) {
  load({{0, 500}, {2, 520}, {5, 560}});
  auto e = open();
  e->show();
  PointTableView* view = e->view();
  // An open list appears as a combo box inside the viewport.
  auto openBox = [&] { return view->viewport()->findChild<QComboBox*>(); };
  // Arrows and digits keep their meaning; a letter drops the list down.
  e->setCurrent(1, kColSurface);
  // Down moves to the next row without opening the list, while a letter opens it with its popup
  // showing.
  key(view, Qt::Key_Down);
  EXPECT_EQ(e->currentRow(), 2);
  EXPECT_EQ(openBox(), nullptr);
  e->setCurrent(1, kColSurface);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QApplication::sendEvent(view, &letter);
  QComboBox* box = openBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->view()->isVisible());
  // Choosing from the list puts the code into the cell and moves one column right.
  box->setCurrentIndex(3);
  // Activating entry 3 writes "3" into the cell, and once events are processed the cursor sits one
  // column right.
  emit box->activated(3);
  QApplication::processEvents();
  EXPECT_EQ(e->table().cell(1, kColSurface), "3");
  EXPECT_EQ(view->currentIndex().column(), kColSurface + 1);
  // Other columns take the key as typed text, not as a list; the window then closes with that
  // cell editor still open.
  e->setCurrent(1, kColAltitude);
  // In the altitude column the letter opens a text editor, not a list.
  QApplication::sendEvent(view, &letter);
  EXPECT_EQ(qobject_cast<QComboBox*>(QApplication::focusWidget()), nullptr);
}

TEST_F(EditorFixture, RightButtonOnTheCommentButtonsFindsHiddenComments) {
  load({{0, 500}, {2, 520}, {5, 560}, {7, 540}});
  ws->profile.series.PointLabel[2] = ";versteckt";
  auto e = open();
  // Both searches start from the current row 0. The left click stops at row 1's label, and the
  // right-click request skips that label and stops at the hidden comment in row 2.
  auto* next = e->findChild<QPushButton*>("KommentarVor");
  ASSERT_NE(next, nullptr);
  e->setCurrent(0, kColComment);
  next->click();  // left: the next comment longer than two characters
  EXPECT_EQ(e->currentRow(), 1);
  e->setCurrent(0, kColComment);
  emit next->customContextMenuRequested(QPoint(2, 2));  // right: only those beginning with ";"
  EXPECT_EQ(e->currentRow(), 2);
}

}  // namespace
}  // namespace alt
