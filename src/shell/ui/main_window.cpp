#include "shell/ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "model/clear_profile.h"
#include "chart/chart_renderer.h"
#include "model/workspace.h"
#include "platform/qt_prompter.h"
#include "shell/load_view.h"
#include "shell/settings_io.h"
#include "shell/ui/chart_view.h"
#include "shell/ui/database_statistics_launcher.h"
#include "shell/ui/file_type_registrar.h"
#include "shell/ui/splash.h"

namespace alt {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TFormMain::TFormMain(Workspace& workspace, ConfigStore& store, Prompter& prompter,
                     std::filesystem::path programFolder, std::vector<std::string> args, Splash* splash)
    : ws_(workspace), store_(store), prompter_(prompter), args_(std::move(args)), splash_(splash) {
  setWindowTitle("Altimara");
  setObjectName("FormMain");
  chart_ = new ChartView(this);
  setCentralWidget(chart_);
  buildMenus();
  buildValueBar();
  buildStatusBar();
  if (auto* qt = dynamic_cast<QtPrompter*>(&prompter_)) {
    qt->setParent(this);
    qt->setProgressBar(progress_);
  }

  StartupServices services{store_, prompter_, *this, std::move(programFolder), {}};
  services.registerFileType = makeFileTypeRegistrar(services.programFolder, prompter_);
  controller_ = std::make_unique<StartupController>(ws_, std::move(services));
  controller_->created();
}

TFormMain::~TFormMain() = default;

void TFormMain::buildMenus() {
  QMenu* file = menuBar()->addMenu("&Datei");
  file->addAction("Profil &Laden...", this, &TFormMain::DateiLaden1Click);
  file->addAction("Profil &Speichern", this, &TFormMain::ProfilSpeichern1Click);
  file->addAction("Speichern &unter...", this, &TFormMain::SpeichernUnter1Click);
  file->addSeparator();
  file->addAction("&Beenden", this, &TFormMain::Beenden1Click);

  QMenu* settings = menuBar()->addMenu("&Einstellungen");
  settings->addAction("... als Standard sichern", this, &TFormMain::AlsStandardSichern1Click);

  QMenu* database = menuBar()->addMenu("Date&nbank");
  database->addAction("&Datenbankstatistik", this, &TFormMain::Datenbankstatistik1Click);

  QMenu* help = menuBar()->addMenu("&?");
  help->addAction("&About...", this, &TFormMain::About1Click);

  userAction_ = menuBar()->addAction("&User");
  userAction_->setObjectName("UserCommand");
}

void TFormMain::buildValueBar() {
  valueBar_ = new QToolBar("&Werteleiste", this);
  valueBar_->setObjectName("ValueBar");
  valueBar_->setMovable(false);
  static const char* captions[] = {"Distanz", "Bergauf", "Bergab", "Fahrzeit", "AVT",
                                   "MAXT",    "AVP",     "MAXP",   "Ausschnitt"};
  for (int i = 0; i < 9; ++i) {
    auto* caption = new QLabel(QString(" %1: ").arg(captions[i]), valueBar_);
    caption->setStyleSheet("color: #555;");
    values_[i] = new QLabel(valueBar_);
    values_[i]->setMinimumWidth(60);
    valueBar_->addWidget(caption);
    valueBar_->addWidget(values_[i]);
  }
  addToolBar(Qt::BottomToolBarArea, valueBar_);
}

QStringList TFormMain::valueBarTexts() const {
  QStringList out;
  for (QLabel* l : values_) out << l->text();
  return out;
}

void TFormMain::updateValueBar() {
  if (!ws_.options.Loaded) return;
  figures_ = WindowStats(ws_.profile, ws_.options, view_.zoom, figures_);
  const std::string* texts[] = {&figures_.distanceText, &figures_.climbText,   &figures_.descentText,
                                &figures_.ridingTimeText, &figures_.avgSpeedText, &figures_.maxSpeedText,
                                &figures_.avgPulseText,  &figures_.maxPulseText, &figures_.rangeText};
  for (int i = 0; i < 9; ++i) values_[i]->setText(q(*texts[i]).replace("\r\n", " - "));
}

void TFormMain::renewTitle() { setWindowTitle(q(WindowTitleFor(ws_.options))); }

void TFormMain::rebuildChart() {
  if (!ws_.options.Loaded) return;
  QImage background;
  if (!ws_.options.BackgroundPicture.empty()) background.load(q(ws_.options.BackgroundPicture));
  ChartRequest request(ws_.profile, ws_.options, view_);
  if (!background.isNull()) request.backgroundPicture = &background;
  prompter_.setBusy(true);
  const ChartDrawing drawing = DrawProfileChart(request, [this](const QImage& image) { chart_->setPicture(image); });
  prompter_.setBusy(false);
  points_->setText(" Punkte: " + QString::number(ws_.profile.LastIndex + 1));
  interval_->setText(" HRM-Intervall: " + QString::number(ws_.profile.header.Interval));
  pixels_->setText(QString("Pixel: %1*%2").arg(ws_.options.Pbreite).arg(ws_.options.Phoehe));
  updateValueBar();
}

bool TFormMain::loadFrom(const std::filesystem::path& path, bool addToRecent) {
  const LoadProfileResult result = LoadProfile(ws_, prompter_, true, addToRecent, path);
  applyLoad(result);
  return result.loaded;
}

void TFormMain::applyLoad(const LoadProfileResult& result) {
  if (!result.attempted) return;
  if (!result.loaded) {
    chart_->createPicture(ws_.options.Pbreite, ws_.options.Phoehe);
    renewTitle();
    return;
  }
  CurvesAfterLoad(ws_.options, result);
  if (!result.background.empty()) ws_.options.BackgroundPicture = result.background.string();
  view_ = ViewAfterLoad(ws_.profile, result, false);
  figures_ = WindowFigures{};
  stretchPercent_ = result.stretchBoxValue;
  rebuildChart();
  lamp_->setToolTip(kProfileUnchangedHint);
  renewTitle();
}

void TFormMain::DateiLaden1Click() {
  if (!AskToSaveChanges(ws_, prompter_)) return;
  applyLoad(LoadProfile(ws_, prompter_, false, true));
}

void TFormMain::ProfilSpeichern1Click() {
  if (!ws_.options.Loaded) return;
  if (SaveProfile(ws_, prompter_)) renewTitle();
}

void TFormMain::SpeichernUnter1Click() {
  if (!ws_.options.Loaded) return;
  if (SaveProfileAs(ws_, prompter_)) renewTitle();
}

void TFormMain::buildStatusBar() {
  points_ = new QLabel(this);
  interval_ = new QLabel(this);
  progress_ = new QProgressBar(this);
  progress_->setMaximumWidth(160);
  progress_->hide();
  pixels_ = new QLabel(this);
  lamp_ = new QLabel(this);
  lamp_->setFixedSize(14, 14);
  lamp_->setStyleSheet("background: #2e9a2e; border-radius: 7px;");
  lamp_->setToolTip(kProfileUnchangedHint);
  position_ = new QLabel(this);
  statusBar()->addWidget(points_);
  statusBar()->addWidget(interval_);
  statusBar()->addWidget(progress_);
  statusBar()->addWidget(pixels_);
  statusBar()->addWidget(lamp_);
  statusBar()->addWidget(position_, 1);
}

QString TFormMain::statusText(int field) const {
  switch (field) {
    case 0: return points_->text();
    case 1: return interval_->text();
    case 2: return pixels_->text();
    default: return lamp_->toolTip();
  }
}

void TFormMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  controller_->shown(args_);
  // The first activation follows once the window is on screen.
  QTimer::singleShot(0, this, [this] { controller_->firstActivation(); });
}

