#pragma once
// TFormMain: the main window. At this stage it holds the chart area, the status bar and the
// commands that exist so far, and runs the start-up and shutdown steps.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

#include "chart/chart_view_state.h"
#include "model/window_stats.h"
#include "shell/profile_commands.h"
#include "shell/startup_controller.h"
#include "shell/startup_view.h"

class QLabel;
class QProgressBar;
class QAction;
class QToolBar;

namespace alt {

class ChartView;
class ConfigStore;
class Prompter;
class Splash;
struct Workspace;

class TFormMain : public QMainWindow, public StartupView {
  Q_OBJECT
 public:
  TFormMain(Workspace& workspace, ConfigStore& store, Prompter& prompter, std::filesystem::path programFolder,
            std::vector<std::string> args, Splash* splash = nullptr);
  ~TFormMain() override;

  StartupController& controller() { return *controller_; }
  ChartView* chart() const { return chart_; }
  QString statusText(int field) const;  // 0 points, 1 interval, 2 pixels, 3 lamp hint
  QAction* userCommand() const { return userAction_; }
  // The nine texts of the value bar, in its order.
  QStringList valueBarTexts() const;

  // Loads a profile file as "Profil &Laden..." does with a given file; true when loaded.
  bool loadFrom(const std::filesystem::path& path, bool addToRecent);
  // Redraws the chart of the current profile and refreshes the value bar and the status fields.
  void rebuildChart();

  // StartupView
  void splashStep(int step) override;
  void closeSplash() override;
  void applyFontSmoothing(bool on) override;
  void createChartPicture(int width, int height) override;
  void showBackgroundPicture(const std::filesystem::path& picture) override;
  void setStatusFields(const std::string& points, const std::string& interval, const std::string& pixels) override;
  void setStretchBox(int percent) override;
  void setUserCommand(const std::string& caption, bool visible) override;
  void applyBarsAndBounds(const TOptions& options) override;
  void applyWindowState(bool maximised) override;
  void showStartHint(const std::string& text) override;
  void showTipOfTheDay() override;
  void openUserWindow(const std::string& title) override;
  void openTourDatabase() override;
  void runFirstStepsAssistant() override;
  void openFromCommandLine(const CommandLineAction& action) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void DateiLaden1Click();
  void ProfilSpeichern1Click();
  void SpeichernUnter1Click();
  void Beenden1Click();
  void AlsStandardSichern1Click();
  void Datenbankstatistik1Click();
  void About1Click();

 private:
  void buildMenus();
  void buildStatusBar();
  void buildValueBar();
  void applyLoad(const LoadProfileResult& result);
  void updateValueBar();
  void renewTitle();
  WindowState currentState() const;

  Workspace& ws_;
  ConfigStore& store_;
  Prompter& prompter_;
  std::vector<std::string> args_;
  QPointer<Splash> splash_;
  std::unique_ptr<StartupController> controller_;
  ChartView* chart_ = nullptr;
  QLabel* points_ = nullptr;
  QLabel* interval_ = nullptr;
  QLabel* pixels_ = nullptr;
  QLabel* lamp_ = nullptr;
  QLabel* position_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QAction* userAction_ = nullptr;
  QToolBar* valueBar_ = nullptr;
  std::array<QLabel*, 9> values_{};
  ChartViewState view_;
  WindowFigures figures_;
  int stretchPercent_ = 10;
  bool shownOnce_ = false;
  bool shutDown_ = false;
};

}  // namespace alt
