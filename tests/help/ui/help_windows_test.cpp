/*
 * Exercises the help, tip and first-steps dialogs through their methods. THelpWindow's built-in
 * pages and search are checked, then TFormTip's stored start-up switch and tip stepping over a
 * QSettingsStore in a temporary directory. TFormErsteSchritte is run with action hooks, showing
 * lessons as its assistant advances.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>

#include "help/ui/first_steps_window.h"
#include "help/ui/help_window.h"
#include "help/ui/tip_window.h"
#include "platform/qsettings_store.h"

namespace alt {
namespace {

TEST(HelpWindow, EveryContentsPageIsBuiltInWithText) {
  const auto docs = THelpWindow::Documents();
  // Each contents entry has a built-in document.
  ASSERT_EQ(docs.size(), HelpContents().size());
  // Each document holds more than 80 characters of text, so no page is empty.
  for (const HelpDocument& d : docs) EXPECT_GT(d.text.size(), 80u) << d.page;
}

TEST(HelpWindow, OpensTopicsAndFindsPagesBySearch) {
  THelpWindow window;
  window.showTopic(404);
  EXPECT_EQ(window.currentPage(), "prozentwerte.html");
  // Topic 805 falls in the settings range, and an unknown topic opens the contents page.
  window.showTopic(805);
  EXPECT_EQ(window.currentPage(), "einstellungen.html");
  window.showTopic(4711);
  EXPECT_EQ(window.currentPage(), "inhalt.html");

  window.search("udev");
  ASSERT_FALSE(window.searchResults().isEmpty());
  // Search results list page titles, not file names.
  EXPECT_EQ(window.searchResults().front(), "FAQ");
  window.search("gibtesnicht");
  EXPECT_TRUE(window.searchResults().isEmpty());
}

TEST(TipWindow, StoresWhetherTipsOpenAtStartAndStepsThroughTheTips) {
  QTemporaryDir dir;
  QSettingsStore store((dir.path() + "/a.conf").toStdString());
  const int count = static_cast<int>(TipsOfTheDay().size());
  {
    // Starting at the last tip makes nextTip wrap around to tip 0.
    TFormTip window(store, count - 1, nullptr);
    EXPECT_TRUE(window.showAtStart());  // nothing stored yet
    const QString last = window.tipText();
    window.nextTip();
    EXPECT_EQ(window.currentTip(), 0);
    EXPECT_NE(window.tipText(), last);
    window.setShowAtStart(false);
    // Closing the dialog stores the switch, and the test checks the stored value "0" below.
    window.done(QDialog::Accepted);
  }
  EXPECT_EQ(store.read("", "Tip").value_or(""), "0");
  TFormTip again(store, 0, nullptr);
  // A new window reads the stored switch back.
  EXPECT_FALSE(again.showAtStart());
}

TEST(FirstStepsWindow, ImportLeadsToTheTakeoverAndFinishReturnsToTheChoice) {
  std::vector<FirstStepsAction> ran;
  bool importWorks = true;
  FirstStepsHooks hooks;
  // Hooks exist only for these three actions; each records that it ran, and the import's result
  // follows importWorks, which is captured by reference so it can change later in the test.
  for (auto a : {FirstStepsAction::Folders, FirstStepsAction::Import, FirstStepsAction::Takeover})
    hooks[a] = [&ran, &importWorks, a] {
      ran.push_back(a);
      return a != FirstStepsAction::Import || importWorks;
    };
  TFormErsteSchritte window(hooks);
  EXPECT_EQ(window.primaryCaption(), "A&ktion ausführen");
  EXPECT_EQ(window.secondaryCaption(), "&Abbruch");

  window.choose(FirstStepsAction::Import);
  // runAction only shows the lesson; the hook runs on the following next().
  window.runAction();
  EXPECT_EQ(window.primaryCaption(), ">> &Weiter");
  EXPECT_TRUE(window.lessonText().contains("Zel4.tur"));
  window.next();  // imports, then shows the takeover lesson
  EXPECT_TRUE(window.lessonText().contains("Übernehmen"));
  window.next();  // the takeover
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_EQ(ran[0], FirstStepsAction::Import);
  EXPECT_EQ(ran[1], FirstStepsAction::Takeover);
  EXPECT_TRUE(window.lessonText().contains("Geschafft"));

  window.finish();
  EXPECT_EQ(window.assistant().stage(), FirstStepsAssistant::Stage::Choice);
  EXPECT_EQ(window.primaryCaption(), "A&ktion ausführen");
  // After finishing, exactly one radio button is checked, and it is the one for changing the
  // database.
  const auto checked = window.findChildren<QRadioButton*>();
  int on = 0;
  for (auto* b : checked)
    if (b->isChecked()) {
      ++on;
      EXPECT_EQ(b->text(), "Aktuellen Datensatz wechseln");
    }
  EXPECT_EQ(on, 1);

  importWorks = false;
  window.choose(FirstStepsAction::Import);
  window.runAction();
  window.next();
  // A failed import shows its own lesson text and keeps Import selected for another try.
  EXPECT_TRUE(window.lessonText().contains("nicht importiert"));
  EXPECT_EQ(window.assistant().selected(), FirstStepsAction::Import);
}

TEST(FirstStepsWindow, AnActionWithoutAHookIsNotReportedAsDone) {
  // Without hooks, any action counts as not done.
  TFormErsteSchritte window({});
  window.choose(FirstStepsAction::NewDatabase);
  window.runAction();
  window.next();
  EXPECT_FALSE(window.assistant().lastActionSucceeded());
  EXPECT_TRUE(window.lessonText().contains("nicht abgeschlossen"));
  window.finish();
  window.finish();  // "&Abbruch" on the choice closes the window
  // The window ends rejected.
  EXPECT_EQ(window.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace alt
