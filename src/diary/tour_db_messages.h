#pragma once
// The texts the tour database shows, in one place.
namespace alt {

inline constexpr char kDbNameInvalidText[] = "\rDateiname enthält ungültige Zeichen!";
inline constexpr char kDbNameTooShortText[] = "\rDateiname muß mindestens 3 Zeichen enthalten!";
inline constexpr char kDbNameTooLongText[] = "\rDateiname zu lang!";
inline constexpr char kDbNameExistsText[] = "\rDateiname existiert bereits";
inline constexpr char kDbConsistentText[] =
    "Die Datensatzdatei ist konsistent.\r\n\r\nEs sind keine Reparaturmaßnahmen notwendig.";
inline constexpr char kLastRecordText[] = "\rLetzter Tourendatensatz erreicht!";
inline constexpr char kFirstRecordText[] = "\rErster Tourdatensatz erreicht!";
inline constexpr char kSearchEndMarker[] = "$$$";
inline constexpr char kGotoTitle[] = "Springe zur Position";
// The file of the database is shorter than its header: nothing in it can be read.
inline constexpr char kDbDamagedText[] = "\rDie Datensatzdatei ist beschädigt: der Dateikopf ist unvollständig.";
inline constexpr char kDbUnreadableText[] = "\rDie Datensatzdatei kann nicht gelesen werden.";
inline constexpr char kNoSuchRecordText[] = "\rDieser Tourendatensatz existiert nicht.";

}  // namespace alt
