#pragma once
// The operations on one day of a year balance: entering a tour, setting the zone heart rate,
// deleting an entry and storing the values of the day values dialog.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diary/year_balance_file.h"
#include "model/personal_settings.h"

namespace alt {

class Prompter;

inline constexpr char kAlreadyEnteredQuestion[] =
    "\rTour wurde bereits in Jahresbilanz aufgenommen!\r\rSoll der Eintrag überschrieben werden?";
inline constexpr char kAddValuesQuestion[] = "\rEs liegt bereits ein Eintrag vor.\r\rSollen die Werte addiert werden?";
inline constexpr char kDefaultComment[] = "Vorgabetext";
inline constexpr char kManualComment[] = "Manueller Eintrag";
inline constexpr char kMoodComment[] = "Mood";
inline constexpr char kDeleteEntryQuestion[] = "Soll der gewählte Tageseintrag wirklich gelöscht werden?";
inline constexpr char kNoDatabaseForBalanceText[] =
    "Es wurde noch kein Datensatz angelegt!\r\rDie Jahresbilanz ist daher noch nicht verfügbar.";
// "do not set" for the temperature and the zone heart rate of a tour entry.
inline constexpr int kDoNotSet = -99;

// A tour as it goes into its day. Texts are Windows-1252.
struct TourDayInput {
  std::string date;          // "dd.mm.yyyy"
  std::string comment;       // the tour name
  int energy = 0;            // kcal
  TourKind kind = TourKind::Bike;
  double temperature = kDoNotSet;
  int zonePulse = kDoNotSet;
  int climb = 0;
  double avgSpeed = 0;
  double distance = 0;
  std::string profileFile;   // ".alp"
  std::string avgPulse;      // as text
  std::string duration;      // "hh:mm:ss"
};

struct DayRef {
  TourKind kind = TourKind::Bike;
  int year = 0;
  int cell = 0;
};

// The day a date names; nullopt unless it is a calendar date "dd.mm.yyyy" (old "dd.mm.yy" widened).
std::optional<DayRef> DayOf(const std::string& date, TourKind kind);

enum class EnterStatus { Entered, Declined, Failed };
struct EnterResult {
  EnterStatus status = EnterStatus::Failed;
  std::string message;  // why it failed
  DayRef day;
  bool ok() const { return status == EnterStatus::Entered; }
};

// Writes the tour into the cell of its date. A day that holds the same profile asks whether to
// overwrite, a training day whether to add the values; No leaves the file alone. A details-only
// day is overwritten without a question, keeping its personal values.
EnterResult EnterTour(const TFolders& folders, const TourDayInput& tour, Prompter& prompter);

// The cell of a tour as it would be after entering it without any question; what EnterTour
// writes when the answers go ahead. `add`: the old values are added.
void PutTourIntoDay(DayEntry& day, const TourDayInput& tour, bool add);

// The zone heart rate for "Zone1".."Zone5" under the six zone limits: just inside the class the
// planner colours for that zone.
int ZonePulsePick(int zone, const std::array<std::int16_t, 6>& limits);

enum class ZoneOutcome { Set, NeedsDialog };
// Sets ZonePulse on a training day with a comment (an empty profile becomes a hand-made entry);
// otherwise the day values dialog is due (mode 0 with that value).
ZoneOutcome SetZonePulse(DayEntry& day, int value);

// Empties the cell; the energy stays.
void ClearDayEntry(DayEntry& day);

// The day values dialog.
enum class DayDialogMode { ZoneClick = 0, Details = 1, AfterTakeover = 2, Change = 3 };

struct DayValues {
  std::string comment;   // Windows-1252
  double distance = 0;
  double climb = 0;
  double avgSpeed = 0;
  double avgPulse = 0;
  std::string duration = "00:00:00";
  double temperature = kNoTemperature;
  int weather = kNotGiven;
  double weight = 0;
  double restingPulse = 0;
  int mood = kNotGiven;
  bool overtraining = false;
  bool supercompensation = false;
  int eventMarker = 0;   // 0, 1 or 2
};

// The fields as the dialog opens on a cell.
DayValues DayValuesOf(const DayEntry& day, DayDialogMode mode, int zonePulse);
// What OK stores. `zonePulse`: the zone value of mode 0; `profileFile`: the current profile's
// name in mode 2.
void StoreDayValues(DayEntry& day, DayDialogMode mode, const DayValues& values, int zonePulse,
                    const std::string& profileFile);

// On opening, weight, resting heart rate and temperature that show nothing (temperature 0 or below
// −39) take the user's last values, weather and mood without a choice the last choices; OK keeps
// these five as the user's last values.
void PrefillLastValues(DayValues& values, const TPersonalSettings& personal);
void RememberLastValues(TPersonalSettings& personal, const DayValues& values);

// The items of the planner's menu on a day, in menu order: without an entry only "Tagesdetails"
// and the zone items; a hand-made entry has no "Eintrag einsehen"; a tour entry and a training
// day have no "Tagesdetails"; a details-only day has no "Eintrag ändern"; "Überblenden" only for
// a tour entry while a profile is loaded; the zone items only in the heart-rate mode.
std::vector<std::string> DayMenuItems(const DayEntry& day, bool pulseMode, bool profileLoaded);

// "Pulsverteilung" of the entry view: per zone (below zone 1, zones 1 to 3, above zone 3 as the
// profile keeps them) the time "hh:mm:ss" and its share of `durationSeconds` in whole percent
// (rounded; 0 without a duration).
struct ZoneShare {
  std::string time;
  int percent = 0;
};
std::array<ZoneShare, 5> ZoneDistribution(const std::array<std::int32_t, 5>& zoneSeconds, long long durationSeconds);

// "Werte eingeben (dd.mm.yyyy)" and the other captions of the dialog.
std::string DayDialogTitle(DayDialogMode mode, const DayEntry& day, const std::string& date);

}  // namespace alt
