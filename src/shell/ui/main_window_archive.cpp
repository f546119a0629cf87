// The main window's commands of the archive side: the user window (menu-bar user command and the
// user choice at start) and the archive viewer for a ".zip" named on the command line, dropped
// or pasted.
#include <QAction>
#include <system_error>

#include "archive/jpeg_file.h"
#include "archive/lanczos.h"
#include "archive/map_picture.h"
#include "archive/preview_rescaler.h"
#include "archive/ui/archive_window.h"
#include "archive/ui/picture_chooser.h"
#include "help/ui/help_window.h"
#include "archive/ui/user_window.h"
#include "diary/tour_database.h"
#include "platform/safe_name.h"
#include "shell/ui/chart_view.h"
#include "model/workspace.h"
#include "platform/config_store.h"
#include "platform/prompter.h"
#include "shell/load_view.h"
#include "shell/profile_commands.h"
#include "shell/ui/main_window.h"

namespace alt {
namespace fs = std::filesystem;

namespace {

std::string lowerExtension(const fs::path& p) {
  std::string ext = p.extension().string();
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ext;
}

// The viewer's temporary folder is shared with other commands; only its contents go.
void emptyFolder(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code rm;
    fs::remove_all(it->path(), rm);
  }
}

constexpr int kPictureChooserHelp = 208;

// The chooser opens in the pictures folder with the user's history of folders.
PictureChooserSetup pictureChooserSetup(const TOptions& o, std::function<void()> help) {
  PictureChooserSetup setup;
  setup.folder = o.Pictures;
  setup.pictures = o.Pictures;
  setup.personal = o.folders.personal;
  setup.historyFile = o.folders.base / "Altimara.his";
  setup.baseFolder = o.folders.base;
  setup.editor = o.Appl;
  setup.help = std::move(help);
  return setup;
}

}  // namespace

void TFormMain::buildArchiveCommands() {
  connect(userAction_, &QAction::triggered, this, &TFormMain::UserClick);
  // The tour database window's preview picture: the chart as shown, resampled unless the
  // settings ask for the plain stretch, written as "<profile>.jpg" in the preview folder.
  if (!databaseHooks_.savePreview) {
    databaseHooks_.savePreview = [this] {
      std::string name = ws_.options.FileName;
      if (name.empty()) name = fs::path(ws_.options.FullPath).filename().string();
      if (!isSafeFileName(name) || chart_->picture().isNull()) return;
      const QImage& chart = chart_->picture();
      const QImage preview = ws_.options.GrayPrint[1] == 1 ? chart.scaled(kPreviewWidth, kPreviewHeight)
                                                            : Lanczos3(chart, kPreviewWidth, kPreviewHeight);
      std::error_code ec;
      fs::create_directories(ws_.options.folders.preview, ec);
      std::string error;
      if (!SaveJpeg(preview, ws_.options.folders.preview / PreviewPictureName(name), &error)) prompter_.error(error);
    };
  }
  // A map picture chosen from the pictures folder, copied into place without touching the source.
  if (!databaseHooks_.linkMap) {
    databaseHooks_.linkMap = [this](const fs::path& mapPicture) {
      PictureChooserSetup setup = pictureChooserSetup(ws_.options, [this] { ShowHelpTopic(kPictureChooserHelp, this); });
      setup.mode = PictureChooserMode::Map;
      setup.mapTarget = mapPicture;
      TFormPicchoser chooser(std::move(setup), prompter_, this);
      if (dialogHook_) dialogHook_(chooser);
      else chooser.exec();
      return chooser.result() == QDialog::Accepted;
    };
  }
}

std::optional<fs::path> TFormMain::chooseAuthorPicture() {
  PictureChooserSetup setup = pictureChooserSetup(ws_.options, [this] { ShowHelpTopic(kPictureChooserHelp, this); });
  setup.mode = PictureChooserMode::Author;
  TFormPicchoser chooser(std::move(setup), prompter_, this);
  if (dialogHook_) dialogHook_(chooser);
  else chooser.exec();
  if (chooser.result() != QDialog::Accepted) return std::nullopt;
  return chooser.chosenPath();
}

std::optional<fs::path> TFormMain::chooseBackgroundPicture() {
  PictureChooserSetup setup = pictureChooserSetup(ws_.options, [this] { ShowHelpTopic(kPictureChooserHelp, this); });
  setup.mode = PictureChooserMode::Background;
  TFormPicchoser chooser(std::move(setup), prompter_, this);
  chooser.setWindowTitle("Hintergrundbild auswählen");
  if (dialogHook_) dialogHook_(chooser);
  else chooser.exec();
  if (chooser.result() != QDialog::Accepted) return std::nullopt;
  return chooser.chosenPath();
}

void TFormMain::UserClick() {
  openUserWindow("Userverwaltung");
  openTourDatabase();
  rebuildChart();
}

void TFormMain::openUserWindow(const std::string& title) {
  TFormUserwahl window(ws_.users, ws_.options, &store_, prompter_, this);
  window.setWindowTitle(QString::fromStdString(title));
  if (dialogHook_) dialogHook_(window);
  else window.exec();
  setUserCommand(window.userCommandCaption(), userAction_->isVisible());
}

void TFormMain::openArchiveViewer(const fs::path& archive) {
  const fs::path temp = ws_.options.folders.base / "temp";
  TFormArchiv viewer(archive, temp, prompter_, [this](const fs::path& file) {
    if (lowerExtension(file) != ".alp") {
      openDropped(file, OpenSource::CommandLine);
      return true;
    }
    if (!AskToSaveChanges(ws_, prompter_)) return false;
    applyLoad(LoadProfile(ws_, prompter_, true, false, file));
    return ws_.options.Loaded;
  });
  if (dialogHook_) dialogHook_(viewer);
  else viewer.exec();
  emptyFolder(temp);
}

}  // namespace alt
