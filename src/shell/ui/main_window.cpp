/*
 * The core of the main window: building its bars and tools, redrawing the chart, applying what
 * display commands and loads report, saving, the start-up view callbacks and the close sequence.
 * The constructor builds every widget first and only then creates the StartupController and runs
 * its created step. The first show runs shown and queues firstActivation. Display commands return
 * ViewEffects, which applyEffects turns into a redraw, field updates and new command states.
 * Closing asks to save unless shutdown has already run, stores the normal geometry and runs the
 * controller's shutdown once.
 */
#include "shell/ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

// Complete types of the members the constructor and destructor create and free.
#include "devices/xt_library.h"
#include "import/import_staging.h"
#include "import/zel_dump.h"
#include "platform/clock.h"
#include "shell/ui/ride_animation_player.h"
#include "chart/chart_renderer.h"
#include "model/clear_profile.h"
#include "model/workspace.h"
#include "platform/qt_prompter.h"
#include "shell/load_view.h"
#include "shell/settings_io.h"
#include "shell/ui/chart_view.h"
#include "shell/ui/chart_mouse_controller.h"
#include "platform/process_runner.h"
#include "shell/ui/file_type_registrar.h"
#include "shell/ui/splash.h"

namespace alt {
namespace {

// fromStdString reads the bytes as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr char kProfileChangedHint[] = "Profildaten verändert";

}  // namespace

TFormMain::TFormMain(Workspace& workspace, ConfigStore& store, Prompter& prompter,
                     std::filesystem::path programFolder, std::vector<std::string> args, Splash* splash)
    : ws_(workspace), store_(store), prompter_(prompter), args_(std::move(args)), splash_(splash) {
  setWindowTitle("Altimara");
  setObjectName("FormMain");
  setAcceptDrops(true);
  // The bars are switched through the settings menu, which stores the choice; the window's own
  // bar menu would switch them behind its back.
  setContextMenuPolicy(Qt::NoContextMenu);
  commands_ = std::make_unique<ViewCommands>(ws_, view_, prompter_);
  buildCentralArea();
  buildDisplayActions();
  buildMenus();
  buildMainToolBar();
  buildToolsBar();
  buildCurveBar();
  buildValueBar();
  buildStatusBar();
  buildMouseTools();
  recent_ = std::make_unique<RecentFiles>(store_);
  // Only a Qt prompter gets the window as its parent and the progress bar. This comes after
  // buildStatusBar, which is what sets progress_.
  if (auto* qt = dynamic_cast<QtPrompter*>(&prompter_)) {
    qt->setParent(this);
    qt->setProgressBar(progress_);
  }

  // programFolder is moved into services here, so the registrar must read the copy held in
  // services.
  StartupServices services{store_, prompter_, *this, std::move(programFolder), {}};
  services.registerFileType = makeFileTypeRegistrar(services.programFolder, prompter_);
  controller_ = std::make_unique<StartupController>(ws_, std::move(services));
  // The created step runs before the window is shown; shown and firstActivation follow from
  // showEvent.
  controller_->created();
  updateCommandStates();
}

TFormMain::~TFormMain() {
  // The mouse tools watch the chart's canvas; they go before the widgets do.
  delete mouse_;
  mouse_ = nullptr;
}

bool TFormMain::needsProfile() const { return ws_.options.Loaded; }

void TFormMain::setBusy(bool busy) { prompter_.setBusy(busy); }

QStringList TFormMain::valueBarTexts() const {
  QStringList out;
  for (QLabel* l : values_) out << l->text();
  return out;
}

void TFormMain::updateValueBar(ValueBarShows what) {
  // With no profile loaded, or when Unchanged is asked for, nothing happens. Every other value
  // recomputes the figures the same way, with the previous figures_ passed into WindowStats.
  if (!ws_.options.Loaded || what == ValueBarShows::Unchanged) return;
  figures_ = WindowStats(ws_.profile, ws_.options, view_.zoom, figures_);
  const std::string* texts[] = {&figures_.distanceText, &figures_.climbText,   &figures_.descentText,
                                &figures_.ridingTimeText, &figures_.avgSpeedText, &figures_.maxSpeedText,
                                &figures_.avgPulseText,  &figures_.maxPulseText, &figures_.rangeText};
  // Fills the nine texts into values_ in order. A two-line text such as "a\r\nb" shows on the
  // one-line bar as "a - b".
  for (int i = 0; i < 9; ++i) values_[i]->setText(q(*texts[i]).replace("\r\n", " - "));
}

void TFormMain::renewTitle() { setWindowTitle(q(WindowTitleFor(ws_.options))); }

void TFormMain::updateStatusFields() {
  pixels_->setText(q(commands_->pixelText()));
  // The lamp is red only when a loaded profile has changed. With no profile loaded it stays green.
  const bool changed = ws_.options.Loaded && ws_.options.Changed;
  lamp_->setToolTip(changed ? kProfileChangedHint : kProfileUnchangedHint);
  lamp_->setStyleSheet(changed ? "background: #c8281e; border-radius: 7px;"
                               : "background: #2e9a2e; border-radius: 7px;");
}

void TFormMain::rebuildChart() {
  if (!ws_.options.Loaded) return;
  QImage background;
  // A background is loaded only when backgrounds are on and a path is set. A file that fails to
  // load leaves the image null, and the chart is then drawn without one.
  if (backgroundOn_ && !ws_.options.BackgroundPicture.empty()) background.load(q(ws_.options.BackgroundPicture));
  ChartRequest request(ws_.profile, ws_.options, view_);
  // The request keeps a pointer to this local image, which lives until DrawProfileChart returns.
  if (!background.isNull()) request.backgroundPicture = &background;
  installChartForms(request);
  // Long tours take a moment: the status bar shows how far the first pass got.
  const int last = ws_.profile.LastIndex;
  // Progress is shown only above 5000 points. With LastIndex 12000 the bar's range is 12000, and
  // it advances at indices that are multiples of 1000.
  const bool showProgress = last > 5000;
  if (showProgress) {
    prompter_.progressBegin(last);
    request.progress = [this](int index) {
      if (index % 1000 == 0) prompter_.progressStep(index);
    };
  }
  setBusy(true);
  const ChartDrawing drawing = DrawProfileChart(request, [this](const QImage& image) { chart_->setPicture(image); });
  setBusy(false);
  if (showProgress) prompter_.progressEnd();
  // Indices start at 0, so the point count is LastIndex + 1.
  points_->setText(" Punkte: " + QString::number(ws_.profile.LastIndex + 1));
  interval_->setText(" HRM-Intervall: " + QString::number(ws_.profile.header.Interval));
  updateStatusFields();
  updateValueBar(ValueBarShows::Window);
}

void TFormMain::applyEffects(const ViewEffects& e) {
  // A size change with no profile only makes a new blank picture; with a profile it redraws. Even
  // when both flags are set, the chart is redrawn at most once.
  if (e.pictureSizeChanged) {
    if (ws_.options.Loaded) rebuildChart();
    else chart_->createPicture(ws_.options.Pbreite, ws_.options.Phoehe);
  } else if (e.rebuildChart) {
    rebuildChart();
  }
  if (e.removeCursorMarker) mouse_->removeCursorMarker();
  updateValueBar(e.valueBar);
  if (e.stretchBoxChanged) stretchBox_->setText(QString::number(commands_->stretchBoxValue()));
  if (e.pageIndicatorChanged) pageIndicator_->setText(q(commands_->pageIndicator()));
  if (e.overlayFieldChanged) {
    offsetBox_->setText(q(commands_->overlayOffsetText()));
    offsetAction_->setVisible(commands_->enabled().overlayOffset);
  }
  if (e.showProfileTab) tabs_->setCurrentIndex(0);
  updateStatusFields();
  updateCommandStates();
  // The mode field returns to its normal text after every command.
  mode_->setText(modeNormalText());
}

bool TFormMain::loadFrom(const std::filesystem::path& path, bool addToRecent) {
  // Unlike DateiLaden1Click, this asks no question about unsaved changes first.
  const LoadProfileResult result = LoadProfile(ws_, prompter_, true, addToRecent, path);
  applyLoad(result);
  return result.loaded;
}

void TFormMain::applyLoad(const LoadProfileResult& result) {
  // Nothing is touched when no load was attempted.
  if (!result.attempted) return;
  // A failed attempt leaves the window as after clearing: the afterClear effects, a blank picture
  // of the configured size and a renewed title.
  if (!result.loaded) {
    applyEffects(commands_->afterClear());
    chart_->createPicture(ws_.options.Pbreite, ws_.options.Phoehe);
    renewTitle();
    return;
  }
  CurvesAfterLoad(ws_.options, result);
  // a fresh tour is cut into sections of its own distance step
  sectionStep_ = ws_.options.XSkala;
  if (!result.background.empty()) ws_.options.BackgroundPicture = result.background.string();
  // Resets figures_ so the value bar is not computed from the previous tour's figures.
  figures_ = WindowFigures{};
  if (!result.recentPath.empty()) addToRecent(result.recentPath);
  ViewEffects effects = commands_->afterLoad(result);
  // Whatever afterLoad returned, a load always redraws, shows totals and renews the stretch, page
  // and overlay fields.
  effects.rebuildChart = true;
  effects.valueBar = ValueBarShows::Totals;
  effects.stretchBoxChanged = effects.pageIndicatorChanged = effects.overlayFieldChanged = true;
  // Fitting uses the current viewport size, and its effects are merged into the load's effects
  // with |=.
  if (result.fitPictureToChartArea) {
    const QSize area = chart_->viewport()->size();
    effects |= commands_->fitPicture(area.width(), area.height());
  }
  applyEffects(effects);
  renewTitle();
}

void TFormMain::DateiLaden1Click() {
  // When the save question is refused, nothing is loaded.
  if (!AskToSaveChanges(ws_, prompter_)) return;
  applyLoad(LoadProfile(ws_, prompter_, false, true));
}

void TFormMain::ProfilSpeichern1Click() {
  if (!ws_.options.Loaded) return;
  // The title is renewed only after a successful save; the lamp is refreshed either way.
  if (SaveProfile(ws_, prompter_)) renewTitle();
  updateStatusFields();
}

void TFormMain::SpeichernUnter1Click() {
  if (!ws_.options.Loaded) return;
  if (SaveProfileAs(ws_, prompter_)) renewTitle();
  updateStatusFields();
}

// Any field number outside 0 to 5 gives the mode field.
QString TFormMain::statusText(int field) const {
  switch (field) {
    case 0: return points_->text();
    case 1: return interval_->text();
    case 2: return pixels_->text();
    case 3: return lamp_->toolTip();
    case 4: return position_->text();
    case 5: return kmhm_->text();
    default: return mode_->text();
  }
}

void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The start-up steps run on the first show only; later shows do only the base handling.
  if (shownOnce_) return;
  shownOnce_ = true;
  controller_->shown(args_);
  updateBarToggles();
  updateCommandStates();
  // Keys go to the chart first, so that the arrows move the marker instead of scrolling.
  chart_->setFocus();
  // The first activation follows once the window is on screen.
  QTimer::singleShot(0, this, [this] { controller_->firstActivation(); });
}

