// The device commands of the main window: the direct import from a ZEL or XT computer, the
// raw-data windows and taking their tours, the XT and ZEL5 service functions and the firmware
// update. The libraries are bound from the program's folder, never from the working directory.
#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QApplication>
#include <QCoreApplication>
#include <cmath>

#include "devices/device_calls.h"
#include "devices/device_library.h"
#include "devices/take_over.h"
#include "devices/tour_naming.h"
#include "devices/ui/device_dialog.h"
#include "devices/ui/xt_raw_window.h"
#include "devices/ui/zel_raw_window.h"
#include "devices/xt_library.h"
#include "import/import_commit.h"
#include "import/xt_text_reader.h"
#include "import/zel_import.h"
#include "model/workspace.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/number_format.h"
#include "platform/prompter.h"
#include "model/profile_file.h"
#include "shell/load_view.h"
#include "shell/profile_commands.h"
#include "shell/ui/chart_view.h"
#include "shell/ui/main_window.h"
#include "shell/ui/prompter_decode_host.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// Shown as a warning only: a dump whose checksum is wrong is still listed, while every other
// failed scan ends with an error.
constexpr char kChecksumWarning[] = "Die Prüfsumme ist falsch. Die Rohdaten könnten korrupt sein.";
// Source code stored with a tour taken in through the XT service export.
constexpr std::uint8_t kSourceXT = 16;

using WindowDecodeHost = PrompterDecodeHost<IDecodeHost>;

// Reads the whole file (at most 1 GiB) and checks for the ZIP local file header signature. Raw
// files are routed by their content, not their extension: a ZIP goes to the XT window and anything
// else to the ZEL window. An unreadable file or one shorter than four bytes counts as not a ZIP.
bool IsZipFile(const fs::path& file) {
  std::string head;
  if (!readWholeFile(file, head, 1u << 30)) return false;
  return head.size() >= 4 && head.compare(0, 4, "PK\x03\x04", 4) == 0;
}

