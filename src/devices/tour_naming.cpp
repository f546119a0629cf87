/*
 * Names imported tours: DateFileName renders a date as six digits plus an extension, warning
 * through the prompter and using today's date when the text does not parse. UniqueFileName appends
 * "_1", "_2", ... to an existing name until it finds a free one.
 */
#include "devices/tour_naming.h"

#include <cstdio>

#include "platform/prompter.h"

namespace alt {

namespace fs = std::filesystem;

std::string DateFileName(const std::string& date, const std::string& extension, const Date& today,
                         Prompter& prompter) {
  std::optional<Date> d = parseDate(date);
  if (!d) {
    prompter.warning("Datumskonflikt: " + date + "\r\rDer Tourname wird anhand des aktuellen Tagesdatum generiert!" +
                     "\rBitte korrigieren Sie das Tourdatum im Tourendatenfenster.");
    d = today;
  }
  char text[16];
  // Each part is taken modulo 100, so the year 2006 prints as "06". Sixteen bytes easily hold the
  // six digits.
  std::snprintf(text, sizeof text, "%02d%02d%02d", d->day % 100, d->month % 100, d->year % 100);
  return text + extension;
}

fs::path UniqueFileName(const fs::path& path, bool inProfileFolder, const fs::path& profileFolder) {
  const fs::path full = inProfileFolder ? profileFolder / path : path;
  std::error_code ec;
  if (!fs::exists(full, ec)) return full;
  const fs::path folder = full.parent_path();
  const std::string stem = full.stem().string(), extension = full.extension().string();
  // Past 999 the count goes on: an existing tour is never offered as the new one's name.
  for (long n = 1;; ++n) {
    fs::path candidate = folder / (stem + "_" + std::to_string(n) + extension);
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

}  // namespace alt
