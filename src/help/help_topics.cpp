/*
 * Holds the help contents as one static list built on first use, maps the topic numbers of the
 * windows' help buttons to pages, searches the page texts, and picks the first tip for a day.
 * HelpPageForTopic and the help window read the same list, so a page added there appears in the
 * contents and can be reached by its number.
 */
#include "help/help_topics.h"

#include <QString>
#include <QStringList>
#include <algorithm>

namespace alt {

const std::vector<HelpTopic>& HelpContents() {
  static const std::vector<HelpTopic> contents = {
      {0, kHelpContentsPage, "Inhalt"},
      {0, kHelpUsagePage, "Hilfe benutzen"},
      {100, "profile.html", "Profile laden, speichern und verketten"},
      {110, "import.html", "Geräte auslesen und Tourdateien importieren"},
      {120, "diagramm.html", "Das Höhenprofil und die Maus"},
      {130, "analysen.html", "Analysen"},
      {140, "export.html", "Exporte"},
      {201, "seitensetup.html", "Seite einrichten und drucken"},
      {208, "bildauswahl.html", "Bilder und Karten"},
      {300, "datenbank.html", "Tourendatenbank und Tagebuch"},
      {404, "prozentwerte.html", "Prozentwerte bearbeiten"},
      {701, "user.html", "User verwalten"},
      {800, "einstellungen.html", "Einstellungen"},
      {900, "firmware.html", "Firmware-Update des ZEL5"},
      {0, kHelpKeysPage, "Tastaturbelegung"},
      {0, kHelpFaqPage, "FAQ"},
  };
  return contents;
}

std::string HelpPageForTopic(int topic) {
  // Entries numbered 0 never match, so topic 0 falls through to the contents page like any unknown
  // number.
  for (const HelpTopic& t : HelpContents())
    if (t.number != 0 && t.number == topic) return t.page;
  // Each page of the settings dialog has its own number from 800 on.
  if (topic >= 800 && topic < 900) return "einstellungen.html";
  return kHelpContentsPage;
}

std::vector<HelpHit> SearchHelp(const std::vector<HelpDocument>& documents, const std::string& query) {
  // simplified() trims and collapses runs of whitespace, so "  Profil   Tour " yields the two
  // words Profil and Tour.
  const QStringList words = QString::fromStdString(query).simplified().split(' ', Qt::SkipEmptyParts);
  std::vector<HelpHit> hits;
  if (words.isEmpty()) return hits;
  for (const HelpDocument& doc : documents) {
    const QString text = QString::fromStdString(doc.title + "\n" + doc.text);
    int matches = 0;
    bool all = true;
    for (const QString& word : words) {
      // Counts substrings in the title and text together, so "Profil" also counts inside
      // "Höhenprofil".
      const int n = text.count(word, Qt::CaseInsensitive);
      // A page missing any word is dropped: 3 hits of "profil" and 2 of "tour" score 5, but 0 hits
      // of "tour" exclude the page.
      if (n == 0) {
        all = false;
        break;
      }
      matches += n;
    }
    if (all) hits.push_back({doc.page, doc.title, matches});
  }
  // stable_sort keeps pages with equal counts in the order of the documents.
  std::stable_sort(hits.begin(), hits.end(), [](const HelpHit& a, const HelpHit& b) { return a.matches > b.matches; });
  return hits;
}

const std::vector<std::string>& TipsOfTheDay() {
  static const std::vector<std::string> tips = {
      "Ein Doppelklick in das Höhenprofil öffnet den Koordinateneditor an dieser Stelle.",
      "Mit der Taste Q schalten Sie zwischen Zeit- und Wegachse um.",
      "Die Taste % blendet die Prozentwerte im Profil ein und aus.",
      "Ziehen Sie bei gedrückter Maustaste einen Bereich auf, um ihn zu zoomen; Pos1 hebt den Zoom wieder auf.",
      "Mit \"Überblenden...\" legen Sie eine zweite Tour zum Vergleich über das aktuelle Profil.",
      "Jede Tour, die Sie in die Tourendatenbank übernehmen, erscheint auch im Jahresplaner.",
      "Im Histogramm-Fenster sehen Sie, wie lange Sie in welchem Puls-, Geschwindigkeits- oder Steigungsbereich unterwegs waren.",
      "ALP-Dateien können Sie einfach auf das Programmfenster ziehen, um sie zu öffnen.",
      "Mit altimara-cli lassen sich Profile auch ohne Fenster umwandeln, auswerten und zeichnen.",
      "Über \"Datensatzimport-/Export...\" sichern Sie eine ganze Tourendatenbank als ZIP-Archiv.",
      "Die Taste H schaltet die Herzfrequenzzonen im Profil ein und aus.",
      "Unter Einstellungen legen Sie fest, welche Kurven das Profil zeigt und in welchen Farben.",
  };
  return tips;
}

int FirstTipForDay(int dayOfYear) {
  const int n = static_cast<int>(TipsOfTheDay().size());
  // Maps any day, negative ones included, into 0..n-1: with 12 tips, day 25 gives 1 and day -1
  // gives 11, since -1 % 12 is -1 in C++.
  return ((dayOfYear % n) + n) % n;
}

}  // namespace alt