WindowState TFormMain::currentState() const {
  // Minimized is checked first, so a window that is both maximized and minimized counts as
  // minimized.
  if (isMinimized()) return WindowState::Minimized;
  if (isMaximized()) return WindowState::Maximized;
  return WindowState::Normal;
}

void TFormMain::closeEvent(QCloseEvent* event) {
  // Once shutdown has run, later close events pass without asking again. A refused save question
  // keeps the window open.
  if (!shutDown_ && !AskToSaveChanges(ws_, prompter_)) {
    event->ignore();
    return;
  }
  if (!shutDown_) {
    TOptions& o = ws_.options;
    // Geometry is stored only for a normal window. Pos keeps top, left, height and width, the
    // order applyBarsAndBounds reads back.
    if (currentState() == WindowState::Normal) {
      const QRect g = geometry();
      o.Pos = {g.top(), g.left(), g.height(), g.width()};
    }
    controller_->shutdown(currentState());
    // Set once shutdown has run, so a second close event cannot run it again.
    shutDown_ = true;
  }
  event->accept();
}

void TFormMain::Beenden1Click() { close(); }

void TFormMain::AlsStandardSichern1Click() {
  if (SaveSettings(store_, ws_.options, prompter_)) {
    // The user is saved, and the sound played, only when the settings were saved.
    ws_.users.SaveUser(true);
    prompter_.sound(SoundEvent::Save);
  }
}

