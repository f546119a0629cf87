#pragma once
// TFormUserwahl ("Userverwaltung", at start "User auswählen"): the users as a tree under "User",
// switching to one of them, and creating, renaming and deleting users. Every way out switches
// the user store: OK to the chosen user, Abbruch to "Master".
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "archive/user_admin.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace alt {

class ConfigStore;
class Prompter;
class TUserProfile;
struct TOptions;

class TFormUserwahl : public QDialog {
  Q_OBJECT
 public:
  // Asks for a name (title, prompt, preset); nullopt when the person cancels.
  using NameAsker =
      std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)>;

  // `ask` defaults to an input box.
  TFormUserwahl(TUserProfile& users, TOptions& options, ConfigStore* settings, Prompter& prompter,
                QWidget* parent = nullptr, NameAsker ask = {});

  void OKClick();
  void AbbruchClick();
  void NeuerUser1Click();
  void Umbenennen1Click();
  void Loeschen1Click();
  // Selects the node of `name` ("User" for the root); false when there is none.
  bool SelectUser(const std::string& name);

  // Escape and the window's close button: as Abbruch.
  void reject() override;

  QTreeWidget* tree() const { return tree_; }
  QString countText() const;
  // The user names in tree order, below the root.
  QStringList shownUsers() const;
  // The main window's user command after the window closed.
  std::string userCommandCaption() const;

 private:
  void fill(const std::string& selected);
  std::string selectedUser() const;  // empty for the root or no selection
  bool report(const UserResult& r);
  void choose(const std::string& name, int result);
  void showContextMenu(const QPoint& pos);

  TUserProfile& users_;
  UserAdmin admin_;
  Prompter& prompter_;
  NameAsker ask_;
  QTreeWidget* tree_ = nullptr;
  QLabel* count_ = nullptr;
  QTreeWidgetItem* root_ = nullptr;
};

}  // namespace alt
