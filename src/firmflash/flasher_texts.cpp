/*
 * Fills the window's texts for one language and formats the library's version number for the
 * history.
 */
#include "firmflash/flasher_texts.h"

namespace alt::firm {

FlasherTexts FlasherTextsFor(int language) {
  FlasherTexts t;
  // Only 0 gives German; every other value falls through to English.
  if (language == 0) {
    t.prompt1 = "Bitte schalten Sie Ihren ZEL5 in den PC-Connect Modus!";
    t.prompt2 = "Starten sie danach die Firmware Aktualisierung!";
    // The & marks the letter of the button's keyboard shortcut.
    t.testButton = "Verbindung &testen";
    t.startButton = ">> &Starte Aktualisierung <<";
    t.abortButton = "&Abbruch";
    t.exitButton = "&Beenden";
    t.historyLabel = "Verlauf:";
    t.copyHistory = "In die Zwischenablage kopieren";
    t.saveHistory = "Speichern als Datei...";
    t.saveFilter = "Textdateien (*.TXT)|*.TXT";
    t.lowBattery = "Batteriespannung zu niedrig!";
    t.openTitle = "ZEL5 Firmware Datei öffnen";
    t.openFilter = "ZEL5 Firmware Dateien|*.TiHex;*TiHez";
  } else {
    t.prompt1 = "Please set your ZEL5 in the PC-Connect mode!";
    t.prompt2 = "Now start the Upload by choosing the button 'Start Update Process'.";
    t.testButton = "&Test Connection";
    t.startButton = ">> &Start Update Process <<";
    t.abortButton = "&Abort";
    t.exitButton = "&Exit";
    t.historyLabel = "History:";
    t.copyHistory = "Copy to clipboard";
    t.saveHistory = "Save to file...";
    t.saveFilter = "Textfiles (*.TXT)|*.TXT";
    t.lowBattery = "Battery voltage is low!";
    t.openTitle = "Open ZEL5 firmware file";
    t.openFilter = "ZEL5 firmware files|*.TiHex;*TiHez";
  }
  return t;
}

// Splits the three-digit number into one major and two minor digits: 101 gives 101/100 = 1,
// 101%100/10 = 0 and 101%10 = 1, so "1.01".
std::string FlasherVersionText() {
  return std::to_string(kFlasherVersion / 100) + "." + std::to_string(kFlasherVersion % 100 / 10) +
         std::to_string(kFlasherVersion % 10);
}

}  // namespace alt::firm
