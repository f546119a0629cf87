// The extended search dialog: its stored bound sets, the bounds of the last search, and the
// search it runs from the tour browser.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "diary/diary_fixtures.h"
#include "diary/ui/extended_search_dialog.h"
#include "diary/ui/tour_database_window.h"
#include "platform/qsettings_store.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

using testing::MakeRecord;
using testing::UserTree;

// The settings store lives in a file under the temporary tree, so stored bound sets persist
// between the dialogs of one test.
class ExtendedSearchDialogTest : public ::testing::Test {
 protected:
  ExtendedSearchDialogTest() : store((tree.tmp / "Altimara.conf").string()) {}

  // Bound fields are named bound0, bound1 and so on; field k has its lower bound at 2k and its
  // upper at 2k + 1.
  QLineEdit* bound(QDialog& d, int i) { return d.findChild<QLineEdit*>(QString("bound%1").arg(i)); }

  UserTree tree;
  QSettingsStore store;
};

TEST_F(ExtendedSearchDialogTest, NamedSetsAreStoredAndChosenAgain) {
  TFormEWSuche d(&store);
  bound(d, 2 * kSearchDistance)->setText("20");
  bound(d, 2 * kSearchDistance + 1)->setText("60");
  bound(d, 2 * kSearchMaxSpeed + 1)->setText("45");
  // The value is the combo index minus one, with index 0 standing for -1, meaning no bound.
  d.findChild<QComboBox*>("difficultyFrom")->setCurrentIndex(3);  // 2
  // Loading the empty set also clears the difficulty chosen above, which is why the stored set has
  // -1 there.
  d.SetChosen(3);  // "Profil4": loads an empty set first
  EXPECT_EQ(bound(d, 2 * kSearchDistance)->text(), "");
  bound(d, 2 * kSearchDistance)->setText("20");
  bound(d, 2 * kSearchClimb + 1)->setText("900");
  d.findChild<QComboBox*>("categoryTo")->setCurrentIndex(6);  // 5
  d.SpeichernClick();
  // The value holds the 16 bound texts, then difficulty from and to, then category from and to.
  // The 900 sits at index 5, the climb's upper bound.
  EXPECT_EQ(store.read("Suche", "P4"), "20,,,,,900,,,,,,,,,,,-1,-1,-1,5");

  d.EingabefelderLoeschenClick();
  // Clearing the fields gives the default bounds.
  EXPECT_EQ(BoundsText(d.Bounds()), BoundsText(ExtendedBounds{}));
  d.SetChosen(3);
  EXPECT_EQ(bound(d, 2 * kSearchDistance)->text(), "20");
  EXPECT_EQ(bound(d, 2 * kSearchClimb + 1)->text(), "900");
  EXPECT_EQ(d.Bounds().categoryTo, 5);

  // The tenth set is "Profil0", kept as "P0".
  EXPECT_EQ(SearchSetValueName(9), "P0");
  d.SetChosen(9);
  d.SpeichernClick();
  EXPECT_TRUE(store.read("Suche", "P0").has_value());
  EXPECT_FALSE(store.read("Suche", "EW").has_value());  // only a search keeps its bounds
}

TEST_F(ExtendedSearchDialogTest, LastSearchOpensAgain) {
  {
    TFormEWSuche d(&store);
    bound(d, 2 * kSearchDuration)->setText("2");
    d.findChild<QComboBox*>("difficultyTo")->setCurrentIndex(5);  // 4
    d.SuchenClick();
    // Searching accepts the dialog and stores its bounds, which the next dialog reads back.
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  TFormEWSuche again(&store);
  EXPECT_EQ(bound(again, 2 * kSearchDuration)->text(), "2");
  EXPECT_EQ(again.Bounds().difficultyTo, 4);
  // Untouched combos stay at -1.
  EXPECT_EQ(again.Bounds().difficultyFrom, -1);
}

TEST_F(ExtendedSearchDialogTest, BrowserSearchesWithTheConfirmedBounds) {
  TourDbStore db(tree.folders);
  ASSERT_TRUE(db.Create("Touren").ok);
  TTotType totals;
  const struct {
    const char* profile;
    float km;
  } tours[] = {{"Kurz.alp", 10}, {"Mittel.alp", 50}, {"Lang.alp", 100}};
  for (const auto& t : tours) {
    const TourRecord r = MakeRecord(t.profile, t.profile, t.km, "01:00:00");
    ASSERT_TRUE(db.Append("Touren.dat", r, FiguresOf(r), totals).ok);
  }
  Workspace ws;
  ws.options.folders = tree.folders;
  ws.options.personal.Dataname = "Touren.dat";
  ScriptedPrompter prompter;
  TourDbWindowServices services;
  services.store = &store;
  bool confirm = true;
  // The hook stands in for running the dialog: it fills the bounds, then confirms or rejects.
  services.dialogHook = [&](QDialog& d) {
    auto& search = dynamic_cast<TFormEWSuche&>(d);
    bound(search, 2 * kSearchDistance)->setText("20");
    bound(search, 2 * kSearchDistance + 1)->setText("100");
    if (confirm) search.SuchenClick();
    else search.reject();
  };
  TFormTourenDaten w(ws, ws.totals, prompter, services);
  w.ESucheDialogClick();
  ASSERT_EQ(w.Hits().size(), 2u);  // bounds included
  EXPECT_EQ(w.Hits()[0].profileFile, "Mittel.alp");
  EXPECT_EQ(w.Hits()[1].profileFile, "Lang.alp");
  // Hit numbers are record positions in file order, counted from 1.
  EXPECT_EQ(w.Hits()[1].number, 3);

  // A cancelled dialog leaves the last result as it was.
  confirm = false;
  w.ESucheDialogClick();
  EXPECT_EQ(w.Hits().size(), 2u);
}

}  // namespace
}  // namespace alt
