// TFormTourenDaten: the right-click menus of the log grid and of the browser's preview picture.
#include <QMenu>

#include "diary/tour_texts.h"
#include "diary/ui/log_grid_model.h"
#include "diary/ui/open_with_shell.h"
#include "diary/ui/qt_text.h"
#include "diary/ui/tour_database_controls.h"
#include "platform/prompter.h"

namespace alt {

// Maps the view row through the model's sorting to its grid row, reads that record, and looks up
// its profile file in the profile folder without regard to case. The stored name is CP1252 and is
// turned into UTF-8 first. A row outside the model, such as -1, gives nothing.
std::optional<std::filesystem::path> TFormTourenDaten::rowProfile(int viewRow) const {
  if (viewRow < 0 || viewRow >= logModel_->rowCount()) return std::nullopt;
  const TourRecord r = logModel_->Grid().Record(logModel_->GridRow(viewRow));
  return FindInFolderIgnoringCase(ws_.options.folders.profile, cp1252ToUtf8(r.ProfileFile));
}

// A profile found by an earlier hit wins. Otherwise the current database is read again and the
// record in slot_ is used, so a failed read or a missing slot gives nothing.
std::optional<std::filesystem::path> TFormTourenDaten::shownProfile() const {
  if (hitProfile_) return hitProfile_;
  TourDbFile file;
  if (store().Read(current_, file) != TourDbReadStatus::Ok || !file.HasSlot(slot_)) return std::nullopt;
  return FindInFolderIgnoringCase(ws_.options.folders.profile, cp1252ToUtf8(file.Record(slot_).ProfileFile));
}

// Each call builds a new menu that the caller owns. The handlers capture viewRow by value, so
// every entry acts on the row that was chosen when the menu was built. The row-bound entries are
// disabled when that row lies outside the model.
std::unique_ptr<QMenu> TFormTourenDaten::CreateLogviewMenu(int viewRow) {
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName("LogviewMenu");
  const bool row = viewRow >= 0 && viewRow < logModel_->rowCount();
  auto add = [&](QMenu* m, const char* caption, auto handler) {
    QAction* a = m->addAction(QString::fromUtf8(caption), this, handler);
    a->setEnabled(row);
    return a;
  };
  add(menu.get(), "&Laden", [this, viewRow] { LogviewLadenClick(viewRow); });
  add(menu.get(), "&Senden", [this, viewRow] { LogviewSendenClick(viewRow); });
  add(menu.get(), "Löschen", [this, viewRow] { LogviewLoeschenClick(viewRow); });
  QMenu* exportMenu = menu->addMenu("Exportieren");
  exportMenu->setEnabled(row);
  // There are two entries: one only builds the zip archive, and the other also sends it. Both ask
  // for a signature first, and cancelling that dialog ends the action.
  for (const bool send : {false, true}) {
    add(exportMenu, send ? "... und Senden" : "Zip-Archiv erstellen", [this, viewRow, send] {
      if (const auto s = AskSignature(this, prompter_, s_.dialogHook, s_.chooseAuthorPicture)) TourExportClick(viewRow, *s, send);
    });
  }
  // Overlaying also needs a loaded profile in the main window, so this entry's enabled state
  // replaces the one that add gave it.
  add(menu.get(), "Überblenden", [this, viewRow] {
    const auto path = rowProfile(viewRow);
    if (path && s_.overlayProfile) s_.overlayProfile(*path);
  })->setEnabled(row && ws_.options.Loaded);
  add(menu.get(), "Touren-Browser", [this, viewRow] { LogviewBrowserClick(viewRow); });
  add(menu.get(), "Anwendung aufrufen", [this, viewRow] {
    if (const auto path = rowProfile(viewRow)) OpenWithShell(*path);
  });
  menu->addSeparator();
  menu->addAction("Liste Sichern", this, [this] { ListeSichernClick(); });
  menu->addAction("&Report", this, [this] { printWithDialog(false); });
  return menu;
}

// When the grid lists all databases, a row can belong to another database, so that database is
// opened before the slot is shown. handedSlot_ is only updated for slots other than
// kFirstTourSlot. The earlier hit is dropped so that shownProfile reads the chosen slot.
void TFormTourenDaten::LogviewBrowserClick(int viewRow) {
  if (viewRow < 0 || viewRow >= logModel_->rowCount()) return;
  const LogGrid& grid = logModel_->Grid();
  const int row = logModel_->GridRow(viewRow);
  const std::string database = grid.Database(row);
  const int slot = grid.Slot(row);
  if (database != current_) DatabaseChosen(database);
  slot_ = slot;
  if (slot_ != kFirstTourSlot) handedSlot_ = slot_;
  hitProfile_.reset();
  showRecord();
  c_->pages->setCurrentIndex(kPageBrowser);
}

std::unique_ptr<QMenu> TFormTourenDaten::CreatePreviewMenu() {
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName("PreviewMenu");
  // Whether a profile is shown is checked once, to set the enabled states. The handlers call
  // shownProfile again, so they act on the state at the moment they run.
  const auto profile = shownProfile();
  const bool shows = profile.has_value();
  menu->addAction("Laden", this, [this] { BrowserLadenClick(); })->setEnabled(shows);
  menu->addAction("Einsehen", this, [this] { BrowserEinsehenClick(); })->setEnabled(shows);
  menu->addAction("Überblenden", this, [this] {
        const auto path = shownProfile();
        if (path && s_.overlayProfile) s_.overlayProfile(*path);
      })->setEnabled(shows && ws_.options.Loaded);
  QMenu* calendar = menu->addMenu("Kalenderaufnahme");
  calendar->setEnabled(shows);
  calendar->addAction("Biketour", this, [this] { BrowserKalenderaufnahmeClick(TourKind::Bike); });
  calendar->addAction("Wandertour", this, [this] { BrowserKalenderaufnahmeClick(TourKind::Hiking); });
  // Joining needs a tour in the main window to join to.
  QAction* concat = menu->addAction("Tour verketten", this, [this] {
    const auto path = shownProfile();
    if (path && s_.concatProfile) s_.concatProfile(*path);
  });
  concat->setVisible(ws_.options.Loaded);
  concat->setEnabled(shows);
  return menu;
}

// Reads the record in slot_ again, widens its stored date and turns it into a day of the current
// kind. A failed read, a missing slot, no such day or an unset dayView hook each end the call
// silently.
void TFormTourenDaten::BrowserEinsehenClick() {
  TourDbFile file;
  if (store().Read(current_, file) != TourDbReadStatus::Ok || !file.HasSlot(slot_)) return;
  const TourRecord r = file.Record(slot_);
  const auto day = DayOf(WidenTourDate(r.TourDate), kind_);
  if (day && s_.dayView) s_.dayView(*day);
}

}  // namespace alt
