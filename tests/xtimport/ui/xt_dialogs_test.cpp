// The download and service windows on the simulated computer: the windows run modally while a
// timer moves the radio on; message boxes are read and closed as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "xtimport/session/xt_session_support.h"
#include "xtimport/ui/xt_download_dialog.h"
#include "xtimport/ui/xt_service_dialog.h"

namespace alt::testing {
namespace {

constexpr std::int32_t kHostRect[4] = {100, 100, 900, 700};

// Moves the radio one slot per turn of the event loop while `dialog` runs; `step` acts on the
// window. Message boxes are answered with their default button and their texts kept.
class Driver {
 public:
  Driver(SessionRig& rig, QDialog& dialog, std::function<void()> step) : rig_(rig), dialog_(dialog), step_(std::move(step)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { turn(); });
    timer_.start(0);
  }
  std::vector<QString> boxes;

 private:
  void turn() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxes.push_back(box->text());
      box->done(QMessageBox::Ok);
      return;
    }
    if (!dialog_.isVisible()) return;
    if (rig_.harness.stick) rig_.harness.stick->advance(125);
    step_();
    // A window that never ends fails the test instead of hanging it.
    if (++turns_ > 40000) dialog_.done(QDialog::Rejected);
  }
  SessionRig& rig_;
  QDialog& dialog_;
  std::function<void()> step_;
  QTimer timer_;
  int turns_ = 0;
};

TEST(XTServiceDialog, ListsDownloadsTheMarkedRowsOnDoubleClickAndEndsWithSuccess) {
  SessionRig rig(Computer({Tour(3, 40), Tour(4, 50), Tour(5, 30)}));
  XTServiceDialog dialog(nullptr, kHostRect, 1);
  XTServiceSession session(rig.link, rig.harness.clock, dialog, 1, rig.base());
  dialog.attach(session);
  bool clicked = false;
  Driver driver(rig, dialog, [&] {
    if (!clicked && session.listReady() && dialog.list()->topLevelItemCount() == 3) {
      EXPECT_EQ(dialog.list()->currentItem(), dialog.list()->topLevelItem(2));
      EXPECT_TRUE(dialog.deleteButton()->isEnabled());
      dialog.list()->topLevelItem(0)->setSelected(true);
      dialog.list()->topLevelItem(2)->setSelected(true);
      emit dialog.list()->itemDoubleClicked(dialog.list()->topLevelItem(2), 0);
      EXPECT_FALSE(dialog.deleteButton()->isEnabled());
      clicked = true;
    } else if (clicked && session.exitEnabled()) {
      dialog.reject();
    }
  });
  ASSERT_TRUE(dialog.run(session));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(driver.boxes.empty());
  EXPECT_EQ(rig.harness.filesIn(rig.base() / "4711").size(), 2u);
  EXPECT_EQ(session.firstDownload().filename().string(), "XT2007_150624_000.dat");
  EXPECT_EQ(dialog.list()->headerItem()->text(4), QString::fromUtf8("Blöcke"));
}

TEST(XTDownloadDialog, ComputerWithoutToursShowsMessage101AndEndsWithoutSuccess) {
  SessionRig rig(Computer({}));
  XTDownloadDialog dialog(nullptr, kHostRect, 3);
  XTDownloadSession session(rig.link, rig.harness.clock, dialog, 3, rig.base());
  dialog.attach(session);
  Driver driver(rig, dialog, [] {});
  ASSERT_TRUE(dialog.run(session));
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  ASSERT_EQ(driver.boxes.size(), 1u);
  EXPECT_EQ(driver.boxes[0], "Aucuns tourdatas!");
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Des données importer"));
}

TEST(XTDownloadDialog, DownloadsEveryTourAndEndsWithSuccess) {
  SessionRig rig(Computer({Tour(3, 40), Tour(4, 20)}));
  XTDownloadDialog dialog(nullptr, kHostRect, 1);
  XTDownloadSession session(rig.link, rig.harness.clock, dialog, 1, rig.base());
  dialog.attach(session);
  Driver driver(rig, dialog, [] {});
  ASSERT_TRUE(dialog.run(session));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(driver.boxes.empty());
  EXPECT_EQ(session.downloaded().size(), 2u);
}

}  // namespace
}  // namespace alt::testing
