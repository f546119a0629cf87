/*
 * Checks the data statistics window. It lists the users from the users file and shows, for the
 * chosen user, file counts and byte sums of profiles, maps, databases and year balances, plus free
 * space on the drive. Choosing another user plays a sound and refreshes the figures. Clicking a
 * category's label hands that user's folder to the injected opener.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>

#include "diary/ui/data_statistics_window.h"
#include "model/folder_layout.h"
#include "model/options.h"
#include "model/user_store_fixtures.h"
#include "model/users_file.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeBytes;

class DataStatisticsWindowTest : public ::testing::Test {
 protected:
  // Writes a users file with three names and fills folders for Master and Anna; the third name,
  // "../x", must not reach the window's list.
  void SetUp() override {
    options.folders.base = tmp / "base";
    options.DKPData = (tmp / "alp").string();
    UsersFile file;
    file.Users = {{"Master", {}}, {"Anna", {}}, {"../x", {}}};
    writeBytes(options.folders.base / "Altimara.dat", EncodeUsersFile(file));

    // UserFolders returns an optional, and the dereference relies on it resolving this name.
    const TFolders master = *UserFolders(options.folders, options.DKPData, "Master");
    writeBytes(master.profile / "a.alp", std::string(1000, 'a'));
    writeBytes(master.profile / "b.alp", std::string(234, 'b'));
    writeBytes(master.statistics / "B2025.dat", std::string(12345, 's'));
    const TFolders anna = *UserFolders(options.folders, options.DKPData, "Anna");
    writeBytes(anna.map / "Mtour.jpg", std::string(2048, 'm'));
    writeBytes(anna.data / "Anna.dat", std::string(999, 'd'));
  }

  // A missing label fails the test but yields an empty text, so the remaining checks still run.
  QString text(QWidget& window, const char* name) {
    auto* label = window.findChild<QLabel*>(name);
    EXPECT_NE(label, nullptr) << name;
    return label ? label->text() : QString();
  }

  // Sends a press and a release straight to the widget at 2,2 inside it, so no event loop is
  // needed.
  static void click(QWidget* widget) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }

  TempFolder tmp;
  TOptions options;
  ScriptedPrompter prompter;
  std::vector<fs::path> opened;
  // Records each requested folder and reports success.
  TFormDatenbankstatistik::FolderOpener opener = [this](const fs::path& p) {
    opened.push_back(p);
    return true;
  };
};

TEST_F(DataStatisticsWindowTest, ShowsTheFiguresOfTheCurrentUser) {
  TFormDatenbankstatistik window(options, prompter, nullptr, opener);
  window.show();
  auto* users = window.findChild<QComboBox*>("users");
  ASSERT_NE(users, nullptr);
  // "../x" is left out of the list.
  ASSERT_EQ(users->count(), 2);
  EXPECT_EQ(users->itemText(0), "Master");
  EXPECT_EQ(users->itemText(1), "Anna");
  EXPECT_EQ(users->currentText(), "Master");

  EXPECT_EQ(text(window, "files_profiles"), "2");
  // The byte sum 1000 + 234 = 1234 shows with a dot as the thousands separator.
  EXPECT_EQ(text(window, "bytes_profiles"), "1.234");
  EXPECT_EQ(text(window, "files_databases"), "0");
  EXPECT_EQ(text(window, "files_yearBalances"), "1");
  EXPECT_EQ(text(window, "bytes_yearBalances"), "12.345");
  EXPECT_EQ(text(window, "bytes_maps"), "0");

  // Free space: the figure shown against the drive's own, allowing for other writers meanwhile.
  const QString kb = text(window, "freeKb");
  // Kilobytes show as a dotted number followed by " k"; dropping the two-character suffix and the
  // dots gives the number.
  ASSERT_TRUE(kb.endsWith(" k")) << kb.toStdString();
  bool ok = false;
  const double shownKb = kb.chopped(2).remove('.').toDouble(&ok);
  ASSERT_TRUE(ok) << kb.toStdString();
  const fs::space_info space = fs::space(options.folders.base);
  // The tolerance, 64 MiB expressed in kB, allows for other writers changing the free space
  // between the window's reading and this one.
  EXPECT_NEAR(shownKb, static_cast<double>(space.available / 1024), 64.0 * 1024);
  const QString percent = text(window, "freePercent");
  ASSERT_TRUE(percent.endsWith(" % frei")) << percent.toStdString();
  // chopped(7) strips " % frei".
  const int shownPercent = percent.chopped(7).toInt(&ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(shownPercent, 100.0 * space.available / space.capacity, 1.0);
}

TEST_F(DataStatisticsWindowTest, ChoosingAnotherUserShowsTheirFiguresWithASound) {
  options.UserName = "Master";
  TFormDatenbankstatistik window(options, prompter, nullptr, opener);
  // Construction plays no sound; only the change below does.
  EXPECT_TRUE(prompter.sounds.empty());
  auto* users = window.findChild<QComboBox*>("users");
  ASSERT_NE(users, nullptr);
  users->setCurrentIndex(1);

  EXPECT_EQ(prompter.sounds, std::vector<SoundEvent>{SoundEvent::UserChange});
  EXPECT_EQ(text(window, "files_profiles"), "0");
  EXPECT_EQ(text(window, "files_maps"), "1");
  EXPECT_EQ(text(window, "bytes_maps"), "2.048");
  EXPECT_EQ(text(window, "files_databases"), "1");
  EXPECT_EQ(text(window, "bytes_databases"), "999");
  EXPECT_EQ(text(window, "files_yearBalances"), "0");

  click(window.findChild<QLabel*>("label_maps"));
  click(window.findChild<QLabel*>("label_profiles"));
  // Maps open under base/datas/<user>/mappic, while profiles open under the DKPData folder of the
  // user. They are recorded in click order.
  EXPECT_EQ(opened, (std::vector<fs::path>{options.folders.base / "datas" / "Anna" / "mappic", tmp / "alp" / "Anna"}));
}

TEST_F(DataStatisticsWindowTest, OpensOnTheCurrentUser) {
  options.UserName = "Anna";
  TFormDatenbankstatistik window(options, prompter, nullptr, opener);
  // The list starts on options.UserName.
  EXPECT_EQ(window.findChild<QComboBox*>("users")->currentText(), "Anna");
  EXPECT_EQ(text(window, "bytes_maps"), "2.048");
  click(window.findChild<QLabel*>("label_yearBalances"));
  EXPECT_EQ(opened, std::vector<fs::path>{options.folders.base / "datas" / "Anna" / "stats"});
}

}  // namespace
}  // namespace alt
