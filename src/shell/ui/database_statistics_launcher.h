#pragma once
// Opens the "Datenbankstatistik" window over the main window.
class QWidget;

namespace alt {

class Prompter;
struct Workspace;

void openDatabaseStatistics(QWidget* parent, Workspace& workspace, Prompter& prompter);

}  // namespace alt
