#pragma once
// The frame both XT windows share: modal, titled, centred on the host's rectangle, a status bar
// of three panels, a big label and a timer that lets the session run what is due. Closing the
// window only asks the session to close; the window ends when the session says it finished.
#include <QDialog>
#include <QTimer>
#include <array>
#include <cstdint>

#include "xtimport/xt_session.h"

class QLabel;
class QProgressBar;

namespace alt {

class XTSessionDialog : public QDialog, public XTSessionView {
 public:
  XTSessionDialog(QWidget* host, const std::int32_t* hostRect);
  // Sets the session, opens it and runs the window; the dialog result is the session's success.
  // False without a window when the link did not start.
  bool run(XTSession& session);

  // XTSessionView
  void showStatus(int panel, const std::string& text) override;
  void showBigLabel(const std::string& text) override;
  void showMessage(const std::string& text, const std::string& title) override;
  bool ask(const std::string& text) override;
  void beep() override;
  void setAnimation(bool running) override;
  void windowDone() override;
  // "Abbruch" and the close button: the session ends the link first.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  QLabel* bigLabel_;
  QProgressBar* animation_;
  std::array<QLabel*, 3> status_{};
  XTSession* session_ = nullptr;

 private:
  QTimer timer_;
  const std::int32_t* hostRect_;
  bool finishing_ = false;
};

QString FromUtf8(const std::string& text);

}  // namespace alt
