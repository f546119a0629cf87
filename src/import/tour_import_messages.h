/*
 * German message texts the tour-file import shows through the Prompter, each opening with a
 * carriage return, plus the title and filter of the import file dialog.
 */
#pragma once
// The texts the import of tour files shows. The limit message is CheckImportLimit's.
namespace alt {

// Shown when neither the extension nor the first line names a kind of tour file the import knows.
inline constexpr char kUnknownTourFileText[] = "\rDateiformat unbekannt!\r\rDaten konnten nicht eingelesen werden.";
inline constexpr char kMorvidaneFailedText[] = "\rError-Code 1103: Profildaten konnten nicht konvertiert werden";
inline constexpr char kXTExportFailedText[] = "\rError-Code 1103: XT8.x Datei konnte nicht importiert werden!";
inline constexpr char kTextExportFailedText[] = "\rError-Code 1103: Textexport konnte nicht importiert werden!";
// The refusal for files older than the readers know, the case TourReadStatus::OldVersion stands
// for.
inline constexpr char kOldMorvidaneText[] =
    "\rÄltere Tur-Dateien, die mit Morvidane Versionen \r< 1.3 erstellt wurden, können nicht importiert "
    "werden.\r\r Bitte auf eine Morvidane Version >= 1.3 Updaten!";
inline constexpr char kImportFileMissingText[] = "\rDatei existiert nicht!";
inline constexpr char kGpxFailedText[] = "\rError-Code 1103: GPX-Datei konnte nicht importiert werden!";
inline constexpr char kTcxFailedText[] = "\rError-Code 1103: TCX-Datei konnte nicht importiert werden!";
// For a track file that parses but holds neither track nor route points.
inline constexpr char kNoTrackText[] = "\rDie Datei enthält keine Spur: weder Track- noch Routenpunkte.";
inline constexpr char kFitFailedText[] = "\rError-Code 1103: FIT-Datei konnte nicht umgewandelt werden!";
// Told when a FIT file is chosen but the converter program cannot be run; the text gives the user
// an installation command.
inline constexpr char kFitNeedsGpsbabelText[] =
    "\rFIT-Dateien werden mit dem Programm gpsbabel in GPX umgewandelt; es ist nicht installiert.\r\r"
    "Bitte das Paket \"gpsbabel\" installieren (sudo apt install gpsbabel).";

inline constexpr char kImportDialogTitle[] = "Tourdaten Importieren";
// Label and pattern pairs separated by '|', as a file dialog filter takes them, one pair for each
// of the eight extensions.
inline constexpr char kImportDialogFilter[] =
    "Tur-Dateien (*.tur)|*.tur|Velmo Rohdaten (*.dat)|*.dat|Velmo XT8.x Rohdaten (*.daz)|*.daz|"
    "Altimara Textexporte (*.txt)|*.txt|Zip-Dateien (*.zip)|*.zip|GPX-Dateien (*.gpx)|*.gpx|"
    "TCX-Dateien (*.tcx)|*.tcx|FIT-Dateien (*.fit)|*.fit";

}  // namespace alt
