/*
 * Maps a result code to a German message for the user, with the subject, usually a file or entry
 * name, set into the sentence.
 */
#include "xtimport/xt_results.h"

namespace alt {

std::string XTResultMessage(int result, std::string_view subject) {
  const std::string s(subject);
  switch (result) {
    // The subject is not used for success.
    case kXTDone: return "Fertig.";
    case kXTBadArgument: return "Ungültiger Aufruf der XT-Bibliothek: " + s;
    case kXTFileMissing: return "Die Tourdatei " + s + " fehlt, ist zu groß oder kann nicht gelesen werden.";
    case kXTArchiveMissing: return "Das Archiv " + s + " fehlt oder ist kein ZIP-Archiv.";
    case kXTEntryMissing: return "Die Tour " + s + " ist nicht im Archiv.";
    case kXTEntryUnreadable: return "Die Tour " + s + " im Archiv ist beschädigt oder zu groß.";
    case kXTHeaderUndecodable: return "Der Kopf der Tourdatei " + s + " ist nicht lesbar.";
    case kXTNoRecords: return "Die Tourdatei " + s + " enthält keine Messwerte.";
    case kXTWriteFailed: return "Die Textdatei " + s + " kann nicht geschrieben werden.";
    case kXTSameFile: return "Die Textdatei würde die Tourdatei " + s + " überschreiben.";
    // An unknown code keeps its number in the text, so it can still be told apart from the others.
    default: return "Unbekannter Fehler " + std::to_string(result) + ": " + s;
  }
}

}  // namespace alt
