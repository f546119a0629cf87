#pragma once
// "Erste Schritte Assistent": the choice of actions, their lessons and closing texts. The actions
// themselves belong to the main window, which hands them over as hooks.
#include <QDialog>
#include <functional>
#include <map>

#include "help/first_steps.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextBrowser;

namespace alt {

// Each hook runs one action and says whether it was carried out.
using FirstStepsHooks = std::map<FirstStepsAction, std::function<bool()>>;

class TFormErsteSchritte : public QDialog {
  Q_OBJECT
 public:
  TFormErsteSchritte(FirstStepsHooks hooks, QWidget* parent = nullptr);

  const FirstStepsAssistant& assistant() const { return steps_; }
  void choose(FirstStepsAction action);
  void runAction();   // "A&ktion ausführen"
  void next();        // ">> &Weiter"
  void finish();      // "&Fertig" / "&Abbruch"
  QString lessonText() const;
  QString primaryCaption() const;
  QString secondaryCaption() const;

 private:
  void refresh();

  FirstStepsHooks hooks_;
  FirstStepsAssistant steps_;
  std::map<FirstStepsAction, QRadioButton*> choices_;
  QStackedWidget* pages_;
  QTextBrowser* lesson_;
  QPushButton* primary_;
  QPushButton* secondary_;
};

}  // namespace alt
