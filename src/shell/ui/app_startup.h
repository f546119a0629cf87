#pragma once
// The program's start: splash, defaults, main window, event loop.
class QApplication;

namespace alt {

int runAltimara(QApplication& app);

}  // namespace alt
