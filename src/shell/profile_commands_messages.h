/*
 * Every constant is a null-terminated char array with inline linkage, so each including file
 * shares one definition. They are passed as const char* to the prompter's message and error calls
 * in the load, save and second-file commands. A leading "\r" is part of the text itself.
 */
#pragma once
// The texts the profile-file commands show: messages, dialog titles and filters.
namespace alt {

inline constexpr char kFileMissingText[] = "\rDatei existiert nicht!";
inline constexpr char kUnknownFormatText[] = "Error-Code 2101: Unbekanntes Datenformat!";
// The load command's own wording of the newer-version warning differs from the other readers'.
inline constexpr char kNewerVersionLoadText[] =
    "ALPDatei stammt von einer neueren Altimara-Version - bei möglichen Einleseproblemen bitte Updaten!";
// Used by the overlay and concatenation readers.
inline constexpr char kNewerVersionText[] =
    "ALP-Datei stammt von einer neueren Altimara-Version - bei möglichen Einleseproblemen bitte Updaten!";
// ReadOverlay shows this text when the overlay file is incompatible.
inline constexpr char kDkpIncompatibleText[] = "\rError-Code 2102: DKP-Datei nicht mit Altimara kompatibel!";
// ConcatenateProfile shows this text when the appended file is incompatible.
inline constexpr char kFaultyAlpText[] = "\rError-Code 2102: Fehlerhafte ALP-Datei!";
inline constexpr char kMultiDayText[] =
    "\rMehrtagestouren (>24h) können derzeit nicht\rim Zeitmodus dargestellt werden!";
inline constexpr char kOverwriteQuestion[] = "\rDatei schon vorhanden! Überschreiben?";
inline constexpr char kSaveFailedText[] = "Profildatei konnte nicht gespeichert werden!";
inline constexpr char kIntervalMismatchText[] =
    "Die beiden zu verkettenden Touren wurden unter verschiedenen \r\nSpeicherintervallen aufgezeichnet! "
    "\r\n\r\n-> Das hat zur Folge, dass einige Berechnungsfunktionen (z.B. \r\nHerzzonenverteilung) "
    "fehlerhafte Werte liefern.\r\nWir empfehlen daher, nur Touren zu verketten, die unter einem \r\n"
    "gleichen Speicherintervall aufgezeichnet wurden, \r\nsofern Sie diese zu Analysezwecken verketten wollen.";

inline constexpr char kLoadDialogTitle[] = "Profildatei Laden";
// Each pair of label and pattern is joined by '|'. The dialog offers *.alp first, then all files.
inline constexpr char kLoadDialogFilter[] = "ALP-Dateien (*.alp)|*.alp|Alle (*.*)|*.*";
inline constexpr char kSaveAsDialogTitle[] = "Profil Speichern unter...";
// Offers *.alp and all files, the same patterns as loading.
inline constexpr char kSaveAsDialogFilter[] = "DKP-Dateien (*.alp)|*.alp|Alle (*.*)|*.*";

}  // namespace alt
