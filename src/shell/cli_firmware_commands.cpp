/*
 * Runs the firmware subcommands. `check` loads a file with LoadFirmwareFile and prints the load as
 * one JSON object: its log, its error or null, and each section with its sizes and a SHA-256 of
 * its image. `flash` parses the port and baud rate and loads the file. It then opens either a
 * UsbStream over the loaded D2XX library or a SerialStream, and lets a FlashRunner drive an
 * UpdateMachine over that stream. CliFlashObserver turns the machine's callbacks into history
 * lines on `out` and a progress bar on `err`. The overload without a context supplies the real
 * time base and clock.
 */
#include "shell/cli_firmware_commands.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QStringDecoder>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "firmflash/d2xx_loader.h"
#include "firmflash/firmware_image.h"
#include "firmflash/flash_runner.h"
#include "firmflash/serial_stream.h"
#include "firmflash/timebase.h"
#include "firmflash/usb_stream.h"
#include "platform/cli_prompter.h"
#include "platform/number_format.h"
#include "shell/cli_profile_commands_json.h"

namespace alt {
namespace {

using namespace alt::firm;

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kDefaultBaud = 9600;
constexpr int kBarWidth = 30;

// History lines carry the file name as given (UTF-8) and texts of the file (Windows-1252).
std::string jsonLine(const std::string& text) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  (void)utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  // The text is only test-decoded as UTF-8 and the decoded result is discarded; if decoding
  // reports an error, the raw bytes go through JsonText instead of JsonString.
  return utf8.hasError() ? JsonText(text) : JsonString(text);
}

// Lowercase hex of the 32-byte digest, 64 characters, so an image can be compared without being
// printed.
std::string sha256(const std::vector<std::uint8_t>& bytes) {
  const QByteArray digest = QCryptographicHash::hash(
      QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
      QCryptographicHash::Sha256);
  return digest.toHex().toStdString();
}

std::string loadJson(const FirmwareLoad& load) {
  std::vector<std::string> log, sections;
  for (const std::string& line : load.log) log.push_back(jsonLine(line));
  for (const FirmwareSection& s : load.sections) {
    JsonObject o;
    o.add("name", JsonString(s.name()))
        .add("title", jsonLine(s.title))
        .add("blocks", JsonNumber(static_cast<long long>(s.blocks)))
        .add("start", JsonNumber(static_cast<long long>(s.start)))
        .add("length", JsonNumber(static_cast<long long>(s.image.size())))
        .add("pages", JsonNumber(static_cast<long long>(s.pages)))
        .add("sha256", JsonString(sha256(s.image)));
    sections.push_back(o.text());
  }
  JsonObject root;
  // `ok` is written as a bare JSON literal, and `error` as null when load.error is empty.
  root.add("ok", load.ok ? "true" : "false")
      .add("error", load.error.empty() ? "null" : jsonLine(load.error))
      .add("log", JsonArray(log))
      .add("sections", JsonArray(sections));
  return root.text();
}

int check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3) {
    err << "firmware check erwartet eine Firmwaredatei.\n";
    return kExitUsage;
  }
  const FirmwareLoad load = LoadFirmwareFile(args[2]);
  // The JSON goes to `out` even when loading failed; only the exit code tells the two apart.
  out << loadJson(load) << '\n';
  return load.ok ? 0 : kExitFailed;
}

// The flasher window's history goes to `out`; its progress bar and warnings to `err`.
class CliFlashObserver : public FlashObserver {
 public:
  CliFlashObserver(std::ostream& out, std::ostream& err) : out_(out), err_(err), prompter_(err) {}

