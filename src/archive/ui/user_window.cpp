/*
 * Manages the users of a TUserProfile store through a UserAdmin: the users appear under one "User"
 * root in the admin's sorted order. Adding, renaming, deleting and switching users go through
 * admin_, and failures are shown by the Prompter. After each successful change, fill rebuilds the
 * whole tree and selects a user by name. Every way out goes through choose, which switches the
 * store before closing: OK switches to the selected user, or to the master user when the root or
 * nothing is selected; Abbruch, Escape and the close button switch to the master user. Names are
 * asked through ask_, which can be injected.
 */
#include "archive/ui/user_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/user_profile.h"
#include "model/users_file.h"
#include "platform/prompter.h"

namespace alt {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

std::optional<std::string> askWithInputBox(QWidget* parent, const std::string& title, const std::string& prompt,
                                           const std::string& preset) {
  bool ok = false;
  const QString text = QInputDialog::getText(parent, q(title), q(prompt), QLineEdit::Normal, q(preset), &ok);
  // Cancel gives nullopt. An accepted empty text gives "", which the callers treat like a cancel.
  if (!ok) return std::nullopt;
  return text.toStdString();
}

}  // namespace

TFormUserwahl::TFormUserwahl(TUserProfile& users, TOptions& options, ConfigStore* settings, Prompter& prompter,
                             QWidget* parent, NameAsker ask)
    : QDialog(parent), users_(users), admin_(users, options, settings), prompter_(prompter), ask_(std::move(ask)) {
  setWindowTitle("Userverwaltung");
  setObjectName("FormUserwahl");
  if (!ask_) {
    ask_ = [this](const std::string& t, const std::string& p, const std::string& v) {
      return askWithInputBox(this, t, p, v);
    };
  }
  auto* layout = new QVBoxLayout(this);
  count_ = new QLabel(this);
  layout->addWidget(count_);
  tree_ = new QTreeWidget(this);
  tree_->setHeaderHidden(true);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(tree_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton("&Abbruch", QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(ok, &QPushButton::clicked, this, &TFormUserwahl::OKClick);
  connect(cancel, &QPushButton::clicked, this, &TFormUserwahl::AbbruchClick);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    // A double click on the root does nothing; a double click on any user node switches to that
    // user and accepts.
    if (item && item != root_) choose(item->text(0).toStdString(), QDialog::Accepted);
  });
  connect(tree_, &QTreeWidget::customContextMenuRequested, this, &TFormUserwahl::showContextMenu);
  connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem*) { prompter_.sound(SoundEvent::Click); });
  connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem*) { prompter_.sound(SoundEvent::Click); });
  connect(new QShortcut(QKeySequence("Ctrl+N"), this), &QShortcut::activated, this, &TFormUserwahl::NeuerUser1Click);
  connect(new QShortcut(QKeySequence("Ctrl+R"), this), &QShortcut::activated, this, &TFormUserwahl::Umbenennen1Click);
  connect(new QShortcut(QKeySequence("Ctrl+D"), this), &QShortcut::activated, this, &TFormUserwahl::Loeschen1Click);
  fill(users_.CurrentUser());
  tree_->setFocus();
}

void TFormUserwahl::fill(const std::string& selected) {
  tree_->clear();
  root_ = new QTreeWidgetItem(tree_, QStringList("User"));
  // clear() has just deleted the old items, including the previous root, so root_ is replaced
  // before anything reads it.
  for (const std::string& name : admin_.SortedUsers()) new QTreeWidgetItem(root_, QStringList(q(name)));
  tree_->expandAll();
  // When `selected` is not shown, the master user is selected instead; if that is missing too, the
  // selection stays as it is.
  if (!SelectUser(selected)) SelectUser(kMasterUser);
  count_->setText(countText());
}

QString TFormUserwahl::countText() const { return "User (" + QString::number(users_.UserCount()) + ")"; }

QStringList TFormUserwahl::shownUsers() const {
  QStringList names;
  // root_ is null only before the first fill, so the guard covers calls made from the constructor.
  for (int i = 0; root_ && i < root_->childCount(); ++i) names << root_->child(i)->text(0);
  return names;
}