// ---- StartupView ----

void TFormMain::splashStep(int step) {
  // splash_ is a QPointer, so a splash that has already been destroyed is skipped.
  if (splash_) splash_->setStep(step);
}

void TFormMain::closeSplash() {
  // Called while the window is being shown: QSplashScreen::finish would wait up to a second for
  // an exposure that cannot come before this returns. The splash goes once the event loop runs.
  if (!splash_) return;
  // The splash is also the context object, so the queued close is dropped if the splash is
  // destroyed first.
  QTimer::singleShot(0, splash_, [splash = splash_] { splash->close(); });
  // Cleared at once, so later steps and a second call do nothing.
  splash_ = nullptr;
}

void TFormMain::applyFontSmoothing(bool on) {
  // Only the program's own chart fonts follow this; the desktop's setting is not ours to change.
  QFont f = font();
  f.setStyleStrategy(on ? QFont::PreferAntialias : QFont::NoAntialias);
  chart_->setFont(f);
}

void TFormMain::createChartPicture(int width, int height) { chart_->createPicture(width, height); }

void TFormMain::showBackgroundPicture(const std::filesystem::path& picture) {
  QImage image(QString::fromStdString(picture.string()));
  // A picture that cannot be loaded leaves the chart as it is.
  if (image.isNull()) return;
  // The copy keeps the current picture's size and format. The background is scaled over the whole
  // of it, on white.
  QImage canvas = chart_->picture().copy();
  canvas.fill(Qt::white);
  QPainter(&canvas).drawImage(canvas.rect(), image);
  chart_->setPicture(canvas);
}

