#pragma once
// The help window: contents, search and the page browser over the help pages built into the
// program. One window serves every "&Hilfe" button; asking for a topic brings it to the front.
#include <QDialog>
#include <string>
#include <vector>

#include "help/help_topics.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace alt {

class THelpWindow : public QDialog {
  Q_OBJECT
 public:
  explicit THelpWindow(QWidget* parent = nullptr);

  void showTopic(int topic);
  void showPage(const std::string& page);
  void showSearch();  // "Thema &Suchen...": the search page with the focus in its field
  void search(const QString& query);

  std::string currentPage() const;
  QStringList searchResults() const;  // titles as the result list shows them

  // The help pages as plain texts, for the search.
  static std::vector<HelpDocument> Documents();

 private:
  QTabWidget* tabs_;
  QListWidget* contents_;
  QLineEdit* query_;
  QListWidget* results_;
  QTextBrowser* browser_;
  std::vector<HelpHit> hits_;
};

// Opens the shared help window at a topic; the windows' "&Hilfe" buttons call this.
void ShowHelpTopic(int topic, QWidget* parent = nullptr);
THelpWindow& SharedHelpWindow(QWidget* parent = nullptr);

}  // namespace alt
