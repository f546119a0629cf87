#pragma once
// Runs a connection test or an update on a worker thread, so that the flasher window stays live
// while the runner waits for the device; everything the update reports arrives as queued signals
// on the window's thread. Abort ends every wait of the worker at once.
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>
#include <string>
#include <vector>

#include "firmflash/d2xx_api.h"
#include "firmflash/flash_machine.h"
#include "firmflash/timebase.h"
#include "platform/clock.h"

namespace alt::firm {

struct FlashPort {
  bool usb = false;
  std::string serialDevice;    // the serial port's device file (or its name when none was found)
  std::string usbDescription;  // the adapter's description; empty: detect
  int baud = 4800;
  const D2xxApi* usbApi = nullptr;
};

class FlashSession : public QObject, private FlashObserver {
  Q_OBJECT

 public:
  FlashSession(Timebase& time, const Clock& clock, QObject* parent = nullptr);
  ~FlashSession() override;

  bool running() const { return thread_ != nullptr && thread_->isRunning(); }
  void startTest(const FlashPort& port);
  void startUpdate(const FlashPort& port, std::vector<ProcessorImage> images);
  void abort() { abort_.raise(); }
  // Waits for the worker to end (after an abort it ends within a few milliseconds).
  void wait();

 signals:
  void logged(const QString& line);
  void statusChanged(int panel, const QString& text);
  void pagesLeftChanged(int pages);
  void progressChanged(int percent);
  void progressShown(bool shown);
  void lowBatteryAnswered();
  void finished(bool ok, bool test);

 private:
  void start(const FlashPort& port, bool test, std::vector<ProcessorImage> images);
  void log(const std::string& line) override { emit logged(QString::fromStdString(line)); }
  void status(int panel, const std::string& text) override { emit statusChanged(panel, QString::fromStdString(text)); }
  void pagesLeft(int pages) override { emit pagesLeftChanged(pages); }
  void progress(int percent) override { emit progressChanged(percent); }
  void progressVisible(bool shown) override { emit progressShown(shown); }
  void lowBattery() override { emit lowBatteryAnswered(); }

  Timebase& time_;
  const Clock& clock_;
  AbortFlag abort_;
  std::unique_ptr<QThread> thread_;
};

}  // namespace alt::firm
