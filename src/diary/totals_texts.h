#pragma once
// The texts of the "Gesamtdaten" page: the totals of the current database as shown, and the
// totals as the person edits them back.
#include <optional>
#include <string>

#include "diary/tour_db_records.h"

namespace alt {

struct TotalsTexts {
  std::string Count;           // "Anzahl der Tourensätze"; "0/0" for an empty database
  std::string Distance;        // "0.00"
  std::string Duration;        // a 7-character duration gets a leading "0"
  std::string MeanSpeed;       // speed sum ÷ count, "0.00"
  std::string MaxSpeed;        // "0.00"
  std::string MeanPulse;       // heart-rate sum ÷ count, rounded half to even
  std::string MaxPulse;
  std::string Climb;
  std::string Descent;
  std::string MaxAltitude;
  std::string MinAltitude;     // 9999 shows "0"
  std::string MinTemperature;  // 90 shows "0,00"
  std::string MaxTemperature;  // -40 shows "0,00"
};

// Every field empty but the count when there are no records.
TotalsTexts TextsOfTotals(const TTotType& totals);

// The totals from edited texts: the means are multiplied by the count back into sums (with count
// 0 they are stored as shown). nullopt when a field is no number.
std::optional<TTotType> TotalsOfTexts(const TotalsTexts& texts, const TTotType& current);

}  // namespace alt
