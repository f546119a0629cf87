#pragma once
// The commands of the main window that something else has to reach after they were built: the
// enabled states follow the profile and the display modes, checkable ones mirror settings.
class QAction;
class QMenu;

namespace alt {

struct MainActions {
  // "&Datei"
  QAction* load = nullptr;
  QAction* save = nullptr;
  QAction* saveAs = nullptr;
  QAction* concatenate = nullptr;
  QAction* send = nullptr;
  QMenu* history = nullptr;
  // the device commands
  QAction* directImport = nullptr;    // "Inter&face Einlesen"
  QAction* rawWindow = nullptr;       // "Rohdatenfenster &Anzeigen"
  QAction* firmwareUpdate = nullptr;  // "ZE&L5 Firmware aktualisieren..."
  QAction* xtService = nullptr;       // "&XT8.x Service..."
  QAction* zel5Service = nullptr;     // "ZEL5 Service..."
  QAction* quit = nullptr;
  // "&Bearbeiten"
  QAction* reverse = nullptr;
  QAction* coordinateEditor = nullptr;  // "Koordinaten&editor..."
  QAction* markerListMenu = nullptr;    // "&Prozentwerteliste..."
  QAction* copy = nullptr;
  QAction* paste = nullptr;
  // "&Einstellungen"
  QMenu* presets = nullptr;
  QAction* userPreset = nullptr;
  QAction* definePreset = nullptr;
  QAction* fitPicture = nullptr;
  QAction* shrinkingToolbar = nullptr;
  QAction* anchorToolbar = nullptr;
  QAction* tabBar = nullptr;
  QAction* valueBar = nullptr;
  QAction* secondToolbar = nullptr;
  QAction* sounds = nullptr;
  QAction* saveSettings = nullptr;
  // "&Grafik"
  QAction* fullScreen = nullptr;
  QAction* fullScreenFitted = nullptr;
  QMenu* screenshot = nullptr;
  QAction* startPictureEditor = nullptr;
  QAction* loadBackground = nullptr;
  QAction* loadDefaultBackground = nullptr;
  QAction* background = nullptr;
  QAction* threeD = nullptr;
  QAction* centreLine = nullptr;
  // "Date&nbank", "&Analyse", "&Tools", "&?"
  QAction* databaseStatistics = nullptr;
  QAction* previousRecord = nullptr;  // "&Vorhergehender Datensatz"
  QAction* nextRecord = nullptr;      // "&Nächster Datensatz"
  QAction* histograms = nullptr;
  QAction* intensityZones = nullptr;
  QAction* splitTimes = nullptr;
  QAction* stops = nullptr;
  QAction* surfaces = nullptr;
  QAction* overlay = nullptr;
  QAction* sequenceAnalysis = nullptr;
  QAction* tvTransmission = nullptr;  // "&TV-Übertragung"
  QAction* climbCalculator = nullptr;
  QAction* bmi = nullptr;
  QAction* heartZoneCalculator = nullptr;
  QAction* gearCalculator = nullptr;
  QAction* systemInfo = nullptr;
  QAction* about = nullptr;

  // The display commands shared by the second toolbar, the context menu and the keys.
  QAction* section = nullptr;        // "Profilsektion ein/aus"
  QAction* pagesUp = nullptr;        // "Seitenanzahl erhöhen"
  QAction* pagesDown = nullptr;      // "Seitenanzahl verringern"
  QAction* timeAxisType = nullptr;   // "Zeitachsentyp"
  QAction* pageBack = nullptr;       // "Zurückblättern"
  QAction* pageForward = nullptr;    // "Vorblättern"
  QAction* curveScaling = nullptr;   // "Kurvenskalierung"
  QAction* unzoom = nullptr;         // "Unzoom"
  QAction* markerList = nullptr;     // "Prozentwerteliste"
  QAction* firstPage = nullptr;      // "Seitenanfang"
  QAction* lastPage = nullptr;       // "Seitenende"
  QAction* growPicture = nullptr;    // "Zeichenfläche vergrößern"
  QAction* shrinkPicture = nullptr;  // "Zeichenfläche verkleinern"
  QAction* clearPages = nullptr;     // "Seiten löschen"
  QAction* overlayOff = nullptr;     // "Überblendmodus ausschalten"
  QAction* axisSwitch = nullptr;     // "Zeit-/Wegeachse umschalten"
  QAction* heartZones = nullptr;     // "HF-Zonen ein/aus"
};

}  // namespace alt
