#pragma once
// The steps of the first-steps assistant: a choice of five actions, the lesson of the chosen one,
// the action itself with its closing text, and the action that usually comes next.
#include <string>

namespace alt {

enum class FirstStepsAction { Folders, NewDatabase, DeleteDatabase, Import, ChangeDatabase, Takeover };

class FirstStepsAssistant {
 public:
  enum class Stage { Choice, Lesson, Closing };

  Stage stage() const { return stage_; }
  FirstStepsAction selected() const { return selected_; }
  void select(FirstStepsAction action) { selected_ = action; }

  // "A&ktion ausführen": the lesson of the selected action.
  void startLesson();
  // ">> &Weiter" after the action ran: an import that succeeded leads to the takeover lesson,
  // everything else to its closing text. Also preselects the action that usually follows.
  void actionDone(bool succeeded);
  // "&Fertig": back to the choice.
  void finish();

  bool lastActionSucceeded() const { return succeeded_; }

 private:
  Stage stage_ = Stage::Choice;
  FirstStepsAction selected_ = FirstStepsAction::Folders;
  bool succeeded_ = false;
};

std::string FirstStepsLesson(FirstStepsAction action);
std::string FirstStepsClosing(FirstStepsAction action, bool succeeded);

}  // namespace alt
