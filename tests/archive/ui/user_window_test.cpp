// The user window driven through its handlers: the tree, the label, the three commands and the
// two ways out.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <deque>

#include "archive/ui/user_window.h"
#include "model/options.h"
#include "model/user_profile.h"
#include "model/user_store_fixtures.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

class UserWindowTest : public ::testing::Test {
 protected:
  // The base and profile folders go under tmp, and InitUsers sets up the users file so that only
  // Master exists at start.
  UserWindowTest() : users(options) {
    options.folders.base = tmp / "base";
    options.DKPData = (tmp / "alp").string();
    fs::create_directories(options.folders.base);
    users.InitUsers();
  }
  // Replaces the name dialog with a callback that records the title and preset and answers with
  // the next queued name, where nullopt stands for Cancel.
  std::unique_ptr<TFormUserwahl> open() {
    return std::make_unique<TFormUserwahl>(users, options, nullptr, prompter, nullptr,
                                           [this](const std::string& title, const std::string&, const std::string& preset) {
                                             titles.push_back(title);
                                             presets.push_back(preset);
                                             // Each dialog takes one queued answer, so a test must
                                             // queue a name before every command that asks for
                                             // one.
                                             std::optional<std::string> a = names.front();
                                             names.pop_front();
                                             return a;
                                           });
  }
  // Queues the name and runs the new-user command, which asks for it.
  void add(TFormUserwahl& w, const std::string& name) {
    names.push_back(name);
    w.NeuerUser1Click();
  }

  TempFolder tmp;
  TOptions options;
  TUserProfile users;
  ScriptedPrompter prompter;
  std::deque<std::optional<std::string>> names;
  std::vector<std::string> titles, presets;
};

TEST_F(UserWindowTest, NewUsersAreSortedSelectedAndCounted) {
  auto w = open();
  // A fresh store counts only Master.
  EXPECT_EQ(w->countText(), "User (1)");
  add(*w, "Zora");
  add(*w, "berta");
  // The tree is sorted without regard to case, and the newest user is selected and made current.
  EXPECT_EQ(w->shownUsers(), (QStringList{"berta", "Master", "Zora"}));
  EXPECT_EQ(w->tree()->currentItem()->text(0), "berta");
  EXPECT_EQ(w->countText(), "User (3)");
  EXPECT_EQ(users.CurrentUser(), "berta");
  EXPECT_EQ(titles.front(), "Neuen User anlegen");

  // Refused names: the message, nothing added; Cancel and an empty answer do nothing.
  const struct {
    std::optional<std::string> name;
    std::string message;
  } refused[] = {{"ZORA", "Username existiert bereits!"}, {"Sta.ts", "\rUngültiger Username"},
                 {std::string(21, 'n'), "\rUngültiger Username"}, {std::nullopt, ""}, {"", ""}};
  for (const auto& c : refused) {
    // Messages are cleared so that lastText reflects only this attempt, empty where nothing was
    // shown.
    prompter.messages.clear();
    names.push_back(c.name);
    w->NeuerUser1Click();
    EXPECT_EQ(prompter.lastText(), c.message);
  }
  EXPECT_EQ(w->countText(), "User (3)");
}

TEST_F(UserWindowTest, DeletingSelectsTheNodeAtTheNewCountAndMasterIsProtected) {
  auto w = open();
  add(*w, "Anna");
  add(*w, "Bert");
  ASSERT_TRUE(w->SelectUser("Master"));
  // Master can be neither deleted nor renamed; both commands show a message instead.
  w->Loeschen1Click();
  EXPECT_EQ(prompter.lastText(), "Master-User kann nicht gelöscht werden!");
  w->Umbenennen1Click();
  EXPECT_EQ(prompter.lastText(), "Master-User kann nicht umbenannt werden!");

  ASSERT_TRUE(w->SelectUser("Anna"));
  // Answering No to the confirmation keeps Anna.
  prompter.answers.push_back(BtnNo);
  w->Loeschen1Click();
  EXPECT_EQ(w->countText(), "User (3)");
  prompter.answers.push_back(BtnYes);
  w->Loeschen1Click();
  EXPECT_EQ(prompter.lastText(), "\rSoll User 'Anna' wirklich gelöscht werden?");
  // With the new count of 2 the selection moves to the second user in the tree, Master.
  EXPECT_EQ(w->countText(), "User (2)");
  EXPECT_EQ(w->shownUsers(), (QStringList{"Bert", "Master"}));
  EXPECT_EQ(w->tree()->currentItem()->text(0), "Master");  // position 2
}

TEST_F(UserWindowTest, RenameOffersTheOldNameAndKeepsTheTreeInStep) {
  auto w = open();
  add(*w, "Anna");
  ASSERT_TRUE(w->SelectUser("Anna"));
  names.push_back("Carla");
  w->Umbenennen1Click();
  // Rename offers the old name as preset, then shows the new name in sorted place and makes it
  // current.
  EXPECT_EQ(presets.back(), "Anna");
  EXPECT_EQ(titles.back(), "User umbennen");
  EXPECT_EQ(w->shownUsers(), (QStringList{"Carla", "Master"}));
  EXPECT_EQ(users.CurrentUser(), "Carla");
}

TEST_F(UserWindowTest, OkSwitchesToTheSelectionAndAbbruchAlwaysToMaster) {
  {
    auto w = open();
    add(*w, "Anna");
    ASSERT_TRUE(w->SelectUser("Anna"));
    // OK switches to the selection, and both the command caption and the data folder follow the
    // user.
    w->OKClick();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->userCommandCaption(), "&User: Anna");
    EXPECT_EQ(options.folders.data, tmp / "base" / "datas" / "Anna");
  }
  {
    auto w = open();
    // A new window starts on the current user Anna, yet Abbruch switches to Master and its base
    // data folder.
    EXPECT_EQ(w->tree()->currentItem()->text(0), "Anna");
    w->AbbruchClick();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(users.CurrentUser(), "Master");
    EXPECT_EQ(options.folders.data, tmp / "base" / "datas");
  }
  {
    auto w = open();
    ASSERT_TRUE(w->SelectUser("User"));  // the root stands for Master
    w->OKClick();
    EXPECT_EQ(users.CurrentUser(), "Master");
  }
}

}  // namespace
}  // namespace alt
