#pragma once
// What the start-up and shutdown steps ask of the windows. The program's main window implements
// it; tests implement it with a recorder, so the order of the steps is checked without a window.
#include <filesystem>
#include <string>

#include "shell/command_line.h"

namespace alt {

struct TOptions;

class StartupView {
 public:
  virtual ~StartupView() = default;

  virtual void splashStep(int step) = 0;
  virtual void closeSplash() = 0;
  // The chart fonts follow the stored smoothing choice.
  virtual void applyFontSmoothing(bool on) = 0;
  virtual void createChartPicture(int width, int height) = 0;
  virtual void showBackgroundPicture(const std::filesystem::path& picture) = 0;
  virtual void setStatusFields(const std::string& points, const std::string& interval, const std::string& pixels) = 0;
  virtual void setStretchBox(int percent) = 0;
  // The user command of the menu bar: its caption, and whether it is shown at all.
  virtual void setUserCommand(const std::string& caption, bool visible) = 0;
  // Toolbars, bars and the window bounds from the settings.
  virtual void applyBarsAndBounds(const TOptions& options) = 0;
  // Maximises the window when it was maximised at the last close.
  virtual void applyWindowState(bool maximised) = 0;
  virtual void showStartHint(const std::string& text) = 0;
  virtual void showTipOfTheDay() = 0;
  virtual void openUserWindow(const std::string& title) = 0;
  virtual void openTourDatabase() = 0;
  virtual void runFirstStepsAssistant() = 0;
  // A profile, archive or other file named on the command line.
  virtual void openFromCommandLine(const CommandLineAction& action) = 0;
};

}  // namespace alt
