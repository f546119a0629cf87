/*
 * Owns the worker thread of one test or update at a time and passes the machine's reports on as Qt
 * signals. Each start clears the abort flag, then builds the stream and the machine inside the
 * thread and drives the machine to its end before emitting finished with the result and whether it
 * was a test. The destructor raises Abort and joins the thread before the members it uses go away.
 */
#include "firmflash/ui/flash_session.h"

#include "firmflash/flash_runner.h"
#include "firmflash/serial_stream.h"
#include "firmflash/usb_stream.h"

namespace alt::firm {

FlashSession::FlashSession(Timebase& time, const Clock& clock, QObject* parent)
    : QObject(parent), time_(time), clock_(clock) {}

FlashSession::~FlashSession() {
  abort();
  wait();
}

void FlashSession::wait() {
  if (thread_) thread_->wait();
}

void FlashSession::startTest(const FlashPort& port) { start(port, true, {}); }

void FlashSession::startUpdate(const FlashPort& port, std::vector<ProcessorImage> images) {
  start(port, false, std::move(images));
}

void FlashSession::start(const FlashPort& port, bool test, std::vector<ProcessorImage> images) {
  // A start while a worker runs is ignored; a finished thread is joined before its object is
  // replaced.
  if (running()) return;
  wait();
  abort_.clear();
  // The stream is made on the worker thread: a serial port belongs to the thread that made it.
  thread_.reset(QThread::create([this, port, test, images = std::move(images)]() mutable {
    std::unique_ptr<ByteStream> stream;
    // USB is used only when an API is given as well; otherwise the serial device is opened.
    if (port.usb && port.usbApi)
      stream = std::make_unique<UsbStream>(*port.usbApi, port.usbDescription, port.baud, time_, abort_);
    else
      stream = std::make_unique<SerialStream>(port.serialDevice, port.baud, time_, abort_);
    MachineOptions options;
    // Absolute page addresses are used on USB only.
    options.absolutePageAddresses = port.usb;
    UpdateMachine machine(*this, clock_, options);
    FlashRunner(*stream, time_, abort_).drive(machine, test ? machine.startTest() : machine.startUpdate(std::move(images)));
    emit finished(machine.succeeded(), test);
  }));
  thread_->start();
}

}  // namespace alt::firm