  // Flushed at once so the history shows up while the update is still running.
  void log(const std::string& line) override { out_ << line << '\n' << std::flush; }
  void status(int panel, const std::string& text) override {
    // Only panel 2's text is kept, as the label in front of the bar; other panels are ignored.
    if (panel == 2) processor_ = text;
  }
  void progress(int percent) override {
    // A repeated percentage is skipped, so the bar is redrawn only when it changes.
    if (percent == shown_) return;
    shown_ = percent;
    // For example, 50 % gives 50*30/100 = 15 '#' and 15 '-'. The leading '\r' returns to the start
    // of the line, so each drawing overwrites the last.
    const int filled = percent * kBarWidth / 100;
    err_ << '\r' << processor_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kBarWidth - filled), '-') << "] " << percent << " %" << std::flush;
    barOpen_ = true;
  }
  void progressVisible(bool visible) override {
    // Hiding the bar ends its line once. Any change of visibility resets shown_, so the next
    // progress call draws again even if the percentage is unchanged.
    if (!visible && barOpen_) err_ << '\n';
    if (!visible) barOpen_ = false;
    shown_ = -1;
  }
  void lowBattery() override {
    // The bar's line is closed first so the warning does not land at its end.
    endBar();
    prompter_.warning("Batteriespannung zu niedrig!");
  }
  void endBar() {
    if (barOpen_) err_ << '\n';
    barOpen_ = false;
  }

 private:
  std::ostream& out_;
  std::ostream& err_;
  CliPrompter prompter_;
  std::string processor_;
  int shown_ = -1;
  bool barOpen_ = false;
};

// Maps the machine's failure to the text shown after the processor name; `answer` names the last
// answer received and is used by the refusal cases.
std::string failureText(const UpdateMachine& m) {
  const std::string answer = AnswerName(m.lastAnswer());
  switch (m.failure()) {
    case FlashFailure::None: return {};
    case FlashFailure::NoConnection: return "keine Verbindung: der ZEL5 antwortete auf CMD_ACK_ping mit " + answer + ".";
    case FlashFailure::NoReaction:
      return "[Abort] -> No Reaction: keine Antwort auf CMD_ACK_ping innerhalb von 3 s. "
             "Bitte schalten Sie Ihren ZEL5 in den PC-Connect Modus!";
    case FlashFailure::InitRefused: return "CMD_UPDT_init_buffer abgelehnt (" + answer + ").";
    case FlashFailure::PageRefused: return "eine Seite wurde elfmal nacheinander abgelehnt (" + answer + ").";
    case FlashFailure::LowBattery: return "Batteriespannung zu niedrig!";
    case FlashFailure::FlashRefused: return "CMD_UPDT_flash viermal abgelehnt (" + answer + ").";
    case FlashFailure::FlashNoReaction:
      return "[Abort] -> No Reaction: keine Antwort auf CMD_UPDT_flash innerhalb von 60 s.";
    case FlashFailure::DeviceSilent:
      return "[Abort] -> No Reaction: der ZEL5 antwortet seit 60 s nicht mehr; die Aktualisierung wurde "
             "abgebrochen.";
    case FlashFailure::Transport: return m.transportMessage();
    case FlashFailure::Aborted: return "abgebrochen.";
  }
  return {};
}

struct FlashLine {
  std::string image, port;
  int baud = kDefaultBaud;
};

std::optional<FlashLine> parseFlash(const std::vector<std::string>& args, std::ostream& err) {
  FlashLine line;
  // Parsing starts after "firmware flash". The value after `--port` or `--baud` is taken as it
  // stands, even if it starts with dashes. The image is the first other argument not starting with
  // "--".
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--port" && i + 1 < args.size()) {
      line.port = args[++i];
    } else if (args[i] == "--baud" && i + 1 < args.size()) {
      const auto baud = parseInt(args[++i]);
      // Only these rates are accepted; anything else, or a value that does not parse, is a
      // malformed line.
      constexpr int kRates[] = {4800, 9600, 19200, 38400, 57600, 115200};
      if (!baud || std::find(std::begin(kRates), std::end(kRates), *baud) == std::end(kRates)) {
        err << "firmware flash: --baud erwartet 4800, 9600, 19200, 38400, 57600 oder 115200.\n";
        return std::nullopt;
      }
      line.baud = *baud;
    } else if (line.image.empty() && args[i].rfind("--", 0) != 0) {
      line.image = args[i];
    } else {
      err << "firmware flash: unerwarteter Parameter \"" << args[i] << "\".\n";
      return std::nullopt;
    }
  }
  // Image and port are both required; the baud rate stays at 9600 when not given.
  if (line.image.empty() || line.port.empty()) {
    err << "firmware flash erwartet: DATEI --port PORT [--baud N]\n";
    return std::nullopt;
  }
  return line;
}

