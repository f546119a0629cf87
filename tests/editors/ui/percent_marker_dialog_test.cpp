// The percent-marker dialog driven through its handlers on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "editors/ui/percent_marker_dialog.h"
#include "model/profile_file.h"
#include "model/workspace.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

// Each test gets a fresh workspace, a scripted prompter whose last message and sounds the tests
// read back, counters for the rebuild and marker-count hooks, and a log of the help topics
// requested.
struct MarkerFixture : ::testing::Test {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  ScriptedPrompter prompter;
  int rebuilds = 0;
  int countChanges = 0;
  // Every prompt raised through the ask hook returns this value, so a test sets it before the
  // click that triggers the question.
  std::optional<std::string> answer;
  std::vector<int> helpTopics;

  // Fills marker slots from index 1, not 0; for {120, 150, 90} this gives heights 120, 150, 90 at
  // positions 0.5, 1.0 and 1.5 with texts "1 %", "2 %" and "3 %". It also gives the tour one
  // distance point and marks the options as loaded.
  void markers(std::initializer_list<int> heights) {
    int i = 1;
    for (int h : heights) {
      ws->profile.series.MarkerPos[i] = i * 0.5;
      ws->profile.series.MarkerHeight[i] = h;
      ws->profile.series.MarkerText[i] = std::to_string(i) + " %";
      ++i;
    }
    // i starts at 1 and is bumped after every marker, so i - 1 is the number of heights passed in.
    ws->profile.MarkerCount = static_cast<std::uint16_t>(i - 1);
    ws->profile.series.Distance[1] = 5;
    ws->profile.LastIndex = 1;
    ws->options.Loaded = true;
  }

  // Each call builds a new dialog over the workspace as it is at that moment, with every hook
  // wired to the fixture's counters and logs.
  std::unique_ptr<PercentMarkerDialog> open() {
    PercentMarkerHooks h;
    h.rebuild = [this] { ++rebuilds; };
    h.markersChanged = [this] { ++countChanges; };
    h.ask = [this](const std::string&, const std::string&, const std::string&) { return answer; };
    h.help = [this](int topic) { helpTopics.push_back(topic); };
    return std::make_unique<PercentMarkerDialog>(*ws, prompter, std::move(h));
  }

  // Returns MarkerHeight[1..MarkerCount], skipping the unused slot 0, so it shrinks as rows are
  // deleted.
  std::vector<std::int32_t> heights() const {
    const TDKPType& s = ws->profile.series;
    return {s.MarkerHeight.begin() + 1, s.MarkerHeight.begin() + 1 + ws->profile.MarkerCount};
  }
};

// The quick shift moves every height by spin minus first height (100 - 120 = -20). The row shift
// asked at row 1 moves that row from 150 to the answered 200 (+50) and the rows after it by the
// same amount (90 to 140). The rows before it and the spin box stay unchanged.
TEST_F(MarkerFixture, QuickShiftAndShiftFromARow) {
  markers({120, 150, 90});
  auto d = open();
  EXPECT_EQ(d->spin()->value(), 120);
  EXPECT_EQ(d->grid()->item(1, 2)->text(), "150");
  d->spin()->setValue(100);
  d->SchnelljustierungClick();
  d->OKClick();
  EXPECT_EQ(heights(), (std::vector<std::int32_t>{100, 130, 70}));

  // Refilling the markers and reassigning d destroys the first dialog, so the second part starts
  // from unedited data.
  markers({120, 150, 90});
  d = open();
  d->setCurrentRow(1);
  answer = "200";
  d->UmplazierenClick();
  EXPECT_EQ(d->spin()->value(), 120);
  d->OKClick();
  EXPECT_EQ(heights(), (std::vector<std::int32_t>{120, 200, 140}));
}

TEST_F(MarkerFixture, DeletingEveryRowEmptiesTheList) {
  markers({120, 150, 90});
  auto d = open();
  // Four deletes on three rows also check that deleting from an already empty grid does no harm.
  for (int i = 0; i < 4; ++i) d->DeleteClick();
  EXPECT_EQ(d->grid()->rowCount(), 0);
  d->OKClick();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(ws->profile.MarkerCount, 0);
  EXPECT_EQ(ws->profile.series.MarkerText[1], "");
  EXPECT_GE(countChanges, 1);
  EXPECT_TRUE(ws->options.Changed);
}

