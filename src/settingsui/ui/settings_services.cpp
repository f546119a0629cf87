// The dialog's outside world in the program: the system's serial ports, the USB adapters seen by
// our FTDI layer, and Qt's choosers.
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QSerialPortInfo>
#include <cstring>

#include "chart/chart_palette.h"
#include "settingsui/ui/settings_dialog.h"
#include "standins/ftdi/d2xx_library.h"

namespace alt::settingsui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// "Anwendungen (*.exe)|*.exe|Alle Dateien (*.*)|*.*" in Qt's form: the descriptions, one a line.
QString qtFilter(const std::string& filter) {
  const QStringList parts = q(filter).split('|');
  QStringList out;
  for (int i = 0; i < parts.size(); i += 2) out << parts[i];
  return out.join(";;");
}

std::vector<std::string> SystemSerialPorts() {
  std::vector<std::string> names;
  for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) names.push_back(port.portName().toStdString());
  return names;
}

std::vector<std::string> FtdiDescriptions() {
  const ftdi::D2xxLibrary library(ftdi::SystemFtdiCalls());
  std::uint32_t count = 0;
  std::vector<std::string> descriptions;
  if (library.deviceCount(&count) != 0) return descriptions;
  for (std::uint32_t i = 0; i < count && i < 64; ++i) {
    // The layer fills at most the buffer it is given; the text ends at the first zero byte or the buffer's end.
    char buffer[256] = {};
    if (library.deviceDescription(i, buffer, sizeof buffer) != 0) buffer[0] = 0;
    descriptions.emplace_back(buffer, strnlen(buffer, sizeof buffer));
  }
  return descriptions;
}

}  // namespace

SettingsDialogServices DefaultSettingsServices() {
  SettingsDialogServices s;
  s.serialPorts = SystemSerialPorts;
  s.usbDescriptions = FtdiDescriptions;
  s.inputText = [](const std::string& title, const std::string& prompt) -> std::optional<std::string> {
    bool ok = false;
    const QString answer = QInputDialog::getText(nullptr, q(title), q(prompt), QLineEdit::Normal, {}, &ok);
    if (!ok) return std::nullopt;
    return answer.toStdString();
  };
  s.chooseFolder = [](const std::string& title, const std::string& start) -> std::optional<std::string> {
    const QString folder = QFileDialog::getExistingDirectory(nullptr, q(title), q(start));
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
  };
  s.chooseFile = [](const std::string& title, const std::string& start,
                    const std::string& filter) -> std::optional<std::string> {
    const QString file = QFileDialog::getOpenFileName(nullptr, q(title), q(start), qtFilter(filter));
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
  };
  s.chooseColour = [](std::uint32_t bgr) -> std::optional<std::uint32_t> {
    const QColor colour = QColorDialog::getColor(BgrToColor(bgr));
    if (!colour.isValid()) return std::nullopt;
    return static_cast<std::uint32_t>(colour.red() | colour.green() << 8 | colour.blue() << 16);
  };
  // The system's font dialog knows no colour; the colour is chosen right after the font.
  s.chooseFont = [](const FontChoice& current) -> std::optional<FontChoice> {
    bool ok = false;
    QFont start(q(current.name), current.size);
    start.setBold(current.style == 1);
    const QFont font = QFontDialog::getFont(&ok, start);
    if (!ok) return std::nullopt;
    FontChoice chosen{font.family().toStdString(), font.pointSize() > 0 ? font.pointSize() : current.size,
                      current.colour, font.bold() ? 1 : 0};
    const QColor colour = QColorDialog::getColor(ColourNumberToColor(current.colour), nullptr, "Schriftfarbe");
    if (colour.isValid()) chosen.colour = colour.red() | colour.green() << 8 | colour.blue() << 16;
    return chosen;
  };
  return s;
}

}  // namespace alt::settingsui
