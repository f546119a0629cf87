#pragma once
// Opens the "Datenbankstatistik" window over the main window.
class QWidget;

namespace alt {

struct Workspace;

void openDatabaseStatistics(QWidget* parent, Workspace& workspace);

}  // namespace alt
