// Files handed to the main window: dropped, pasted, chosen from the recent list or joined to the
// tour; the chart picture to the clipboard, as a screenshot file, and the background picture.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <algorithm>
#include <cctype>

#include "model/workspace.h"
#include "shell/concat_commands.h"
#include "shell/load_view.h"
#include "shell/mail_sender.h"
#include "shell/recent_files.h"
#include "shell/ui/chart_view.h"
#include "shell/ui/dropped_profile_check.h"
#include "shell/ui/main_window.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// Each URL of the drag or clipboard data that is a local file becomes one path, in the order the
// data lists them. Other URLs such as web links are skipped. Null data, or data without URLs,
// yields an empty vector.
std::vector<fs::path> LocalFiles(const QMimeData* data) {
  std::vector<fs::path> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdString());
  return files;
}

// The extension keeps its dot and each byte is lower-cased through unsigned char, so bytes above
// 127 never reach tolower as negative values. For example, "Tour.JPG" gives ".jpg", and a name
// without an extension gives "".
std::string LowerExtension(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// `format` is the name handed to QImage::save, `extension` is appended to file names, and `filter`
// is the type list shown by the save dialog.
struct ScreenshotFormat {
  const char* format;
  const char* extension;
  const char* filter;
};

// The match is case-sensitive and only "JPG" and "PNG" are recognised. "BMP", and any other name,
// falls back to the BMP entry.
ScreenshotFormat FormatOf(const std::string& format) {
  if (format == "JPG") return {"JPG", ".jpg", "JPG-Dateien (*.jpg)|*.jpg"};
  if (format == "PNG") return {"PNG", ".png", "PNG-Dateien (*.png)|*.png"};
  return {"BMP", ".bmp", "BMP-Dateien (*.bmp)|*.bmp"};
}

}  // namespace

// The drag is accepted if it carries at least one local file or a raw row. Accepting does not
// promise that the drop will open anything, because dropEvent still filters the files through
// FirstOpenedFile.
void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
  if (!LocalFiles(event->mimeData()).empty() || isRawRowDrag(event->mimeData())) event->acceptProposedAction();
}

// A raw row drag is checked first and never reaches the file path below. Its drop point is
// converted with mapTo against chart_, and the drop is accepted only if dropRawRow reports
// success.
void TFormMain::dropEvent(QDropEvent* event) {
  if (isRawRowDrag(event->mimeData())) {
    if (dropRawRow(*event->mimeData(), event->source(), mapTo(chart_, event->position().toPoint())))
      event->acceptProposedAction();
    return;
  }
  // Only the single path that FirstOpenedFile returns is opened. An empty path leaves the drop
  // unaccepted.
  const fs::path first = FirstOpenedFile(LocalFiles(event->mimeData()));
  if (first.empty()) return;
  event->acceptProposedAction();
  openDropped(first, OpenSource::Drop);
}

// Pasting a ".jpg" or ".bmp" file sets it as the background picture instead of opening it as a
// profile. For example, "Bild.JPG" lowers to ".jpg" and takes the background route, while ".png"
// files go to openDropped.
void TFormMain::Einfuegen1Click() {
  const fs::path first = FirstOpenedFile(LocalFiles(QGuiApplication::clipboard()->mimeData()));
  if (first.empty()) return;
  const std::string ext = LowerExtension(first);
  if (ext == ".jpg" || ext == ".bmp") {
    prompter_.sound(SoundEvent::Paste);
    setBackgroundPicture(first);
    return;
  }
  openDropped(first, OpenSource::Paste);
}

// OpenDispatch decides what happens to the file. The window is raised and activated before any
// message, so prompts appear over it, and the drop sound plays for every source, including paste
// and the recent list. Refused, Archive and Import return without touching the workspace; only
// Load goes on.
void TFormMain::openDropped(const fs::path& path, OpenSource source) {
  const OpenDecision d = OpenDispatch(path, source);
  raise();
  activateWindow();
  prompter_.sound(SoundEvent::Drop);
  switch (d.action) {
    case OpenAction::Refused:
      prompter_.warning(d.message);
      return;
    case OpenAction::Archive:
      openArchiveViewer(d.path);
      return;
    case OpenAction::Import:
      prompter_.info("\rDie Datei " + d.path.filename().string() +
                     " ist keine Profildatei (*.alp) und kann in dieser Version noch nicht importiert werden."
                     "\rDas aktuelle Profil bleibt erhalten.");
      return;
    case OpenAction::Load:
      break;
  }
  // The file is checked for readability before the user is asked to save changes, so nobody is
  // asked to save for a file that cannot be loaded. If the save question is cancelled, the current
  // profile stays.
  const DroppedProfileCheck check = CheckDroppedProfile(d.path);
  if (!check.readable) {
    prompter_.warning(check.message);
    return;
  }
  if (!AskToSaveChanges(ws_, prompter_)) return;
  applyLoad(LoadProfile(ws_, prompter_, true, d.addToRecent, d.path));
}

