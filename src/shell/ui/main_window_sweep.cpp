// The remaining commands of the menus: plot and plot preview of the chart, the scanner source and
// scanning a background picture, the clipboard viewer and the preview overviews.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "archive/jpeg_file.h"
#include "archive/scanner.h"
#include "archive/thumb_list.h"
#include "archive/ui/thumb_window.h"
#include "model/workspace.h"
#include "platform/cp1252.h"
#include "platform/prompter.h"
#include "settingsui/ui/chart_printing.h"
#include "shell/load_view.h"
#include "shell/ui/chart_view.h"
#include "diary/ui/day_entry_view.h"
#include "shell/ui/main_window.h"

namespace alt {
namespace fs = std::filesystem;
namespace {

// Shows what the clipboard holds (a picture, a list of files or text) and follows its changes.
class ClipboardViewer : public QDialog {
 public:
  // Page 0 of the stack holds the picture inside a scroll area and page 1 the read-only text.
  // Connecting to dataChanged keeps the view current while the dialog is open, and the first
  // refresh fills it at once.
  explicit ClipboardViewer(QWidget* parent) : QDialog(parent), picture_(new QLabel), text_(new QPlainTextEdit) {
    setWindowTitle("Zwischenablage-Viewer");
    setObjectName("ClipboardViewer");
    resize(600, 420);
    text_->setReadOnly(true);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(picture_);
    scroll->setWidgetResizable(true);
    pages_ = new QStackedWidget(this);
    pages_->addWidget(scroll);
    pages_->addWidget(text_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { refresh(); });
    refresh();
  }
  // Gives text only while the text page is showing; while a picture is shown it returns an empty
  // string.
  QString shownText() const { return pages_->currentIndex() == 1 ? text_->toPlainText() : QString(); }

 private:
  void refresh() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // A picture takes precedence, so clipboard data that holds both a picture and text shows the
    // picture.
    if (data && data->hasImage()) {
      picture_->setPixmap(QPixmap::fromImage(qvariant_cast<QImage>(data->imageData())));
      pages_->setCurrentIndex(0);
      return;
    }
    QString text;
    if (data && data->hasUrls()) {
      // Each URL goes on its own line, with local files shown as paths and others as full URLs.
      for (const QUrl& url : data->urls()) text += (url.isLocalFile() ? url.toLocalFile() : url.toString()) + "\n";
    } else if (data && data->hasText()) {
      text = data->text();
    } else {
      // With no data, or data of none of these kinds, a fixed notice is shown.
      text = "Die Zwischenablage ist leer.";
    }
    text_->setPlainText(text);
    pages_->setCurrentIndex(1);
  }

  QLabel* picture_;
  QPlainTextEdit* text_;
  // refresh runs only after the constructor has set pages_, so it never meets the null start
  // value.
  QStackedWidget* pages_ = nullptr;
};

}  // namespace

void TFormMain::buildSweepCommands() {
  if (QMenu* file = menuBar()->findChild<QMenu*>("DateiMenu")) {
    QAction* before = a_.history ? a_.history->menuAction() : nullptr;
    // Unlike the settings commands, the handler here is any callable, so lambdas can be passed.
    auto add = [&](const char* caption, const char* name, auto handler) {
      auto* action = new QAction(QString::fromUtf8(caption), file);
      action->setObjectName(name);
      connect(action, &QAction::triggered, this, handler);
      file->insertAction(before, action);
      return action;
    };
    add("&Twain-Source...", "TwainSource1", [this] { TwainSource1Click(); });
    // "Funktionsplot" runs the same print path as "Drucken".
    add("Funktions&plot", "Funktionsplot1", [this] { Drucken1Click(); });
    add("Plotprevie&w", "Plotpreview1", [this] { Plotpreview1Click(); });
    file->insertSeparator(before);
  }
  if (QMenu* graphics = menuBar()->findChild<QMenu*>("GrafikMenu")) {
    // Both graphics items go above the background action; if a_.background is null, they are
    // appended.
    QAction* before = a_.background;
    auto* scan = new QAction("Hintergrundbild &Einscannen...", graphics);
    scan->setObjectName("HintergrundbildEinscannen1");
    connect(scan, &QAction::triggered, this, [this] { HintergrundbildEinscannen1Click(); });
    graphics->insertAction(before, scan);
    auto* clipboard = new QAction("&Zwischenablage-Viewer", graphics);
    clipboard->setObjectName("ZwischenablageViewer1");
    connect(clipboard, &QAction::triggered, this, [this] { ZwischenablageViewer1Click(); });
    graphics->insertAction(before, clipboard);
  }
  if (QMenu* database = menuBar()->findChild<QMenu*>("DatenbankMenu")) {
    QMenu* overviews = new QMenu("&Preview-Übersichten", database);
    overviews->setObjectName("PreviewUebersichten1");
    // Shift is read when an item is chosen, and decides whether the overview is limited to the
    // database's records.
    overviews->addAction("&Profilübersicht (Shift -> Datensatzbezogen)", this, [this] { showOverview(false, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier); });
    overviews->addAction("&Kartenübersicht (Shift -> Datensatzbezogen)", this, [this] { showOverview(true, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier); });
    database->addMenu(overviews);
  }
}