bool TFormUserwahl::SelectUser(const std::string& name) {
  // "User" is the root's caption and is matched before any child. Otherwise the first child whose
  // text is exactly equal is selected.
  if (name == "User") {
    tree_->setCurrentItem(root_);
    return true;
  }
  for (int i = 0; i < root_->childCount(); ++i) {
    if (root_->child(i)->text(0).toStdString() == name) {
      tree_->setCurrentItem(root_->child(i));
      return true;
    }
  }
  return false;
}

std::string TFormUserwahl::selectedUser() const {
  QTreeWidgetItem* item = tree_->currentItem();
  return item && item != root_ ? item->text(0).toStdString() : std::string();
}

std::string TFormUserwahl::userCommandCaption() const { return "&User: " + users_.CurrentUser(); }

bool TFormUserwahl::report(const UserResult& r) {
  // Success returns true. A failure with an empty message returns false without a word; only a
  // failure with text beeps and shows the error.
  if (r.ok || r.message.empty()) return r.ok;
  prompter_.beep(MsgKind::Warning);
  prompter_.message(MsgKind::Error, r.message, BtnOk);
  return false;
}

void TFormUserwahl::choose(const std::string& name, int result) {
  prompter_.sound(SoundEvent::UserChange);
  // An empty name (root or no selection) means the master user. If the switch to the chosen user
  // fails, the failure is reported, the store falls back to the master user, and done runs in
  // either case.
  if (!report(admin_.Switch(name.empty() ? std::string(kMasterUser) : name))) admin_.Switch(kMasterUser);
  done(result);
}

void TFormUserwahl::OKClick() { choose(selectedUser(), QDialog::Accepted); }

void TFormUserwahl::AbbruchClick() { choose(kMasterUser, QDialog::Rejected); }

// Routing Escape and the close button through Abbruch makes them switch to the master user as
// well, rather than closing with the store unchanged.
void TFormUserwahl::reject() { AbbruchClick(); }

void TFormUserwahl::NeuerUser1Click() {
  const std::optional<std::string> name = ask_("Neuen User anlegen", "Username eingeben", "");
  if (!name || name->empty()) return;
  // After a successful add, the rebuilt tree selects the new user.
  if (report(admin_.Add(*name))) fill(*name);
}

void TFormUserwahl::Umbenennen1Click() {
  const std::string old = selectedUser();
  if (old.empty()) return;
  // The master user can be neither renamed nor deleted; the context menu hides both entries for
  // it.
  if (old == kMasterUser) {
    prompter_.message(MsgKind::Warning, kMasterRenameText, BtnOk);
    return;
  }
  const std::optional<std::string> name = ask_("User umbennen", "Username eingeben", old);
  if (!name || name->empty()) return;
  if (report(admin_.Rename(old, *name))) fill(*name);
}

void TFormUserwahl::Loeschen1Click() {
  const std::string name = selectedUser();
  if (name.empty()) return;
  if (name == kMasterUser) {
    prompter_.message(MsgKind::Warning, kMasterDeleteText, BtnOk);
    return;
  }
  // Only a Yes in the confirmation deletes. The busy state covers the Delete call and the report
  // of its result.
  if (prompter_.confirm("\rSoll User '" + name + "' wirklich gelöscht werden?") != BtnYes) return;
  prompter_.sound(SoundEvent::Warning);
  prompter_.setBusy(true);
  const bool deleted = report(admin_.Delete(name));
  prompter_.setBusy(false);
  if (!deleted) return;
  fill(users_.CurrentUser());
  // The node whose position (the root counting 0) equals the new user count.
  const int position = users_.UserCount();
  // Overrides fill's selection by count. With 4 users left, the fourth child (index 3) is
  // selected; with 0 users, the root is selected. A count larger than the number of shown nodes
  // keeps fill's selection.
  if (position >= 1 && position <= root_->childCount()) tree_->setCurrentItem(root_->child(position - 1));
  else if (position == 0) tree_->setCurrentItem(root_);
}

void TFormUserwahl::showContextMenu(const QPoint& pos) {
  QMenu menu(this);
  const bool master = selectedUser() == kMasterUser;
  menu.addAction("Neuen User anlegen", this, &TFormUserwahl::NeuerUser1Click);
  menu.addAction("User umbenennen", this, &TFormUserwahl::Umbenennen1Click)->setVisible(!master);
  menu.addAction("Gewählten User löschen", this, &TFormUserwahl::Loeschen1Click)->setVisible(!master);
  menu.exec(tree_->viewport()->mapToGlobal(pos));
}

}  // namespace alt
