/*
 * Keeps the assistant's stage and selected action as a small state machine, and supplies the
 * German lesson and closing texts for each action. startLesson moves from the choice to the
 * lesson. actionDone records the outcome, picks either the takeover lesson or the closing text,
 * and preselects the usual next action. finish returns to the choice. The window calls these in
 * that order and reads stage() to decide what to show.
 */
#include "help/first_steps.h"

namespace alt {

void FirstStepsAssistant::startLesson() {
  stage_ = Stage::Lesson;
  succeeded_ = false;
}

void FirstStepsAssistant::actionDone(bool succeeded) {
  succeeded_ = succeeded;
  const FirstStepsAction done = selected_;
  // A successful import skips the closing text and goes straight into the takeover lesson, with
  // the stage still Lesson.
  if (done == FirstStepsAction::Import && succeeded) {
    selected_ = FirstStepsAction::Takeover;
    stage_ = Stage::Lesson;
    return;
  }
  stage_ = Stage::Closing;
  // After a failure the selection stays, so the same action is offered again.
  if (!succeeded) return;
  // Preselects what usually follows: Folders leads to NewDatabase, while NewDatabase and
  // DeleteDatabase lead to Import; a successful Takeover or ChangeDatabase keeps its selection.
  switch (done) {
    case FirstStepsAction::Folders:
      selected_ = FirstStepsAction::NewDatabase;
      break;
    case FirstStepsAction::NewDatabase:
    case FirstStepsAction::DeleteDatabase:
      selected_ = FirstStepsAction::Import;
      break;
    default:
      break;
  }
}

void FirstStepsAssistant::finish() {
  // The takeover is no choice of its own; it follows a successful import.
  if (selected_ == FirstStepsAction::Takeover) selected_ = FirstStepsAction::ChangeDatabase;
  stage_ = Stage::Choice;
}

std::string FirstStepsLesson(FirstStepsAction action) {
  switch (action) {
    case FirstStepsAction::Folders:
      return "<h3>ALP-Datenverzeichnis zuweisen</h3><p>Altimara legt Ihre Profildateien, Tourendatenbanken, "
             "Vorschaubilder und Karten in eigenen Ordnern ab. Im nächsten Schritt öffnet sich der "
             "Einstellungsdialog auf der Seite <b>Verzeichnisse</b>: prüfen Sie dort die Ordner und ändern Sie "
             "sie bei Bedarf.</p>";
    case FirstStepsAction::NewDatabase:
      return "<h3>Neue Datensatzdatei anlegen</h3><p>Touren werden in Datensatzdateien (Tourendatenbanken) "
             "gesammelt. Im nächsten Schritt öffnet sich die Tourendatenbank auf der Seite <b>Gesamtdaten</b>; "
             "der Name <b>Übungsdaten</b> ist schon eingetragen. Legen Sie die Datei mit <b>Anlegen</b> an.</p>";
    case FirstStepsAction::DeleteDatabase:
      return "<h3>Datensatzdatei löschen</h3><p>Im nächsten Schritt öffnet sich die Tourendatenbank auf der "
             "Seite <b>Gesamtdaten</b>. Wählen Sie die Datensatzdatei, die Sie nicht mehr brauchen, und löschen "
             "Sie sie. Die Profildateien selbst bleiben erhalten.</p>";
    case FirstStepsAction::Import:
      return "<h3>Import &amp; Datenbankübernahme</h3><p>Im nächsten Schritt wird die Beispieltour "
             "<b>Zel4.tur</b> importiert und als Höhenprofil gezeichnet. Ihre eigenen Touren lesen Sie später "
             "mit <b>Interface Einlesen</b> aus dem Fahrradcomputer oder importieren sie aus Tourdateien.</p>";
    case FirstStepsAction::Takeover:
      return "<h3>Tour in die Datenbank übernehmen</h3><p>Die Beispieltour ist geladen. Im nächsten Schritt "
             "öffnet sich die Tourendatenbank auf der Seite <b>Tourendaten</b>. Ergänzen Sie die Angaben zur "
             "Tour und drücken Sie <b>Übernehmen</b>.</p>";
    case FirstStepsAction::ChangeDatabase:
      return "<h3>Aktuellen Datensatz wechseln</h3><p>Im nächsten Schritt öffnet sich die Tourendatenbank auf "
             "der Seite <b>Tourendaten</b>. Wählen Sie dort die Datensatzdatei, in die neue Touren übernommen "
             "werden sollen.</p>";
  }
  // Reached only for a value outside the enumeration, and the empty text leaves the lesson blank.
  return {};
}

std::string FirstStepsClosing(FirstStepsAction action, bool succeeded) {
  if (!succeeded) {
    // A failed import gets a text about the sample tour, and any other failure gets the general
    // one.
    return action == FirstStepsAction::Import
               ? "<p>Die Beispieltour konnte nicht importiert werden. Sie können die Lektion später wiederholen.</p>"
               : "<p>Diese Lektion wurde nicht abgeschlossen. Sie können sie jederzeit wiederholen.</p>";
  }
  switch (action) {
    case FirstStepsAction::Folders:
      return "<p>Die Verzeichnisse sind eingerichtet. Als Nächstes legen Sie eine Datensatzdatei an.</p>";
    case FirstStepsAction::NewDatabase:
    case FirstStepsAction::DeleteDatabase:
      return "<p>Die Datensatzdateien sind bereit. Als Nächstes importieren Sie eine Tour.</p>";
    // Takeover and ChangeDatabase end here; a successful Import reaches the takeover lesson
    // through actionDone instead of this text.
    default:
      return "<p>Geschafft! Über das Hilfemenü können Sie den Assistenten jederzeit erneut aufrufen.</p>";
  }
}

}  // namespace alt