// The menu is rebuilt each time it is about to show, so it is cleared first to avoid duplicate
// entries. Each lambda captures its entry by value because the loop variable ends with the loop.
// Every entry opens through openDropped, so recent files get the same dispatch and checks as
// dropped ones.
void TFormMain::fillHistoryMenu() {
  a_.history->clear();
  recent_->reload();
  for (const std::string& entry : recent_->entries()) {
    QAction* a = a_.history->addAction(QString::fromStdString(entry));
    connect(a, &QAction::triggered, this, [this, entry] { openDropped(entry, OpenSource::RecentList); });
  }
  // An empty list shows a disabled "(leer)" placeholder, so the submenu never appears blank.
  if (recent_->entries().empty()) a_.history->addAction("(leer)")->setEnabled(false);
}

void TFormMain::addToRecent(const std::string& path) { recent_->add(path); }

std::vector<std::string> TFormMain::recentFiles() const { return recent_->entries(); }

// Without a loaded profile nothing is copied. Otherwise the current chart picture replaces the
// clipboard contents as an image.
void TFormMain::Kopieren1Click() {
  if (!ws_.options.Loaded) return;
  QGuiApplication::clipboard()->setImage(chart_->picture());
}

// The suggested name is the stem of the profile's FileName plus the format's extension; for
// example, "Tour12.alp" with "PNG" suggests "Tour12.png". The dialog starts in the profile folder.
void TFormMain::Bildschirmfoto(const char* formatName) {
  if (!ws_.options.Loaded) return;
  const ScreenshotFormat f = FormatOf(formatName);
  const std::string suggested = fs::path(ws_.options.FileName).stem().string() + f.extension;
  const auto chosen = prompter_.saveFileName("Bildschirmfoto speichern", ws_.options.folders.profile.string(),
                                             suggested, f.filter);
  if (!chosen) return;
  fs::path target = *chosen;
  // Only a missing extension is added, so "shot" becomes "shot.png". A name typed with another
  // extension keeps it, while the data is still written in f.format because the format is passed
  // to save explicitly.
  if (LowerExtension(target).empty()) target += f.extension;
  if (!chart_->picture().save(QString::fromStdString(target.string()), f.format))
    prompter_.error("\rBildschirmfoto konnte nicht gespeichert werden:\r" + target.string());
}

// A cancelled choice returns an empty optional and changes nothing.
void TFormMain::HintergrundbildLaden1Click() {
  if (const auto chosen = chooseBackgroundPicture()) setBackgroundPicture(*chosen);
}

// The file is not checked here; setBackgroundPicture warns if it cannot be read.
// updateCommandStates disables this command when Default.bmp is missing.
void TFormMain::DefaultHBildLaden1Click() { setBackgroundPicture(ws_.options.folders.base / "Default.bmp"); }

// The picture is loaded once only to test that it is readable. On failure the options stay
// unchanged. If a_.background was unchecked, setChecked(true) emits toggled, and the handler in
// buildGraphicsMenu sets backgroundOn_ and rebuilds the chart as well.
void TFormMain::setBackgroundPicture(const fs::path& picture) {
  if (QImage(QString::fromStdString(picture.string())).isNull()) {
    prompter_.warning("\rBild " + picture.filename().string() + " kann nicht geladen werden!");
    return;
  }
  ws_.options.BackgroundPicture = picture.string();
  backgroundOn_ = true;
  a_.background->setChecked(true);
  // With no profile loaded there is no chart to rebuild, so the picture is shown on its own.
  if (ws_.options.Loaded) rebuildChart();
  else showBackgroundPicture(picture);
}

void TFormMain::Invertieren1Click() {
  if (!ws_.options.Loaded) return;
  applyEffects(commands_->reverse());
}

void TFormMain::Verketten1Click() {
  // The Shift key counts as it was when the command was chosen, not after the dialogs.
  ConcatenateFiles(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
}

// When files were joined, the chart is always rebuilt and the value bar shows totals, whatever the
// command's own effects asked for. Without a join, the effects are applied as returned.
void TFormMain::ConcatenateFiles(bool shiftHeld) {
  if (!ws_.options.Loaded) return;
  const ConcatCommandResult r = ConcatenateCommand(ws_, prompter_, *commands_, shiftHeld);
  ViewEffects effects = r.effects;
  if (r.joined) {
    effects.rebuildChart = true;
    effects.valueBar = ValueBarShows::Totals;
  }
  applyEffects(effects);
}

void TFormMain::SaveConcateFile() {
  if (!ws_.options.Loaded) return;
  // The alt:: qualifier calls the free function rather than this member of the same name, which
  // would recurse. The title is renewed only after a successful save, while the status fields are
  // refreshed either way.
  if (alt::SaveConcateFile(ws_, prompter_)) renewTitle();
  updateStatusFields();
}

// Mailing needs a loaded profile that has a FullPath, that is, one stored in a file.
void TFormMain::Versenden1Click() {
  if (!ws_.options.Loaded || ws_.options.FullPath.empty()) return;
  SendProfileMail(runner(), prompter_, ws_.options.FullPath, ws_.options.EMail);
}

}  // namespace alt
