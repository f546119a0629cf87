/*
 * Builds the assistant dialog as two stacked pages, the radio-button choice and a text browser for
 * lessons and closing texts, and drives a FirstStepsAssistant through them. From the choice, the
 * primary button starts the lesson; otherwise it calls next(), which runs the selected action's
 * hook, passes the result to the assistant and shows what follows. The secondary button finishes
 * or cancels. refresh() turns the assistant's stage into the page, the captions and the enabled
 * state, so each step changes the assistant first and refreshes afterwards.
 */
#include "help/ui/first_steps_window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace alt {
namespace {

// Builds one titled box with a greyed-out note above its radio buttons, which the layout reparents
// into the box.
QGroupBox* Group(const char* title, const char* note, std::initializer_list<QRadioButton*> buttons, QWidget* parent) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  auto* layout = new QVBoxLayout(box);
  auto* hint = new QLabel(QString::fromUtf8(note), box);
  hint->setEnabled(false);
  layout->addWidget(hint);
  for (QRadioButton* b : buttons) layout->addWidget(b);
  return box;
}

}  // namespace

TFormErsteSchritte::TFormErsteSchritte(FirstStepsHooks hooks, QWidget* parent)
    : QDialog(parent),
      hooks_(std::move(hooks)),
      pages_(new QStackedWidget(this)),
      lesson_(new QTextBrowser(this)),
      primary_(new QPushButton(this)),
      secondary_(new QPushButton(this)) {
  setWindowTitle("Erste Schritte Assistent");
  setObjectName("FirstStepsWindow");
  resize(520, 420);

  // The five choices sit in three boxes but exclude each other as one group.
  auto* group = new QButtonGroup(this);
  // Each radio button joins the shared group and choices_, and checking it selects its action in
  // the assistant.
  auto radio = [this, group](FirstStepsAction action, const char* caption) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), this);
    group->addButton(b);
    choices_[action] = b;
    connect(b, &QRadioButton::toggled, this, [this, action](bool on) {
      if (on) steps_.select(action);
    });
    return b;
  };
  auto* choicePage = new QWidget(this);
  auto* choiceLayout = new QVBoxLayout(choicePage);
  choiceLayout->addWidget(new QLabel("<b>Was wollen Sie tun?</b>", choicePage));
  choiceLayout->addWidget(Group("Grundeinstellungen", "(einmalige Aktion)",
                                {radio(FirstStepsAction::Folders, "ALP-Datenverzeichnis zuweisen")}, choicePage));
  choiceLayout->addWidget(Group("Datensatzwartung", "(selten wiederkehrende Aktionen)",
                                {radio(FirstStepsAction::NewDatabase, "Neue Datensatzdatei anlegen"),
                                 radio(FirstStepsAction::DeleteDatabase, "Datensatzdatei löschen")},
                                choicePage));
  choiceLayout->addWidget(Group("Datenübernahme", "(sehr häufige Aktionen)",
                                {radio(FirstStepsAction::Import, "Import && Datenbankübernahme"),
                                 radio(FirstStepsAction::ChangeDatabase, "Aktuellen Datensatz wechseln")},
                                choicePage));
  choiceLayout->addStretch();
  pages_->addWidget(choicePage);
  lesson_->setObjectName("FirstStepsLesson");
  pages_->addWidget(lesson_);

  connect(primary_, &QPushButton::clicked, this, [this] {
    if (steps_.stage() == FirstStepsAssistant::Stage::Choice) runAction();
    else next();
  });
  connect(secondary_, &QPushButton::clicked, this, &TFormErsteSchritte::finish);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(primary_);
  buttons->addWidget(secondary_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);
  // Shows the choice page with the assistant's initial selection, Folders, checked.
  refresh();
}

void TFormErsteSchritte::choose(FirstStepsAction action) {
  if (auto it = choices_.find(action); it != choices_.end()) it->second->setChecked(true);
  // Also selected directly, since checking a button that is already checked emits no toggled
  // signal.
  steps_.select(action);
}

void TFormErsteSchritte::runAction() {
  steps_.startLesson();
  refresh();
}

void TFormErsteSchritte::next() {
  if (steps_.stage() != FirstStepsAssistant::Stage::Lesson) return;
  const FirstStepsAction action = steps_.selected();
  const auto hook = hooks_.find(action);
  // A missing or empty hook counts as a failed action.
  const bool ok = hook != hooks_.end() && hook->second && hook->second();
  steps_.actionDone(ok);
  // Only the closing text is set here, because refresh() writes no text in the Closing stage;
  // after a successful import the stage stays Lesson and refresh() shows the takeover lesson.
  if (steps_.stage() == FirstStepsAssistant::Stage::Closing) {
    lesson_->setHtml(QString::fromStdString(FirstStepsClosing(action, ok)));
    refresh();
    return;
  }
  refresh();
}

void TFormErsteSchritte::finish() {
  // On the choice page the secondary button reads "&Abbruch" and closes the dialog.
  if (steps_.stage() == FirstStepsAssistant::Stage::Choice) {
    reject();
    return;
  }
  // The assistant finishes first, so its Takeover selection is already mapped to ChangeDatabase
  // when the radio button is checked.
  steps_.finish();
  choose(steps_.selected());
  refresh();
}

QString TFormErsteSchritte::lessonText() const { return lesson_->toPlainText(); }
QString TFormErsteSchritte::primaryCaption() const { return primary_->text(); }
QString TFormErsteSchritte::secondaryCaption() const { return secondary_->text(); }

void TFormErsteSchritte::refresh() {
  switch (steps_.stage()) {
    case FirstStepsAssistant::Stage::Choice:
      pages_->setCurrentIndex(0);
      choose(steps_.selected());
      primary_->setText("A&ktion ausführen");
      primary_->setEnabled(true);
      secondary_->setText("&Abbruch");
      break;
    case FirstStepsAssistant::Stage::Lesson:
      pages_->setCurrentIndex(1);
      lesson_->setHtml(QString::fromStdString(FirstStepsLesson(steps_.selected())));
      primary_->setText(">> &Weiter");
      primary_->setEnabled(true);
      secondary_->setText("&Fertig");
      break;
    case FirstStepsAssistant::Stage::Closing:
      pages_->setCurrentIndex(1);
      primary_->setText(">> &Weiter");
      // In the closing stage only "&Fertig" leads on.
      primary_->setEnabled(false);
      secondary_->setText("&Fertig");
      break;
  }
}

}  // namespace alt