int flash(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, FirmwareCommandContext& ctx) {
  const auto line = parseFlash(args, err);
  if (!line) return kExitUsage;
  CliPrompter prompter(err);
  const FirmwareLoad load = LoadFirmwareFile(line->image);
  if (!load.ok) {
    // On a failed load, the load's log still goes to `out` before the error is shown.
    for (const std::string& l : load.log) out << l << '\n';
    prompter.error(load.error);
    return kExitFailed;
  }
  AbortFlag abort;
  std::unique_ptr<LoadedD2xx> library;
  std::unique_ptr<ByteStream> stream;
  // Any port beginning with "USB" goes through the adapter library; "USB:desc" passes desc as the
  // description, while plain "USB" passes an empty one.
  const bool usb = line->port.rfind("USB", 0) == 0;
  if (usb) {
    const std::filesystem::path folder =
        ctx.libraryFolder.empty() ? FlasherFolder() : std::filesystem::path(ctx.libraryFolder);
    library = std::make_unique<LoadedD2xx>(folder / kD2xxLibraryFile);
    if (!library->loaded()) {
      prompter.error(library->error());
      return kExitFailed;
    }
    const std::string description = line->port.rfind("USB:", 0) == 0 ? line->port.substr(4) : std::string();
    stream = std::make_unique<UsbStream>(library->api(), description, line->baud, ctx.time, abort);
  } else {
    std::string device = line->port;
    // Only names longer than "COM" are translated. For example, COM3 asks SerialDeviceForComPort
    // for port 3, and an unparsable number or an unknown port is refused. Every other name is
    // opened as a device path unchanged.
    if (device.size() > 3 && device.compare(0, 3, "COM") == 0) {
      const auto n = parseInt(device.substr(3));
      device = n ? SerialDeviceForComPort(*n) : std::string();
      if (device.empty()) {
        prompter.error("Port " + line->port + " nicht gefunden (kein /dev/ttyUSB, /dev/ttyACM oder /dev/ttyS dazu).");
        return kExitFailed;
      }
    }
    stream = std::make_unique<SerialStream>(device, line->baud, ctx.time, abort);
  }
  CliFlashObserver observer(out, err);
  MachineOptions options;
  // Absolute page addresses are used only over the USB adapter.
  options.absolutePageAddresses = usb;
  // Without a person to press Abort, a device that stopped answering is given up after the
  // protocol's longest wait.
  options.answerLimitMs = kFlashAnswerMs;
  UpdateMachine machine(observer, ctx.clock, options);
  FlashRunner runner(*stream, ctx.time, abort);
  // The same AbortFlag is given to the stream and the runner; drive returns once the machine has
  // finished, successfully or not.
  runner.drive(machine, machine.startUpdate(ImagesToWrite(load)));
  // The bar is closed first, so the final message starts on a line of its own.
  observer.endBar();
  if (machine.succeeded()) {
    err << "ZEL5-Firmware geschrieben über " << stream->name() << ".\n";
    return 0;
  }
  // The message names the failing processor as the machine reports it, followed by failureText.
  prompter.error("Firmware-Aktualisierung fehlgeschlagen (" + machine.failedProcessor() + "): " + failureText(machine));
  return kExitFailed;
}

}  // namespace

bool IsFirmwareCommand(const std::string& command) { return command == "firmware"; }

int RunFirmwareCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       FirmwareCommandContext& context) {
  const std::string sub = args.size() > 1 ? args[1] : std::string();
  if (sub == "check") return check(args, out, err);
  if (sub == "flash") return flash(args, out, err, context);
  err << "firmware erwartet check oder flash.\n";
  return kExitUsage;
}

int RunFirmwareCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Real time base and clock, with an empty libraryFolder so the USB library is looked for in
  // FlasherFolder().
  SteadyTimebase time;
  SystemClock clock;
  FirmwareCommandContext context{time, clock, {}};
  return RunFirmwareCommand(args, out, err, context);
}

}  // namespace alt
