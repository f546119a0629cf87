#pragma once
// Where the year balance files lie and how they are read and replaced. A file that exists but
// cannot be read whole is never written over: a change to it is refused.
#include <filesystem>
#include <functional>
#include <string>

#include "diary/tour_database.h"
#include "diary/year_balance.h"
#include "model/folders.h"

namespace alt {

enum class TourKind { Bike = 0, Hiking = 1 };

// "B2024.dat" or "W2024.dat".
std::string YearBalanceFileName(TourKind kind, int year);
std::filesystem::path YearBalancePath(const TFolders& folders, TourKind kind, int year);

enum class YearReadStatus { Ok, Missing, Unreadable, TooShort };

// The record; a file longer than the record keeps its extra bytes in `tail`.
struct YearBalanceFile {
  YearBalanceRecord record;
  std::string tail;
};

YearReadStatus ReadYearBalance(const std::filesystem::path& path, YearBalanceFile& file);
// The message for a status other than Ok and Missing.
std::string YearReadProblem(const std::filesystem::path& path, YearReadStatus status);

// Reads the file (a missing one as a new, empty record), lets `change` alter the record and
// writes it back in one step, creating the statistics folder when needed. `change` returns
// false to leave the file as it is; that is no failure.
DbResult ChangeYearBalance(const std::filesystem::path& path, const std::function<bool(YearBalanceRecord&)>& change);

}  // namespace alt