// Row index 2 is reported as "Zeile 3". On a faulty cell the dialog stays open and the cursor
// moves to that cell. Nothing reaches the workspace, not even the valid edit of row 0, and the
// Changed flag stays false.
TEST_F(MarkerFixture, FaultyCellsKeepTheDialogOpenAndWriteNothing) {
  struct Case {
    int column;
    const char* text;
    const char* message;
  } cases[] = {
      {kMarkerHeight, "hoch", "\"hoch\" ist kein gültiger ganzzahliger Wert (Zeile 3)."},
      {kMarkerText, "", "Der %-Wert in Zeile 3 ist leer. Geben Sie einen Text ein oder löschen Sie die Zeile."},
  };
  for (const Case& c : cases) {
    markers({10, 20, 30, 40, 50});
    // Reset in every pass so the final check sees only this pass's effect.
    ws->options.Changed = false;
    auto d = open();
    d->typeCell(0, kMarkerHeight, "11");
    d->grid()->item(2, c.column)->setText(c.text);  // typed into the grid
    d->OKClick();
    EXPECT_NE(d->result(), QDialog::Accepted);
    EXPECT_EQ(prompter.lastText(), c.message);
    EXPECT_EQ(d->grid()->currentRow(), 2);
    EXPECT_EQ(d->grid()->currentColumn(), c.column);
    EXPECT_EQ(heights(), (std::vector<std::int32_t>{10, 20, 30, 40, 50}));
    EXPECT_EQ(ws->profile.MarkerCount, 5);
    EXPECT_FALSE(ws->options.Changed);
  }
}

// The typed tab is stored as a space. Undo runs newest first: the deletion, then the take-over,
// which restores the workspace text and triggers a second rebuild, then the typed cell. The two
// redos replay the typed text and the take-over.
TEST_F(MarkerFixture, ApplyRebuildsAndCanBeUndone) {
  markers({120, 150});
  auto d = open();
  d->typeCell(1, kMarkerText, "12\t%");
  d->UebernehmenClick();
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(prompter.sounds.back(), SoundEvent::Done);
  EXPECT_EQ(ws->profile.series.MarkerText[2], "12 %");
  d->DeleteClick();
  EXPECT_EQ(d->table().rowCount(), 1);
  d->undoStack().undo();  // the deletion
  EXPECT_EQ(d->table().rowCount(), 2);
  d->undoStack().undo();  // the take-over
  EXPECT_EQ(ws->profile.series.MarkerText[2], "2 %");
  EXPECT_EQ(rebuilds, 2);
  d->undoStack().undo();  // the typed text
  EXPECT_EQ(d->table().cell(1, kMarkerText), "2 %");
  d->undoStack().redo();
  d->undoStack().redo();
  EXPECT_EQ(ws->profile.series.MarkerText[2], "12 %");
}

// The help button must request topic 404, and Shift+Return must accept the dialog and write the
// edited height.
TEST_F(MarkerFixture, KeysAndHelp) {
  markers({120, 150});
  auto d = open();
  d->findChild<QPushButton*>("HilfeButton")->click();
  EXPECT_EQ(helpTopics, std::vector<int>{404});
  d->typeCell(0, kMarkerHeight, "99");
  QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
  QApplication::sendEvent(d.get(), &shiftEnter);
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(ws->profile.series.MarkerHeight[1], 99);
}

// The dialog is shown so the grid can open an item editor. OK must take the text still inside that
// open editor, not the cell's old value.
TEST_F(MarkerFixture, ACellStillBeingTypedCounts) {
  markers({120, 150});
  auto d = open();
  d->show();
  d->grid()->setCurrentCell(1, kMarkerText);
  d->grid()->editItem(d->grid()->item(1, kMarkerText));
  auto* editor = d->grid()->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("17 %");
  d->OKClick();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(ws->profile.series.MarkerText[2], "17 %");
}

// Deleting row 1 removes the 150 marker, so row 1 is then the former third marker. Its
// comma-decimal position "4,25" must be stored as 4.25 and must survive writing and rereading the
// profile bytes.
TEST_F(MarkerFixture, EditedMarkersSurviveSaveAndLoad) {
  markers({120, 150, 90});
  auto d = open();
  d->setCurrentRow(1);
  d->DeleteClick();
  d->typeCell(1, kMarkerPos, "4,25");
  d->OKClick();
  auto back = std::make_unique<TProfile>();
  ASSERT_TRUE(ReadProfileBytes(BuildProfileFile(ws->profile, {}, 0), *back).ok());
  ASSERT_EQ(back->MarkerCount, 2);
  EXPECT_EQ(back->series.MarkerText[2], "3 %");
  EXPECT_DOUBLE_EQ(back->series.MarkerPos[2], 4.25);
  EXPECT_EQ(back->series.MarkerHeight[2], 90);
}

}  // namespace
}  // namespace alt
