#pragma once
// The order of start-up and shutdown: defaults, folders and users when the main window is
// created; settings, command line, users and chart picture when it is shown; window state,
// tips, user choice and the first-steps question on its first activation; state, user record
// and lists at close.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/settings_io.h"

namespace alt {

class ConfigStore;
class Prompter;
class StartupView;
struct Workspace;

struct StartupServices {
  ConfigStore& store;
  Prompter& prompter;
  StartupView& view;
  std::filesystem::path programFolder;
  // Sets up the file association; false on failure. `showErrors`: the person asked for it.
  std::function<bool(bool showErrors)> registerFileType;
};

class StartupController {
 public:
  StartupController(Workspace& workspace, StartupServices services);

  // Main window created: the folders are determined.
  void created();
  // Main window shown: settings, command line, users, chart picture.
  void shown(const std::vector<std::string>& args);
  // First activation: window state, tips, user choice, tour database, first-steps question.
  void firstActivation();
  // Close: window state, the current user's record, "Altimara.sul". False when something could
  // not be written (the program still closes; the person was told where it matters).
  bool shutdown(WindowState state);

  const std::vector<std::string>& warnings() const { return warnings_; }
  const CommandLineAction& commandLine() const { return action_; }

 private:
  void loadSulList();
  void handleFirstStart();
  void handleRegisterSwitch();
  void showStatusFields();

  Workspace& ws_;
  StartupServices s_;
  CommandLineAction action_;
  bool activated_ = false;
  std::vector<std::string> warnings_;
};

// The question of the assistant balloon on the first start; %s is the person's name.
std::string FirstStepsQuestion(const std::string& userName);
// The first lines of the start-hint window.
std::string StartHintText(const std::string& userName);
// The lessons of the first-steps assistant as one message.
std::string FirstStepsText();

}  // namespace alt
