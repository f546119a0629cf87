#pragma once
// The download window of `ImportXT`: percent label, files bar, file bar, memory gauge, "Abbruch".
#include "xtimport/ui/xt_session_dialog.h"
#include "xtimport/xt_download_session.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace alt {

class XTDownloadDialog : public XTSessionDialog {
 public:
  XTDownloadDialog(QWidget* host, const std::int32_t* hostRect, int language);
  void attach(const XTDownloadSession& session) { download_ = &session; }
  void refresh() override;

 private:
  const XTDownloadSession* download_ = nullptr;
  QLabel* percent_;
  QProgressBar* files_;
  QProgressBar* file_;
  QLabel* memoryLabel_;
  QProgressBar* memory_;
  QPushButton* abort_;
};

}  // namespace alt
