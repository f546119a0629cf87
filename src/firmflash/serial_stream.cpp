/*
 * Implements the update's byte stream on a Qt serial port. open sets 8N1 without flow control and
 * the stored speed, closing the port again if a setting fails; write blocks until the port has
 * sent its buffer; read waits through the time base, so both the deadline and Abort end the wait.
 * Qt failures become StreamResults through portError. SerialDeviceForComPort maps a COM number to
 * a device file.
 */
#include "firmflash/serial_stream.h"

#include <cstdlib>
#include <filesystem>

namespace alt::firm {

SerialStream::SerialStream(std::string portName, int baud, Timebase& time, const AbortFlag& abort)
    : portName_(std::move(portName)), baud_(baud), time_(time), abort_(abort) {}

// The text names the action, the port and Qt's own error text; device-not-found and resource
// errors both count as NoDevice, an open error as Busy, anything else as Io.
StreamResult SerialStream::portError(const std::string& what) {
  const std::string text = what + " " + portName_ + ": " + port_.errorString().toStdString();
  switch (port_.error()) {
    case QSerialPort::DeviceNotFoundError: return {StreamStatus::NoDevice, text};
    case QSerialPort::PermissionError:
      return {StreamStatus::NoAccess,
              text + " (this user may not open the port: add the user to the group \"dialout\" and log in again)"};
    case QSerialPort::OpenError: return {StreamStatus::Busy, text};
    case QSerialPort::ResourceError: return {StreamStatus::NoDevice, text};
    default: return {StreamStatus::Io, text};
  }
}

StreamResult SerialStream::open() {
  // Opening a port that is already open succeeds without touching it.
  if (port_.isOpen()) return {};
  port_.setPortName(QString::fromStdString(portName_));
  if (!port_.open(QIODevice::ReadWrite)) return portError("Cannot open");
  if (!port_.setDataBits(QSerialPort::Data8) || !port_.setParity(QSerialPort::NoParity) ||
      !port_.setStopBits(QSerialPort::OneStop) || !port_.setFlowControl(QSerialPort::NoFlowControl)) {
    StreamResult r = portError("Cannot set up");
    port_.close();
    return r;
  }
  // setSpeed stores the speed and now also applies it, since the port is open.
  if (StreamResult r = setSpeed(baud_); !r.ok()) {
    port_.close();
    return r;
  }
  // A pseudo-terminal has no control lines; the device does not need them to answer.
  setDtr(true);
  setRts(false);
  return {};
}

void SerialStream::close() {
  if (port_.isOpen()) port_.close();
}

StreamResult SerialStream::setSpeed(int baud) {
  // The speed is kept even while the port is closed, so a later open applies it.
  baud_ = baud;
  if (port_.isOpen() && !port_.setBaudRate(baud)) return portError("Cannot set the speed of");
  return {};
}

StreamResult SerialStream::write(std::span<const std::uint8_t> bytes) {
  const auto size = static_cast<qint64>(bytes.size());
  if (port_.write(reinterpret_cast<const char*>(bytes.data()), size) != size) return portError("Cannot write to");
  // The bytes are on their way once the port took them; the wait for the answer covers the line.
  while (port_.bytesToWrite() > 0)
    if (!port_.waitForBytesWritten(5000)) return portError("Cannot write to");
  return {};
}

StreamResult SerialStream::read(std::span<std::uint8_t> buffer, long long deadline) {
  bool broken = false;
  // Bytes already buffered skip the wait; otherwise each poll first looks at the buffer, then
  // blocks in Qt for the slice the time base allows.
  const bool came = port_.bytesAvailable() > 0 || time_.waitForBytes(deadline, abort_, [&](long long realMs) {
    if (port_.bytesAvailable() > 0) return true;
    if (port_.waitForReadyRead(static_cast<int>(realMs))) return true;
    // A vanished device shows as a resource error; a quiet one as a time-out.
    broken = port_.error() == QSerialPort::ResourceError;
    port_.clearError();
    // Returning true on a resource error ends the wait at once; broken then tells read that the
    // device is gone, not that bytes came.
    return broken;
  });
  if (broken) return portError("Lost");
  // Without bytes the flag decides between Aborted and Timeout, with a count of 0.
  if (!came) return {abort_.raised() ? StreamStatus::Aborted : StreamStatus::Timeout, {}, 0};
  StreamResult r;
  // Reads what is there, up to the buffer's size, so the count may be below what was asked for.
  const qint64 n = port_.read(reinterpret_cast<char*>(buffer.data()), static_cast<qint64>(buffer.size()));
  if (n < 0) return portError("Cannot read from");
  r.count = static_cast<std::size_t>(n);
  return r;
}

void SerialStream::discardInput() {
  if (!port_.isOpen()) return;
  // clear drops the driver's input buffer and readAll the bytes Qt has already taken in.
  port_.clear(QSerialPort::Input);
  port_.readAll();
}

std::string SerialDeviceForComPort(int n) {
  // COM numbers start at 1, so 0 or below gives no device.
  if (n < 1) return {};
  const std::string variable = "ALTIMARA_COM" + std::to_string(n);
  if (const char* mapped = std::getenv(variable.c_str()); mapped && *mapped) return mapped;
  for (const char* stem : {"/dev/ttyUSB", "/dev/ttyACM", "/dev/ttyS"}) {
    // COM1 maps to index 0, e.g. /dev/ttyUSB0, and the three stems are tried in this order.
    const std::string path = stem + std::to_string(n - 1);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
  }
  return {};
}

}  // namespace alt::firm
