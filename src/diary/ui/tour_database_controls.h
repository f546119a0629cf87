#pragma once
// The controls of TFormTourenDaten that its page files share.
#include <QAction>
#include <array>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include "diary/ui/tour_database_window.h"

namespace alt {

// The signature dialog ("Signatur eingeben"); nullopt when cancelled. With `hook` the dialog is
// handed to it instead of running its own loop.
// The signature dialog; `choosePicture` picks its optional picture (a file dialog without it).
std::optional<Signature> AskSignature(QWidget* parent, Prompter& prompter, const std::function<void(QDialog&)>& hook,
                                      const std::function<std::optional<std::filesystem::path>()>& choosePicture);

struct TFormTourenDaten::Controls {
  QComboBox* chooser = nullptr;
  QTabWidget* pages = nullptr;

  // "Tourendaten"
  QLineEdit *tourName = nullptr, *date = nullptr, *start = nullptr, *duration = nullptr, *riding = nullptr,
            *distance = nullptr, *climb = nullptr, *descent = nullptr, *maxAltitude = nullptr,
            *minAltitude = nullptr, *maxSpeed = nullptr, *maxPulse = nullptr, *avgSpeed = nullptr,
            *avgPulse = nullptr, *netSpeed = nullptr, *temperature = nullptr, *energy = nullptr, *url = nullptr;
  QSpinBox *difficulty = nullptr, *category = nullptr;
  QPlainTextEdit* notes = nullptr;
  QPushButton* takeover = nullptr;
  QCheckBox* preview = nullptr;
  QLabel* previewBox = nullptr;  // the chart as it goes into the preview picture

  // "Karte"
  QLineEdit *mapName = nullptr, *mapIsbn = nullptr;

  // "Gesamtdaten"
  QLineEdit *totCount = nullptr, *totDistance = nullptr, *totDuration = nullptr, *totMeanSpeed = nullptr,
            *totMaxSpeed = nullptr, *totMeanPulse = nullptr, *totMaxPulse = nullptr, *totClimb = nullptr,
            *totDescent = nullptr, *totMaxAltitude = nullptr, *totMinAltitude = nullptr,
            *totMinTemperature = nullptr, *totMaxTemperature = nullptr;
  QLineEdit* newName = nullptr;
  QComboBox* deleteChooser = nullptr;
  QPushButton* repair = nullptr;
  QProgressBar* temperatureGauge = nullptr;

  // "Touren-Browser"
  QLineEdit *bFile = nullptr, *bDate = nullptr, *bDuration = nullptr, *bName = nullptr, *bDistance = nullptr,
            *bAltitude = nullptr, *bMaxSpeed = nullptr, *bClimb = nullptr, *bDescent = nullptr,
            *bMaxPulse = nullptr, *bAvgSpeed = nullptr, *bAvgPulse = nullptr;
  QSpinBox *bDifficulty = nullptr, *bCategory = nullptr;
  QLabel* position = nullptr;
  QLabel* picture = nullptr;
  QPushButton *first = nullptr, *previous = nullptr, *next = nullptr, *last = nullptr;
  QLineEdit* keyword = nullptr;
  QCheckBox* onlyCurrent = nullptr;
  QListWidget* hits = nullptr;
  QLabel* hitLabel = nullptr;

  // "Logview"
  QTableView* grid = nullptr;
  QCheckBox* allDatabases = nullptr;
  QLabel* gridPosition = nullptr;

  // "Jahresbilanz"
  QSpinBox* year = nullptr;
  QPushButton* yearMode = nullptr;
  QTableWidget* planner = nullptr;
  QPushButton* measure = nullptr;  // the colouring mode
  QCheckBox *markers = nullptr, *mapHint = nullptr;
  std::array<QPushButton*, 5> legend{};
  QLineEdit* thresholdEdit = nullptr;  // the inline field of a legend threshold
  QWidget* yearPage = nullptr;

  // "Import/Export"
  QComboBox* exportChooser = nullptr;
  QCheckBox* withPictures = nullptr;
  QLabel* archiveInfo = nullptr;
};

}  // namespace alt
