/*
 * Checks the help logic without windows: HelpPageForTopic maps topic numbers to page files,
 * SearchHelp ranks the pages that hold every query word, and FirstTipForDay picks a tip index for
 * any day. FirstStepsAssistant is driven from a chosen action through its lesson to the closing
 * stage and the next suggested action.
 */
#include <gtest/gtest.h>

#include "help/first_steps.h"
#include "help/help_topics.h"

namespace alt {
namespace {

TEST(HelpTopics, TopicNumbersOpenTheirPagesAndUnknownOnesTheContents) {
  const struct {
    int topic;
    const char* page;
  } cases[] = {
      {201, "seitensetup.html"}, {208, "bildauswahl.html"}, {404, "prozentwerte.html"}, {701, "user.html"},
      {800, "einstellungen.html"}, {812, "einstellungen.html"}, {899, "einstellungen.html"},
      {900, "firmware.html"},    {0, "inhalt.html"},        {-1, "inhalt.html"},        {799, "inhalt.html"},
  };
  // The whole range 800 to 899 opens the settings page, while 799, 0 and negative numbers fall
  // back to the contents page.
  for (const auto& c : cases) EXPECT_EQ(HelpPageForTopic(c.topic), c.page) << c.topic;
}

TEST(HelpSearch, FindsPagesWithEveryWordIgnoringCaseMostMatchesFirst) {
  const std::vector<HelpDocument> docs = {
      {"a.html", "Drucken", "Der Drucker druckt das Profil."},
      {"b.html", "Profile", "Profil laden, Profil speichern, Profil verketten."},
      {"c.html", "Karten", "Karten und Bilder."},
  };
  // Spaces around the query and upper case do not matter.
  const auto hits = SearchHelp(docs, "  PROFIL ");
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].page, "b.html");  // the title counts as well: four matches against one
  EXPECT_EQ(hits[1].page, "a.html");

  EXPECT_EQ(SearchHelp(docs, "profil karten").size(), 0u);  // no page holds both
  EXPECT_EQ(SearchHelp(docs, "bilder KARTEN").size(), 1u);
  // A blank query finds nothing at all.
  EXPECT_TRUE(SearchHelp(docs, "   ").empty());
}

TEST(HelpTips, FirstTipOfADayIsAlwaysAValidTip) {
  const int n = static_cast<int>(TipsOfTheDay().size());
  ASSERT_GT(n, 1);
  // Negative days and days past the tip count must still land inside the list.
  for (int day : {-400, -1, 0, 1, n, 366, 100000}) {
    const int tip = FirstTipForDay(day);
    EXPECT_GE(tip, 0);
    EXPECT_LT(tip, n);
  }
  // Neighbouring days start at different tips.
  EXPECT_NE(FirstTipForDay(1), FirstTipForDay(2));
  for (const std::string& tip : TipsOfTheDay()) EXPECT_EQ(tip.find('&'), std::string::npos) << tip;
}

TEST(FirstSteps, EachActionLeadsToTheLessonThatUsuallyFollows) {
  using A = FirstStepsAction;
  using S = FirstStepsAssistant::Stage;
  const struct {
    A action;
    bool succeeded;
    S stage;
    A next;
  } cases[] = {
      {A::Folders, true, S::Closing, A::NewDatabase},
      {A::NewDatabase, true, S::Closing, A::Import},
      {A::DeleteDatabase, true, S::Closing, A::Import},
      {A::Import, true, S::Lesson, A::Takeover},
      {A::Import, false, S::Closing, A::Import},
      {A::Folders, false, S::Closing, A::Folders},
      {A::ChangeDatabase, true, S::Closing, A::ChangeDatabase},
  };
  // Each case selects an action, starts its lesson and reports the outcome; a successful import
  // goes on into the takeover lesson, while a failed action stays selected.
  for (const auto& c : cases) {
    FirstStepsAssistant steps;
    steps.select(c.action);
    steps.startLesson();
    EXPECT_EQ(steps.stage(), S::Lesson);
    steps.actionDone(c.succeeded);
    EXPECT_EQ(steps.stage(), c.stage) << static_cast<int>(c.action);
    EXPECT_EQ(steps.selected(), c.next) << static_cast<int>(c.action);
  }
}

TEST(FirstSteps, TakeoverEndsWithTheChoiceOnChangingTheDatabase) {
  FirstStepsAssistant steps;
  steps.select(FirstStepsAction::Import);
  steps.startLesson();
  steps.actionDone(true);
  steps.actionDone(true);  // the takeover
  EXPECT_EQ(steps.stage(), FirstStepsAssistant::Stage::Closing);
  // Finishing the closing stage returns to the choice with changing the database selected.
  steps.finish();
  EXPECT_EQ(steps.stage(), FirstStepsAssistant::Stage::Choice);
  EXPECT_EQ(steps.selected(), FirstStepsAction::ChangeDatabase);
}

}  // namespace
}  // namespace alt
