#pragma once
// The update's byte stream over a serial port (Qt SerialPort): the speed given, 8N1, no
// handshake, DTR on and RTS off. A pseudo-terminal has no control lines; that is no error.
#include <QSerialPort>
#include <string>

#include "firmflash/byte_stream.h"
#include "firmflash/timebase.h"

namespace alt::firm {

class SerialStream : public ByteStream {
 public:
  SerialStream(std::string portName, int baud, Timebase& time, const AbortFlag& abort);
  ~SerialStream() override { close(); }

  StreamResult open() override;
  void close() override;
  bool isOpen() const override { return port_.isOpen(); }
  StreamResult write(std::span<const std::uint8_t> bytes) override;
  StreamResult read(std::span<std::uint8_t> buffer, long long deadline) override;
  StreamResult setSpeed(int baud) override;
  bool setDtr(bool on) override { return port_.isOpen() && port_.setDataTerminalReady(on); }
  bool setRts(bool on) override { return port_.isOpen() && port_.setRequestToSend(on); }
  void discardInput() override;
  std::string name() const override { return portName_; }

 private:
  StreamResult portError(const std::string& what);

  std::string portName_;
  int baud_;
  Timebase& time_;
  const AbortFlag& abort_;
  QSerialPort port_;
};

// The device behind "COM" + n: the environment variable ALTIMARA_COM<n> when set (a simulator's
// pseudo-terminal, say), else the first of /dev/ttyUSB<n-1>, /dev/ttyACM<n-1>, /dev/ttyS<n-1>
// that exists; empty when none does.
std::string SerialDeviceForComPort(int n);

}  // namespace alt::firm
