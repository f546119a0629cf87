/*
 * Shows the Prompter's dialogs, sounds and progress with Qt widgets parented to the window set on
 * QtPrompter. Button sets travel as bit flags: toQt turns a caller's mask into Qt buttons and
 * fromQt maps the pressed Qt button back. The progress and busy calls act on application-wide
 * state: the progress bar, the event loop and the override cursor.
 */
#include "platform/qt_prompter.h"

#include "platform/file_filter.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressBar>

namespace alt {
namespace {

QMessageBox::StandardButtons toQt(unsigned buttons) {
  QMessageBox::StandardButtons out;
  if (buttons & BtnOk) out |= QMessageBox::Ok;
  if (buttons & BtnCancel) out |= QMessageBox::Cancel;
  if (buttons & BtnYes) out |= QMessageBox::Yes;
  if (buttons & BtnNo) out |= QMessageBox::No;
  if (buttons & BtnAbort) out |= QMessageBox::Abort;
  if (buttons & BtnRetry) out |= QMessageBox::Retry;
  if (buttons & BtnIgnore) out |= QMessageBox::Ignore;
  // An empty mask would give a box without buttons, so a mask of 0 yields a box with Ok only.
  return out ? out : QMessageBox::Ok;
}

MsgButton fromQt(int b) {
  switch (b) {
    case QMessageBox::Cancel: return BtnCancel;
    case QMessageBox::Yes: return BtnYes;
    case QMessageBox::No: return BtnNo;
    case QMessageBox::Abort: return BtnAbort;
    case QMessageBox::Retry: return BtnRetry;
    case QMessageBox::Ignore: return BtnIgnore;
    // Ok and any value not listed above come back as BtnOk.
    default: return BtnOk;
  }
}

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

MsgButton QtPrompter::message(MsgKind kind, const std::string& text, unsigned buttons) {
  QMessageBox::Icon icon = QMessageBox::Information;
  if (kind == MsgKind::Error) icon = QMessageBox::Critical;
  if (kind == MsgKind::Warning) icon = QMessageBox::Warning;
  if (kind == MsgKind::Confirmation) icon = QMessageBox::Question;
  // Messages start with "\r" for a blank first line in the original dialogs; trim that here.
  QString body = q(text).replace("\r\n", "\n").replace('\r', '\n').trimmed();
  QMessageBox box(icon, QApplication::applicationName(), body, toQt(buttons), parent_);
  return fromQt(box.exec());
}

void QtPrompter::beep(MsgKind) {
  if (soundsOn_) QApplication::beep();
}

void QtPrompter::sound(SoundEvent) {
  // Every sound event gives the same system beep; the events are not told apart.
  if (soundsOn_) QApplication::beep();
}

void QtPrompter::balloon(const std::string& text) {
  if (balloonHandler_) balloonHandler_(text);
  else message(MsgKind::Information, text, BtnOk);
}

std::optional<std::string> QtPrompter::openFileName(const std::string& title, const std::string& folder,
                                                    const std::string& filter) {
  const QString f = QFileDialog::getOpenFileName(parent_, q(title), q(folder), q(DialogFilterForQt(filter)));
  // An empty result means the dialog was cancelled.
  if (f.isEmpty()) return std::nullopt;
  return f.toStdString();
}

std::optional<std::string> QtPrompter::saveFileName(const std::string& title, const std::string& folder,
                                                    const std::string& suggestedName, const std::string& filter) {
  // With folder "/home/a" and name "t.gpx" the dialog starts at "/home/a/t.gpx"; without a folder
  // it starts at the bare name.
  const QString start = folder.empty() ? q(suggestedName) : q(folder) + "/" + q(suggestedName);
  const QString f = QFileDialog::getSaveFileName(parent_, q(title), start, q(DialogFilterForQt(filter)));
  if (f.isEmpty()) return std::nullopt;
  return f.toStdString();
}

void QtPrompter::progressBegin(int maximum) {
  // Without a progress bar set, all three progress calls do nothing.
  if (!bar_) return;
  bar_->setRange(0, maximum);
  bar_->setValue(0);
  bar_->show();
}

void QtPrompter::progressStep(int position) {
  if (!bar_) return;
  bar_->setValue(position);
  // The event loop must run for the bar to be drawn; user input is held back so that clicks cannot
  // start other work during the task.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtPrompter::progressEnd() {
  if (bar_) bar_->hide();
}

void QtPrompter::setBusy(bool busy) {
  // Qt stacks override cursors, so each setBusy(true) needs its own setBusy(false).
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

}  // namespace alt
