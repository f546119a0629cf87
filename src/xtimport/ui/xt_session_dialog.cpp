/*
 * Builds the modal frame that drives an XTSession: a large label, a busy bar and a row of status
 * panels, with a 50 ms timer that calls the session's tick while a session is set. run sets the
 * session, opens it and enters the event loop only while the session is still open. The session
 * talks back through the view methods. windowDone ends the loop one event-loop turn later, with
 * the session's success as the dialog result, and reject turns closing into a close request while
 * a session is set.
 */
#include "xtimport/ui/xt_session_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QVBoxLayout>

namespace alt {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

XTSessionDialog::XTSessionDialog(QWidget* host, const std::int32_t* hostRect) : QDialog(host), hostRect_(hostRect) {
  setModal(true);
  bigLabel_ = new QLabel(this);
  QFont big = bigLabel_->font();
  big.setPixelSize(20);
  bigLabel_->setFont(big);
  animation_ = new QProgressBar(this);
  animation_->setTextVisible(false);
  // A range of 0 to 0 makes the bar a busy indicator instead of a percentage.
  animation_->setRange(0, 0);
  auto* statusRow = new QHBoxLayout;
  for (auto& panel : status_) {
    panel = new QLabel(this);
    panel->setFrameShape(QFrame::StyledPanel);
    statusRow->addWidget(panel, 1);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bigLabel_);
  layout->addWidget(animation_);
  layout->addLayout(statusRow);
  timer_.setInterval(50);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // session_ is null before run and after it, so a tick that comes from a stopped timer does
    // nothing.
    if (session_) session_->tick();
  });
}

bool XTSessionDialog::run(XTSession& session) {
  session_ = &session;
  if (!session.open()) return false;
  timer_.start();
  // A session that already closed during open gets no event loop; the timer is stopped and true
  // returned all the same.
  if (!session.closed()) exec();
  timer_.stop();
  session_ = nullptr;
  return true;
}

void XTSessionDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!hostRect_) return;
  // Indices 0 and 2 give the horizontal centre, 1 and 3 the vertical one: 100,50,500,350 gives
  // 300,200, and a 200 by 100 dialog moves to 200,150.
  const int cx = (hostRect_[0] + hostRect_[2]) / 2, cy = (hostRect_[1] + hostRect_[3]) / 2;
  move(cx - width() / 2, cy - height() / 2);
}

void XTSessionDialog::showStatus(int panel, const std::string& text) {
  // Panel numbers outside 0..2 are ignored.
  if (panel >= 0 && panel < static_cast<int>(status_.size())) status_[panel]->setText(FromUtf8(text));
}

void XTSessionDialog::showBigLabel(const std::string& text) { bigLabel_->setText(FromUtf8(text)); }

void XTSessionDialog::showMessage(const std::string& text, const std::string& title) {
  // An empty title falls back to the dialog's own window title.
  QMessageBox::information(this, title.empty() ? windowTitle() : FromUtf8(title), FromUtf8(text));
}

bool XTSessionDialog::ask(const std::string& text) {
  return QMessageBox::question(this, windowTitle(), FromUtf8(text), QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

void XTSessionDialog::beep() { QApplication::beep(); }

void XTSessionDialog::setAnimation(bool running) { animation_->setVisible(running); }

void XTSessionDialog::windowDone() {
  // The session may finish inside one of its own calls; the window ends after that call returns.
  if (finishing_) return;
  finishing_ = true;
  // A zero-length timer lets the current session call return before the loop ends; success is read
  // when the timer fires, not now.
  QTimer::singleShot(0, this, [this] { done(session_ && session_->succeeded() ? Accepted : Rejected); });
}

void XTSessionDialog::reject() {
  // While a session runs, the window ends only when the session has ended the link.
  if (session_) {
    session_->requestClose();
    return;
  }
  QDialog::reject();
}

}  // namespace alt
