// The "&?" menu: the help pages, the topic search, the tip of the day and the first-steps
// assistant with the actions it hands over to the main window.
#include <QDate>

#include "diary/ui/tour_database_window.h"
#include "help/help_topics.h"
#include "help/ui/first_steps_window.h"
#include "help/ui/help_window.h"
#include "help/ui/tip_window.h"
#include "model/workspace.h"
#include "platform/config_store.h"
#include "shell/ui/main_window.h"

namespace alt {

// SharedHelpWindow hands back one shared window, so repeated calls reuse and re-raise it instead
// of opening new ones. When dialogHook_ is set, it receives the window after it has been shown.
void TFormMain::showHelpPage(const std::string& page) {
  THelpWindow& window = SharedHelpWindow(this);
  window.showPage(page);
  window.show();
  window.raise();
  if (dialogHook_) dialogHook_(window);
}

void TFormMain::ThemaSuchen1Click() {
  THelpWindow& window = SharedHelpWindow(this);
  window.showSearch();
  window.show();
  window.raise();
  if (dialogHook_) dialogHook_(window);
}

// The first tip is derived from the day of the year. With dialogHook_ set, the dialog is not run
// modally: the hook gets it and it is then closed as accepted. Either way Tip is rewritten as 1 or
// 0 from the dialog's showAtStart state.
void TFormMain::TipDesTages1Click() {
  TFormTip window(store_, FirstTipForDay(QDate::currentDate().dayOfYear()), this);
  if (dialogHook_) {
    dialogHook_(window);
    window.done(QDialog::Accepted);
  } else {
    window.exec();
  }
  ws_.options.Tip = window.showAtStart() ? 1 : 0;
}

void TFormMain::showTipOfTheDay() { TipDesTages1Click(); }

// Each of the six actions gets a lambda that captures that action and runs runFirstStepsAction.
// The hooks are moved into the dialog.
void TFormMain::ErsteSchritteAssistent1Click() {
  FirstStepsHooks hooks;
  for (FirstStepsAction action :
       {FirstStepsAction::Folders, FirstStepsAction::NewDatabase, FirstStepsAction::DeleteDatabase,
        FirstStepsAction::Import, FirstStepsAction::Takeover, FirstStepsAction::ChangeDatabase})
    hooks[action] = [this, action] { return runFirstStepsAction(action); };
  TFormErsteSchritte window(std::move(hooks), this);
  if (dialogHook_) dialogHook_(window);
  else window.exec();
}

void TFormMain::runFirstStepsAssistant() { ErsteSchritteAssistent1Click(); }

}  // namespace alt

namespace alt {

// The return value tells the assistant whether the step could be carried out. Folders fails when
// no openFolderSettings hook is set. The database actions open the totals page or the tour-data
// page, and Import returns the result of importing Zel4.tur from the program folder. The final
// return covers values outside the listed cases.
bool TFormMain::runFirstStepsAction(FirstStepsAction action) {
  switch (action) {
    case FirstStepsAction::Folders:
      if (!databaseHooks_.openFolderSettings) return false;
      databaseHooks_.openFolderSettings();
      return true;
    case FirstStepsAction::NewDatabase:
    case FirstStepsAction::DeleteDatabase:
      openDatabaseWindow(kPageTotals, false);
      return true;
    case FirstStepsAction::Takeover:
    case FirstStepsAction::ChangeDatabase:
      openDatabaseWindow(kPageTourData, false);
      return true;
    case FirstStepsAction::Import:
      return importTourFile(ws_.options.folders.program / "Zel4.tur");
  }
  return false;
}

}  // namespace alt
