/*
 * Looks up a window text by message number and language in one fixed table of German, English and
 * French wordings. The language is first brought into 1..3, and a number not in the table gives an
 * empty string.
 */
#include "xtimport/xt_texts.h"

#include <array>

namespace alt {
namespace {

// One message: its number and its wordings, indexed by language minus 1.
struct Row {
  int number;
  std::array<const char*, 3> text;
};

// The English and French wordings are the system's own, grammar included.
constexpr Row kTexts[] = {
    {1, {"Tourenanzahl:", "Number of tours:", "Nombre d'excursions:"}},
    {2, {"Tourenrecorder löschen", "Delete tour recorder", "Enregistreur d'excursion d'effacement"}},
    {3, {"&Abbruch", "&Abort", "&Interrompre"}},
    {4, {"ID", "ID", "ID"}},
    {5, {"Datum", "Date", "Date"}},
    {6, {"Uhrzeit", "Time", "Heure"}},
    {7, {"Rec-Zeit", "Rec-Time", "Temps d'entraînement"}},
    {8, {"Blöcke", "Blocks", "Blocs"}},
    {9, {"Bytes", "Bytes", "Bytes"}},
    {10, {"Gerätespeicher:", "Device memory:", "Mémoire de dispositif:"}},
    {11, {"XT8.x einlesen", "Import XT8.x device", "Des données importer"}},
    {100,
     {"Achtung: Gerätespeicher ist (fast) aufgebraucht!", "Attention: device memory is (nearly) full!",
      "Attention : la mémoire de dispositif est (presque) complètement!"}},
    {101, {"Keine Tourendaten vorhanden!", "No tourdatas available!", "Aucuns tourdatas!"}},
    {102, {"0 -> Keine Daten", "0 -> No Datas", "0 -> Aucuns datas"}},
    {103,
     {"Wollen Sie wirklich den Gerätespeicher (Tourenrekorder) ihres XT Gerätes löschen?",
      "Do you really want to delete all files on your XT device?",
      "Voulez-vous vraiment supprimer tous les dossiers sur votre dispositif de XT?"}},
};

}  // namespace

// So 2 stays 2, while 0 or 7 become 1.
int XTLanguage(int language) { return language >= 1 && language <= 3 ? language : 1; }

std::string XTText(int language, int number) {
  for (const Row& row : kTexts) {
    // Linear search over the small table; each number appears in it once.
    if (row.number == number) return row.text[XTLanguage(language) - 1];
  }
  return {};
}

}  // namespace alt