WindowState TFormMain::currentState() const {
  if (isMinimized()) return WindowState::Minimized;
  if (isMaximized()) return WindowState::Maximized;
  return WindowState::Normal;
}

void TFormMain::closeEvent(QCloseEvent* event) {
  if (!shutDown_ && !AskToSaveChanges(ws_, prompter_)) {
    event->ignore();
    return;
  }
  if (!shutDown_) {
    TOptions& o = ws_.options;
    if (currentState() == WindowState::Normal) {
      const QRect g = geometry();
      o.Pos = {g.top(), g.left(), g.height(), g.width()};
    }
    controller_->shutdown(currentState());
    shutDown_ = true;
  }
  event->accept();
}

void TFormMain::Beenden1Click() { close(); }

void TFormMain::AlsStandardSichern1Click() {
  if (SaveSettings(store_, ws_.options, prompter_)) {
    ws_.users.SaveUser(true);
    prompter_.sound(SoundEvent::Save);
  }
}

void TFormMain::Datenbankstatistik1Click() { openDatabaseStatistics(this, ws_, prompter_); }

void TFormMain::About1Click() {
  QMessageBox::about(this, "Altimara",
                     "<b>Altimara</b><br>Höhenprofile, Auswertungen und Tourenbuch für Radfahrer und Wanderer.");
}

// ---- StartupView ----

void TFormMain::splashStep(int step) {
  if (splash_) splash_->setStep(step);
}

void TFormMain::closeSplash() {
  if (splash_) splash_->finish(this);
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
  if (image.isNull()) return;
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

void TFormMain::setStretchBox(int percent) { stretchPercent_ = percent; }

void TFormMain::setUserCommand(const std::string& caption, bool visible) {
  userAction_->setText(q(caption));
  userAction_->setVisible(visible);
}

void TFormMain::applyBarsAndBounds(const TOptions& o) {
  const int top = o.Pos[0], left = o.Pos[1], height = o.Pos[2], width = o.Pos[3];
  if (width < 200 || height < 150) return;
  resize(width, height);
  // Wayland does not let a program place its window; elsewhere keep it on a screen.
  if (QGuiApplication::platformName() != "wayland") {
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 4096, 4096);
    if (screen.intersects(QRect(left, top, width, height))) move(left, top);
  }
}

void TFormMain::applyWindowState(bool maximised) {
  if (maximised) showMaximized();
}

void TFormMain::showStartHint(const std::string& text) { prompter_.info(text); }

void TFormMain::showTipOfTheDay() {
  // The tips themselves come with the help texts; until then the start stays quiet.
}

void TFormMain::openUserWindow(const std::string&) {}

void TFormMain::openTourDatabase() {}

void TFormMain::runFirstStepsAssistant() {
  prompter_.info(
      "Erste Schritte\r\r"
      "1. Unter \"&Einstellungen\" -> \"&Grundeinstellungen...\" tragen Sie Ihre maximale Herzfrequenz und Ihre "
      "Herzfrequenzzonen ein.\r"
      "2. Über \"&Datei\" -> \"Inter&face Einlesen\" lesen Sie die Touren Ihres Radcomputers ein.\r"
      "3. Über \"&Datei\" -> \"Profil &Laden...\" öffnen Sie gespeicherte Profildateien.\r"
      "4. Unter \"Date&nbank\" -> \"&Tourendaten...\" führen Sie Buch über Ihre Touren.");
}

void TFormMain::openFromCommandLine(const CommandLineAction& action) {
  if (action.kind == CommandLineAction::LoadAlp) {
    loadFrom(action.path, true);
    return;
  }
  ws_.options.FullPath = action.path;
  prompter_.warning("Die Datei " + action.path + " kann in dieser Version noch nicht geöffnet werden.");
}

}  // namespace alt
