/*
 * Shows the database statistics window modally over `parent` with the workspace's options, and
 * returns when the window closes.
 */
#include "shell/ui/database_statistics_launcher.h"

#include "diary/ui/data_statistics_window.h"
#include "model/workspace.h"

namespace alt {

void openDatabaseStatistics(QWidget* parent, Workspace& workspace, Prompter& prompter) {
  TFormDatenbankstatistik window(workspace.options, prompter, parent);
  window.exec();
}

}  // namespace alt