void TFormMain::setStatusFields(const std::string& points, const std::string& interval, const std::string& pixels) {
  points_->setText(q(points));
  interval_->setText(q(interval));
  pixels_->setText(q(pixels));
}

void TFormMain::setStretchBox(int percent) { stretchBox_->setText(QString::number(percent)); }

void TFormMain::setUserCommand(const std::string& caption, bool visible) {
  userAction_->setText(q(caption));
  userAction_->setVisible(visible);
}

void TFormMain::applyBarsAndBounds(const TOptions& o) {
  updateBarToggles();
  const int top = o.Pos[0], left = o.Pos[1], height = o.Pos[2], width = o.Pos[3];
  // Stored bounds smaller than 200 by 150 are ignored. For example, 0, 0, 0, 0 leaves the default
  // size and place.
  if (width < 200 || height < 150) return;
  resize(width, height);
  // Wayland does not let a program place its window; elsewhere keep it on a screen.
  if (QGuiApplication::platformName() != "wayland") {
    // Without a primary screen, the check uses a 4096 by 4096 area at the origin.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 4096, 4096);
    // The window is moved only when its stored rectangle overlaps the screen at all. For example,
    // left 5000 on a 1920-wide screen keeps the place the system chose.
    if (screen.intersects(QRect(left, top, width, height))) move(left, top);
  }
}

void TFormMain::applyWindowState(bool maximised) {
  // False leaves the state as it is; it does not un-maximize the window.
  if (maximised) showMaximized();
}

void TFormMain::showStartHint(const std::string& text) { prompter_.info(text); }



void TFormMain::openFromCommandLine(const CommandLineAction& action) {
  // LoadAlp loads directly and adds the file to the recent list. Every other kind records the path
  // as FullPath and goes through openDropped, which reads the file on trial before the tour is
  // cleared.
  if (action.kind == CommandLineAction::LoadAlp) {
    loadFrom(action.path, true);
    return;
  }
  ws_.options.FullPath = action.path;
  openDropped(action.path, OpenSource::CommandLine);
}

}  // namespace alt
