#pragma once
// The service window of `ConnectToXT`: tour counter, tour list, memory label, file bar,
// "Tourenrecorder löschen" and "Abbruch".
#include "xtimport/ui/xt_session_dialog.h"
#include "xtimport/xt_service_session.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace alt {

class XTServiceDialog : public XTSessionDialog {
 public:
  XTServiceDialog(QWidget* host, const std::int32_t* hostRect, int language);
  void attach(XTServiceSession& session) { service_ = &session; }
  void refresh() override;

  QTreeWidget* list() const { return list_; }
  QPushButton* deleteButton() const { return delete_; }

 private:
  void downloadMarked();

  XTServiceSession* service_ = nullptr;
  int language_;
  QLabel* counter_;
  QTreeWidget* list_;
  QLabel* memory_;
  QProgressBar* file_;
  QPushButton* delete_;
  QPushButton* exit_;
  std::size_t rowsShown_ = static_cast<std::size_t>(-1);
};

}  // namespace alt