// Bytes go through unsigned char before tolower, so bytes above 127 cannot reach it as negative
// values; ".DAZ" becomes ".daz".
std::string LowerExtension(const fs::path& path) {
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace

bool TFormMain::isRawRowDrag(const QMimeData* data) { return data && data->hasFormat(kRawRowMimeType); }

// The drop counts only inside the chart's rectangle and only when the dragged widget sits in one
// of the two raw windows. The payload is the row number as text. Returns true when the drop was
// handled, including when the take-over itself fails later.
bool TFormMain::dropRawRow(const QMimeData& data, QObject* source, QPoint onChart) {
  if (!chart_->rect().contains(onChart)) return false;
  auto* widget = qobject_cast<QWidget*>(source);
  // isAncestorOf lets a drag started from a child such as the list still count for its window.
  const bool xt = xtRo_ && widget && xtRo_->isAncestorOf(widget);
  const bool zel = zelRo_ && widget && zelRo_->isAncestorOf(widget);
  if (!xt && !zel) return false;
  bool ok = false;
  const int number = data.data(kRawRowMimeType).toInt(&ok);
  if (!ok) return false;
  bool append = false;
  // With a profile loaded, Yes appends the row's tour and No replaces the profile with it. Cancel
  // drops nothing.
  if (ws_.options.Loaded) {
    const MsgButton answer = prompter_.message(
        MsgKind::Confirmation, "Möchten Sie die selektierte Tour an die aktuelle Tour anhängen?", BtnYes | BtnNo | BtnCancel);
    if (answer == BtnCancel) return false;
    append = answer == BtnYes;
  }
  prompter_.sound(SoundEvent::Click);
  if (append) appendTour(xt, number);
  else if (xt) takeXtTour(number);
  else takeZelTour(number);
  return true;
}

// An empty folder makes updateDeviceCommands treat every library as absent.
fs::path TFormMain::libraryFolder() const { return ws_.options.folders.program; }

TFormZelRo* TFormMain::zelRawWindow() const { return zelRo_; }
TFormXTRo* TFormMain::xtRawWindow() const { return xtRo_; }

// Object names let other code find these actions with findChild, as the export commands do with
// "Grundeinstellungen1".
void TFormMain::addDeviceCommands(QMenu* m) {
  auto add = [&](const char* caption, void (TFormMain::*handler)(), const char* name) {
    QAction* a = m->addAction(caption, this, handler);
    a->setObjectName(name);
    return a;
  };
  a_.directImport = add("Inter&face Einlesen", &TFormMain::InterfaceEinlesen1Click, "InterfaceEinlesen1");
  a_.directImport->setToolTip("Direktimport");
  a_.rawWindow = add("Rohdatenfenster &Anzeigen", &TFormMain::RohdatenfensterAnzeigen1Click, "RohdatenfensterAnzeigen1");
  a_.rawWindow->setToolTip("Rohdatenfenster öffnen");
  a_.firmwareUpdate =
      add("ZE&L5 Firmware aktualisieren...", &TFormMain::FirmwareAktualisieren1Click, "FirmwareAktualisieren1");
  a_.xtService = add("&XT8.x Service...", &TFormMain::XTService1Click, "XTService1");
  a_.zel5Service = add("ZEL5 Service...", &TFormMain::ZEL5Service1Click, "ZEL5Service1");
  m->addSeparator();
  updateDeviceCommands();
}

// Does nothing until addDeviceCommands has created the actions. Only the firmware and ZEL5 service
// commands depend on a library file being a regular file in the program folder; a filesystem error
// counts as absent.
void TFormMain::updateDeviceCommands() {
  if (!a_.firmwareUpdate) return;
  std::error_code ec;
  const fs::path folder = libraryFolder();
  auto present = [&](DeviceLibraryKind kind) {
    return !folder.empty() && fs::is_regular_file(folder / DeviceLibraryFileName(kind), ec);
  };
  a_.firmwareUpdate->setVisible(present(DeviceLibraryKind::FirmFlash));
  a_.zel5Service->setVisible(present(DeviceLibraryKind::Zel5Setup));
}

// Created on first use and kept. Date file names, the raw-file name proposal and the device-date
// check all read this one clock.
const Clock& TFormMain::deviceClock() {
  if (!deviceClock_) deviceClock_ = std::make_unique<SystemClock>();
  return *deviceClock_;
}

HostWindow TFormMain::hostWindow() const {
  const QRect g = geometry();
  // QRect's right() and bottom() are inclusive, so a 100-pixel-wide window at left 0 gives right
  // 99.
  return HostWindow{const_cast<TFormMain*>(this), {g.left(), g.top(), g.right(), g.bottom()}};
}

fs::path TFormMain::currentRawFile() const {
  // Until a raw file has been shown or saved, the file named by the options is used.
  return rawFile_.empty() ? InitialRawFile(ws_.options) : rawFile_;
}

// Bound once and cached. When binding fails, nullptr is returned and the next call tries again.
XtLibrary* TFormMain::xtLibrary() {
  if (!xtLibrary_) {
    auto library = BindDeviceLibrary(libraryFolder(), DeviceLibraryKind::XTImport, prompter_);
    if (!library) return nullptr;
    xtLibrary_ = std::make_unique<XtLibrary>(std::move(library));
  }
  return xtLibrary_.get();
}

std::vector<std::string> TFormMain::usbAdapterDescriptions() const { return UsbAdapterDescriptions(libraryFolder()); }

// HMode fixes the device family when it names one. Otherwise the device dialog asks, preselected
// from CDev, and the answer is kept in CDev. dialogHook_ lets a test drive the dialog instead of
// exec.
void TFormMain::InterfaceEinlesen1Click() {
  std::optional<DeviceFamily> family = FamilyOfHMode(ws_.options.HMode);
  if (!family) {
    TFDevice dialog(this, FamilyOfCDev(ws_.options.CDev));
    const int answer = dialogHook_ ? (dialogHook_(dialog), dialog.result()) : dialog.exec();
    if (answer != QDialog::Accepted) return;
    family = dialog.family();
    ws_.options.CDev = CDevOf(*family);
  }
  if (*family == DeviceFamily::XT) {
    XtLibrary* library = xtLibrary();
    if (!library) return;
    // An empty path means no archive was read and nothing is shown.
    const fs::path archive = ImportFromXT(*library, ws_.options, hostWindow(), prompter_);
    if (!archive.empty()) ShowXTRawData(archive);
    return;
  }
  if (ReadZelDevice(libraryFolder(), ws_.options, *family, hostWindow(), prompter_) != DeviceReadStatus::Read) return;
  // Marks the dump as freshly read so ShowZelRawData checks the device date; ShowZelRawData clears
  // the flag on both its paths.
  directRead_ = true;
  // Pending events are handled so the window repaints before the dump is scanned.
  QCoreApplication::processEvents();
  prompter_.sound(SoundEvent::Done);
  ShowZelRawData(ConnectFolder(ws_.options) / "Connect.dat");
  directRead_ = false;
}

// Returns false when the dump cannot be read or scanned, which makes RohdatenfensterAnzeigen1Click
// fall back to the file chooser. On success, rawFile_ and rawDump_ are replaced together, so a
// later take-over decodes from the dump that is shown.
bool TFormMain::ShowZelRawData(const fs::path& path) {
  if (xtRo_) xtRo_->hide();
  setBusy(true);
  std::unique_ptr<DumpImage> dump;
  if (auto read = ReadDumpFile(path, deviceClock())) dump = std::make_unique<DumpImage>(std::move(*read));
  auto scanner = CreateScanner(dump ? DetectDumpKindOfBytes(dump->bytes) : kDumpKindText, deviceClock());
  // Stays kDumpMissing when the file could not be read, so the error path reports a missing dump.
  int result = kDumpMissing;
  if (dump) {
    // The scanner is handed the DumpImage held by dump. Moving the unique_ptr into rawDump_ below
    // keeps the same object, so the scanner and later take-overs see the same bytes.
    scanner->BorrowDump(*dump);
    result = scanner->ScanDump();
  }
  if (result != kDumpOk && result != kDumpChecksumWrong) {
    setBusy(false);
    prompter_.error(DumpResultMessage(result, path.filename().string()));
    directRead_ = false;
    return false;
  }
  if (result == kDumpChecksumWrong) prompter_.warning(kChecksumWarning);
  rawFile_ = path;
  rawDump_ = std::move(dump);
  // Created once with its connections; later calls reuse it, so the signals are never connected
  // twice.
  if (!zelRo_) {
    zelRo_ = new TFormZelRo(centralWidget());
    connect(zelRo_, &RawDataWindow::tourChosen, this, [this](int number) { takeZelTour(number); });
    connect(zelRo_, &RawDataWindow::appendChosen, this, [this](int number) { appendTour(false, number); });
    connect(zelRo_, &RawDataWindow::loadClicked, this, [this] { ChooseRawFile(); });
    connect(zelRo_, &RawDataWindow::saveClicked, this, [this] { saveRawFile(false); });
    connect(zelRo_, &RawDataWindow::closing, this, [this] { chart_->setFocus(); });
    connect(zelRo_, &TFormZelRo::infosToggled, this, [this] { prompter_.sound(SoundEvent::Paging); });
  }
  zelRo_->setGeometry(0, 0, std::min(centralWidget()->width(), 620), centralWidget()->height());
  const std::vector<std::string>& list = scanner->TourList();
  const int deviceClass = DeviceClassOfCode(scanner->Kopfdaten().DeviceCode);
  zelRo_->setDevice(scanner->Kopfdaten(), deviceClass, list.empty() ? std::string() : list.front());
  zelRo_->setWindowTitle(QString::fromStdString(path.string()));
  // The date warning comes only for a direct device read with device class 1 to 4, when the
  // header's year differs from the clock's year.
  if (directRead_ && deviceClass >= 1 && deviceClass <= 4 &&
      scanner->Kopfdaten().Year != deviceClock().now().date.year)
    prompter_.warning(DateWarningText(DeviceDateName(deviceClass, scanner->Kopfdaten())));
  directRead_ = false;
  zelRo_->setRows(ZelRows(list, deviceClass, scanner.get()));
  // Appending needs a current profile to append to.
  zelRo_->setAppendAllowed(ws_.options.Loaded);
  zelRo_->show();
  zelRo_->raise();
  zelRo_->list()->setFocus();
  setBusy(false);
  return true;
}

// Returns false only for a missing file, so the caller then offers the chooser. When the XT
// library cannot be bound, it returns true and nothing is shown. rawFile_ is set even when no rows
// come back, but the window is then left hidden.
bool TFormMain::ShowXTRawData(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return false;
  if (zelRo_) zelRo_->hide();
  XtLibrary* library = xtLibrary();
  if (!library) return true;
  setBusy(true);
  std::vector<RawRow> rows = XtRows(library->listText(path));
  rawFile_ = path;
  if (!rows.empty()) {
    if (!xtRo_) {
      xtRo_ = new TFormXTRo(centralWidget());
      connect(xtRo_, &RawDataWindow::tourChosen, this, [this](int number) { takeXtTour(number); });
      connect(xtRo_, &RawDataWindow::appendChosen, this, [this](int number) { appendTour(true, number); });
      connect(xtRo_, &RawDataWindow::loadClicked, this, [this] { ChooseRawFile(); });
      connect(xtRo_, &RawDataWindow::saveClicked, this, [this] { saveRawFile(true); });
      connect(xtRo_, &RawDataWindow::closing, this, [this] { chart_->setFocus(); });
    }
    xtRo_->setGeometry(0, 0, std::min(centralWidget()->width(), 560), centralWidget()->height());
    xtRo_->setArchive(path);
    xtRo_->setRows(std::move(rows));
    xtRo_->setAppendAllowed(ws_.options.Loaded);
    xtRo_->show();
    xtRo_->raise();
    xtRo_->list()->setFocus();
  }
  setBusy(false);
  return true;
}

// The filter of the current raw file's kind is listed first. The chosen file is still routed by
// its content through IsZipFile, not by the filter picked.
void TFormMain::ChooseRawFile() {
  const bool daz = LowerExtension(currentRawFile()) == ".daz";
  const std::string filter = daz ? "Velmo XT 8.x Rohdaten (*.daz)|*.daz|Velmo Rohdaten (*.dat)|*.dat"
                                 : "Velmo Rohdaten (*.dat)|*.dat|Velmo XT 8.x Rohdaten (*.daz)|*.daz";
  const auto chosen = prompter_.openFileName("Rohdaten Importieren", ConnectFolder(ws_.options).string(), filter);
  if (!chosen) return;
  if (IsZipFile(*chosen)) ShowXTRawData(*chosen);
  else ShowZelRawData(*chosen);
}

void TFormMain::RohdatenfensterAnzeigen1Click() {
  const fs::path file = currentRawFile();
  std::error_code ec;
  // Falls through to the chooser when the last raw file is gone or cannot be shown.
  if (fs::exists(file, ec) && (IsZipFile(file) ? ShowXTRawData(file) : ShowZelRawData(file))) return;
  ChooseRawFile();
}

// Searches the window's rows linearly by number. The pointer points into those rows, so callers
// copy the row before anything can refresh the window.
const RawRow* TFormMain::findRow(bool xt, int number) const {
  const RawDataWindow* window = xt ? static_cast<const RawDataWindow*>(xtRo_.data()) : zelRo_.data();
  if (!window) return nullptr;
  for (const RawRow& r : window->rows())
    if (r.number == number) return &r;
  return nullptr;
}

// The staging area is made on first use and reused. XT needs the bound library and its window; ZEL
// needs its window and the dump kept by ShowZelRawData. A failure message is shown only when the
// take-over gave one.
bool TFormMain::takeRowTour(bool xt, const RawRow& row, TakeOverResult& result) {
  if (!deviceStaging_) deviceStaging_ = std::make_unique<ImportStaging>();
  XtLibrary* library = xt ? xtLibrary() : nullptr;
  // The conditional binds loosest: xt checks library and xtRo_, otherwise zelRo_ and rawDump_.
  if (xt ? !library || !xtRo_ : !zelRo_ || !rawDump_) return false;
  setBusy(true);
  WindowDecodeHost host(prompter_);
  result = xt ? TakeXtTour(ws_, *deviceStaging_, *library, xtRo_->archive(), row, fs::temp_directory_path(), host)
              : TakeZelTour(ws_, *deviceStaging_, *rawDump_, zelRo_->deviceClass(), row, deviceClock(), host);
  setBusy(false);
  if (!result.ok && !result.message.empty()) prompter_.info(result.message);
  return result.ok;
}

// Unsaved changes are settled first; cancelling there leaves everything as it was. The taken tour
// is named from its row date and then shown.
void TFormMain::takeZelTour(int number) {
  const RawRow* row = findRow(false, number);
  if (!row || !AskToSaveChanges(ws_, prompter_)) return;
  const RawRow taken = *row;
  TakeOverResult r;
  if (!takeRowTour(false, taken, r)) return;
  nameImported(taken.date);
  showImported(r);
}

void TFormMain::takeXtTour(int number) {
  const RawRow* row = findRow(true, number);
  if (!row || !AskToSaveChanges(ws_, prompter_)) return;
  const RawRow taken = *row;
  TakeOverResult r;
  if (!takeRowTour(true, taken, r)) return;
  nameImported(taken.date);
  showImported(r);
}

// Saves the current profile to ConcateFile1 and takes the row's tour, which replaces the profile
// in ws_, then saves that tour to ConcateFile2. It reloads the first file and concatenates the
// second onto it. No save question is asked, because the current profile survives in the first
// copy.
void TFormMain::appendTour(bool xt, int number) {
  TOptions& o = ws_.options;
  const RawRow* row = findRow(xt, number);
  if (!o.Loaded || !row) return;
  const RawRow taken = *row;
  const fs::path temp = o.folders.base / "temp";
  const fs::path first = temp / "ConcateFile1.alp", second = temp / "ConcateFile2.alp";
  // Kept so the reloaded profile gets its own name and path back rather than those of the temp
  // copy.
  const std::string name = o.FileName, fullPath = o.FullPath;
  std::error_code ec;
  // An error here is ignored; the save below then fails and reports it.
  fs::create_directories(temp, ec);
  auto save = [&](const fs::path& target) {
    return writeFileAtomic(target, BuildProfileFile(ws_.profile, ChartOf(o), SourceCodeToStore(o)));
  };
  bool joined = false;
  TakeOverResult r;
  if (save(first)) {
    // The second save runs only after a successful take-over.
    const bool taken2 = takeRowTour(xt, taken, r) && save(second);
    setBusy(true);
    // The current profile is back from its copy before anything else: when the tour could not be
    // taken, the copy is the only one of an unsaved profile.
    const LoadProfileResult reloaded = LoadProfile(ws_, prompter_, true, false, first);
    joined = taken2 && reloaded.loaded && ConcatenateProfile(ws_, prompter_, second).ok;
    setBusy(false);
    if (reloaded.loaded) {
      o.FileName = name;
      o.FullPath = fullPath;
      // A profile already marked changed stays changed; a successful join marks it changed.
      o.Changed = o.Changed || joined;
      applyLoad(reloaded);
      // Unzooms so the whole joined tour is in view.
      if (joined) applyEffects(commands_->unzoom());
    }
  } else {
    prompter_.error("Die aktuelle Tour konnte nicht nach " + first.string() + " gesichert werden.");
  }
  // Only the two files of this command go; whatever else lies in the folder is not ours.
  fs::remove(first, ec);
  fs::remove(second, ec);
}

// The name comes from the tour date via DateFileName, using today's date from the device clock.
// UniqueFileName then makes it unique in the profile folder.
void TFormMain::nameImported(const std::string& date) {
  TOptions& o = ws_.options;
  const std::string name = DateFileName(date, ".alp", deviceClock().now().date, prompter_);
  const fs::path unique = UniqueFileName(name, true, o.folders.profile);
  o.FileName = unique.filename().string();
  o.FullPath = unique.string();
  o.SaveToDialogFile = false;
}

// Builds a LoadProfileResult as if the profile had been read from a file, so applyLoad handles an
// import like a load. The stretch box shows SF in percent: an SF of 1.25 gives 125.
void TFormMain::showImported(const TakeOverResult& taken) {
  const TOptions& o = ws_.options;
  const TProfile& p = ws_.profile;
  LoadProfileResult out;
  out.attempted = out.loaded = true;
  out.status = ProfileReadStatus::Ok;
  out.rememberedXSkala = o.XSkala;
  out.rememberedSF = o.SF;
  out.stretchBoxValue = static_cast<int>(std::lround(o.SF * 100));
  // An unparsable start time gives 0 seconds.
  out.tourStartSeconds = parseTime(p.header.StartTime).value_or(0);
  // Uses the second-to-last point, clamped to index 0 when LastIndex is 0; zoomEndKm uses the last
  // point.
  out.endDistance = p.series.Distance[std::max(p.LastIndex - 1, 0)];
  out.timeSwitchEnabled = !taken.noTimeAxis && !p.series.TimeText[3].empty();
  out.computeTimeAxisParameters = out.timeSwitchEnabled;
  out.zoomEndKm = p.series.Distance[p.LastIndex];
  out.progressMaximum = p.LastIndex;
  out.statusText = "Pixel: " + std::to_string(o.Pbreite) + "*" + std::to_string(o.Phoehe);
  out.pulseCurveOff = taken.pulseCurveOff;
  out.markerCommandsEnabled = p.MarkerCount > 0;
  applyLoad(out);
  // With a tour now loaded, both raw windows offer appending.
  if (zelRo_) zelRo_->setAppendAllowed(true);
  if (xtRo_) xtRo_->setAppendAllowed(true);
}

void TFormMain::saveRawFile(bool xt) {
  const Date today = deviceClock().now().date;
  char stem[16];
  // Two-digit day, two-digit month, four-digit year: day 3 and month 7 give "0307" followed by the
  // year. The 16-byte buffer holds the eight digits and the terminator, and snprintf truncates
  // rather than overflowing.
  std::snprintf(stem, sizeof stem, "%02d%02d%04d", today.day, today.month, today.year);
  const fs::path folder = ConnectFolder(ws_.options);
  const fs::path proposed = UniqueFileName(folder / (std::string(stem) + (xt ? ".daz" : ".dat")), false, {});
  const std::string filter = xt ? "Velmo XT8.x Rohdaten-Dateien (*.daz)|*.daz|Alle (*.*)|*.*"
                                : "Velmo Rohdaten-Dateien (*.dat)|*.dat|Alle (*.*)|*.*";
  const auto chosen = prompter_.saveFileName("Rohdaten speichern unter...", folder.string(),
                                             proposed.stem().string(), filter);
  if (!chosen) return;
  fs::path target = *chosen;
  // A name typed without an extension gets the kind's extension.
  if (target.extension().empty()) target += xt ? ".daz" : ".dat";
  std::string bytes, error;
  // Copies the bytes of the current raw file to the chosen target; the writer's own error text,
  // when it gives one, is added to the message.
  if (!readWholeFile(currentRawFile(), bytes) || !writeFileAtomic(target, bytes, &error)) {
    prompter_.error("Die Rohdaten konnten nicht nach " + target.string() + " kopiert werden." +
                    (error.empty() ? "" : " " + error));
    return;
  }
  // Later shows and saves use the copy.
  rawFile_ = target;
  RawDataWindow* window = xt ? static_cast<RawDataWindow*>(xtRo_.data()) : zelRo_.data();
  if (window) window->setWindowTitle(QString::fromStdString(target.string()));
}

void TFormMain::XTService1Click() {
  XtLibrary* library = xtLibrary();
  if (!library) return;
  const fs::path tourFile = ConnectXT(*library, hostWindow());
  std::error_code ec;
  if (tourFile.empty() || !fs::is_regular_file(tourFile, ec)) return;
  // The text export is read only when the converter exists and returns 32.
  if (library->convertXTFileToTxtFile && library->convertXTFileToTxtFile(tourFile.c_str(), 0, 0) == 32) {
    fs::path text = tourFile;
    text.replace_extension(".txt");
    std::string bytes;
    // Reads at most 64 MiB of the export, and only after unsaved changes have been settled.
    if (fs::is_regular_file(text, ec) && readWholeFile(text, bytes, 64u << 20) && AskToSaveChanges(ws_, prompter_)) {
      if (!deviceStaging_) deviceStaging_ = std::make_unique<ImportStaging>();
      WindowDecodeHost host(prompter_);
      const TourReadResult read =
          ReadXTTextExport(bytes, deviceStaging_->Cleared(), DecodeSettingsFrom(ws_.options), host);
      // Records how many points the reader wrote into the cleared staging area, before anything is
      // committed.
      deviceStaging_->Written(read.pointsWritten);
      if (read.status == TourReadStatus::Ok) {
        // Commits the staged tour under kSourceXT, names it from its tour date and shows it. The
        // pulse curve is switched off when the average pulse is 0.
        CommitImportedProfile(ws_, *deviceStaging_, kSourceXT);
        ws_.profile.header.TourName = "Tour";
        nameImported(ws_.profile.header.TourDate);
        showImported(TakeOverResult{true, {}, ws_.profile.header.AvgPulse == 0, false});
      }
    }
    // Only the converted tour and its export go: the other tours downloaded in this session stay
    // until they are imported.
    fs::remove(text, ec);
  }
  // The downloaded tour file goes whether or not its conversion worked.
  fs::remove(tourFile, ec);
}

void TFormMain::ZEL5Service1Click() { RunZel5Setup(libraryFolder(), ws_.options, hostWindow(), prompter_); }

void TFormMain::FirmwareAktualisieren1Click() {
  RunFirmwareUpdate(libraryFolder(), ws_.options, hostWindow(), prompter_);
}

}  // namespace alt
