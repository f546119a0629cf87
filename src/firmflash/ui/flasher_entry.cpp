/*
 * Runs one flasher call: asks for the firmware file in the folder of the name the caller passed,
 * writes the choice back into the caller's buffer, builds the port from the COM number or the USB
 * adapter, then shows the window modally over the host's rectangle. The window gets the chosen
 * file, or an empty name after a cancelled dialog.
 */
#include "firmflash/ui/flasher_entry.h"

#include <QApplication>
#include <QWidget>
#include <cstring>
#include <filesystem>
#include <optional>

#include "firmflash/d2xx_loader.h"
#include "firmflash/serial_stream.h"
#include "firmflash/ui/flasher_window.h"
#include "platform/qt_prompter.h"

namespace alt::firm {
namespace {

// Only 4800 and 9600 pass; any other speed falls back to 4800.
int lineSpeed(int baud) { return baud == 4800 || baud == 9600 ? baud : 4800; }

// Sizing first makes the width and height known; e.g. rect 0,0,800,600 and a 400x300 window move
// it to 200,150.
void centreOn(QWidget& window, const std::int32_t* rect) {
  window.adjustSize();
  if (!rect) return;
  const QPoint centre((rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2);
  window.move(centre - QPoint(window.width() / 2, window.height() / 2));
}

// Writes the chosen name back when it fits, terminator included.
bool giveBack(const FlasherCall& call, const std::string& chosen) {
  // Without a buffer there is nothing to give back, and that is no failure.
  if (!call.fileName || call.fileNameCapacity <= 0) return true;
  // E.g. a capacity of 10 holds at most 9 characters plus the terminator.
  if (chosen.size() + 1 > static_cast<std::size_t>(call.fileNameCapacity)) return false;
  std::memcpy(call.fileName, chosen.c_str(), chosen.size() + 1);
  return true;
}

}  // namespace

int RunFlasher(const FlasherCall& call) {
  // Without a QApplication no widget can be made.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;
  const FlasherTexts texts = FlasherTextsFor(call.language);
  auto* host = static_cast<QWidget*>(call.hostWindow);
  QtPrompter prompter(host);

  std::string folder;
  // strnlen keeps the read inside the buffer even when it has no terminator.
  if (call.fileName && call.fileNameCapacity > 0)
    folder = std::filesystem::path(std::string(call.fileName, strnlen(call.fileName, call.fileNameCapacity)))
                 .parent_path()
                 .string();
  const std::optional<std::string> chosen = prompter.openFileName(texts.openTitle, folder, texts.openFilter);
  // A cancelled dialog counts as fitting.
  const bool fitted = !chosen || giveBack(call, *chosen);

  FlashPort port;
  port.usb = call.usb;
  port.baud = lineSpeed(call.baud);
  std::string label;
  std::optional<LoadedD2xx> library;
  if (call.usb) {
    // The library object lives until the call returns, since the port keeps a pointer to its API.
    library.emplace(FlasherFolder() / kD2xxLibraryFile);
    port.usbApi = &library->api();
    port.usbDescription = call.usbDescription;
    // The adapter is detected only when the caller gave no description and the library loaded.
    if (port.usbDescription.empty() && library->loaded()) port.usbDescription = DetectAdapter(library->api());
    label = port.usbDescription.empty() ? std::string("USB") : port.usbDescription;
  } else {
    label = "COM" + std::to_string(call.comPort);
    port.serialDevice = SerialDeviceForComPort(call.comPort);
    // A port that does not exist is named when the update opens it, never swapped for another.
    if (port.serialDevice.empty()) port.serialDevice = label;
  }

  SteadyTimebase time;
  SystemClock clock;
  FlasherWindow window(texts, port, label, prompter, time, clock, host);
  prompter.setParent(&window);
  centreOn(window, call.hostRect);
  window.loadFirmware(chosen.value_or(std::string()));
  const int result = window.exec();
  // The window runs even when the name did not fit; only the result becomes -1.
  return fitted ? result : -1;
}

}  // namespace alt::firm
