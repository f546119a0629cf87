#pragma once
// The page "Zwischenzeiten" of the analysis window: the split table with its fields, the recovery
// span, the comments of the selected split and the table's popup menu.
#include <QWidget>
#include <functional>

#include "analysis/split_table.h"
#include "analysis/ui/page_clipboard.h"
#include "model/options.h"

class QLabel;
class QMenu;
class QSpinBox;
class QTableWidget;

namespace alt {

class Prompter;

class TSplitTimesPage : public QWidget {
 public:
  TSplitTimesPage(const TProfile& profile, const TOptions& options, Prompter& prompter, PageClipboard clipboard,
                  QWidget* parent = nullptr);

  // `BuildSplitTable`: fills the fields and the table; the window calls it when it becomes active.
  void BuildSplitTable();
  // A row was selected: the comments of the split before it and of its own.
  void SelectRow(int row);
  // The recovery span in seconds, as "Erholungszeit:" shows it.
  int recoverySeconds() const;
  void setRecoverySeconds(int seconds);
  // "Liste Sichern": the table as a text file in the export folder.
  void SaveSplitListClick();
  // "Kopieren": the table as text on the clipboard.
  void CopyClick();
  // The popup menu as a click at `y` below the table's top would open it; null on the header row.
  QMenu* popupMenuAt(int y);

  const SplitTable& table() const { return table_; }

 private:
  void buildWidgets();

  const TProfile& profile_;
  const TOptions& options_;
  Prompter& prompter_;
  PageClipboard clipboard_;
  SplitTable table_;
  QSpinBox* recovery_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QMenu* popup_ = nullptr;
};

}  // namespace alt
