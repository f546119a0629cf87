#pragma once
// The modal flasher window: the loaded file's history, Test Connection, Start Update Process,
// Abort and Exit, a status bar (state, port, processor, blocks/pages), the page gauge and the
// progress bar of the processor being written.
#include <QDialog>
#include <QStringList>
#include <string>

#include "firmflash/firmware_image.h"
#include "firmflash/flasher_texts.h"
#include "firmflash/ui/flash_session.h"
#include "platform/prompter.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace alt::firm {

class FlasherWindow : public QDialog {
  Q_OBJECT

 public:
  // `portLabel` is what status panel 1 shows (the port or the adapter's description).
  FlasherWindow(const FlasherTexts& texts, const FlashPort& port, const std::string& portLabel, Prompter& prompter,
                Timebase& time, const Clock& clock, QWidget* parent = nullptr);
  ~FlasherWindow() override;

  // Loads the chosen file into the history; an empty name means the dialog was cancelled.
  void loadFirmware(const std::string& fileName);

  QStringList history() const;
  QPushButton* testButton() const { return test_; }
  QPushButton* startButton() const { return start_; }
  QPushButton* abortButton() const { return abort_; }
  QPushButton* exitButton() const { return exit_; }
  QString statusPanel(int panel) const;
  int pagesShown() const;
  bool busy() const { return session_.running(); }
  // The history's context menu.
  void copyHistory();
  void saveHistory();

 signals:
  // An update or connection test ended; `ok` tells whether it succeeded.
  void workDone(bool ok);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void TestClick();
  void StartClick();
  void AbortClick();
  void ExitClick();
  void appendLog(const QString& line);
  void setStatus(int panel, const QString& text);
  void workFinished(bool ok, bool test);
  void setIdle(bool idle);
  void buildWidgets();

  FlasherTexts texts_;
  FlashPort port_;
  Prompter& prompter_;
  const Clock& clock_;
  FlashSession session_;
  FirmwareLoad load_;

  QListWidget* history_ = nullptr;
  QPushButton* test_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* abort_ = nullptr;
  QPushButton* exit_ = nullptr;
  QLabel* panels_[4] = {};
  QProgressBar* pageGauge_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

}  // namespace alt::firm