void TFormMain::Plotpreview1Click() {
  if (!ws_.options.Loaded) return;
  QPrintPreviewDialog preview(&printer(), this);
  preview.setWindowTitle("Plotpreview");
  // The print job is rebuilt on every paint request, so the preview follows the current options.
  // PrintChart's result is not checked here, and no busy state is set.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
    settingsui::ChartPrintJob job;
    job.chart = chart_->picture();
    job.frame = settingsui::FrameOf(ws_.options.PrintSettings);
    job.grey = ws_.options.GrayPrint[0] != 0;
    if (ws_.options.Titel[1]) job.tourName = QString::fromStdString(cp1252ToUtf8(ws_.profile.header.TourName));
    settingsui::PrintChart(*target, job);
  });
  if (dialogHook_) dialogHook_(preview);
  else preview.exec();
}

void TFormMain::TwainSource1Click() {
  // Without a scanner library there is no source to choose; say why rather than show an empty list.
  const ScanResult probe = SystemScanner()->Acquire();
  if (!probe.ok) prompter_.warning(probe.message);
  else prompter_.info("Scanner bereit.");
}

void TFormMain::HintergrundbildEinscannen1Click() {
  const ScanResult scan = SystemScanner()->Acquire();
  if (!scan.ok) {
    prompter_.warning(scan.message);
    return;
  }
  // Every scan is saved under the same name, Scan.jpg, in the pictures folder.
  const fs::path target = fs::path(ws_.options.Pictures) / "Scan.jpg";
  std::string error;
  if (!SaveJpeg(scan.picture, target, &error)) {
    prompter_.error("Das eingescannte Bild konnte nicht gespeichert werden: " + error);
    return;
  }
  // The background is switched only after the file was saved.
  setBackgroundPicture(target);
}

void TFormMain::ZwischenablageViewer1Click() {
  ClipboardViewer viewer(this);
  if (dialogHook_) dialogHook_(viewer);
  else viewer.exec();
}

void TFormMain::showOverview(bool maps, bool databaseBound) {
  const TOptions& o = ws_.options;
  // With Shift only the pictures of the current database's records.
  auto only = databaseBound ? DatabaseBoundPictures(o.folders, o.personal.Dataname, maps) : std::nullopt;
  // The maps flag chooses the picture folder (map or preview) and is also passed to the window.
  TFormThumb window(maps ? o.folders.map : o.folders.preview, o.folders.profile, maps, this, std::move(only));
  window.viewProfile = [this](const fs::path& profile) {
    // The outcome stays Nothing unless one of the view's callbacks sets it. Those callbacks hold
    // it by reference, so they may only run while this lambda is active.
    auto outcome = TFormThumb::ViewOutcome::Nothing;
    TFormbilanzeintrag view(
        ws_.options, prompter_, profile, [&](const fs::path&) { outcome = TFormThumb::ViewOutcome::Load; },
        [&](const fs::path& p) {
          // Overlaying needs a loaded profile; without one, the outcome is left unchanged.
          if (!ws_.options.Loaded) return;
          applyEffects(commands_->overlayOn(p));
          outcome = TFormThumb::ViewOutcome::Overlay;
        },
        this);
    // A view that reports it is not shown is not run, and the outcome as it stands is returned.
    if (!view.Shown()) return outcome;
    if (dialogHook_) dialogHook_(view);
    else view.exec();
    return outcome;
  };
  if (dialogHook_) dialogHook_(window);
  else window.exec();
  // Loading happens only for an accepted window with a chosen path, and only after
  // AskToSaveChanges agrees.
  if (window.result() == QDialog::Accepted && !window.chosen().empty() && AskToSaveChanges(ws_, prompter_))
    loadFrom(window.chosen(), true);
}

}  // namespace alt
