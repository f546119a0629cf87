/*
 * Moves old settings-store values into the personal settings. MoveLegacySettings walks a fixed
 * table of value names in the store's top section; for each name present it calls that entry's
 * parser on the text and then removes the value. The parsers share the rule that a field is
 * written only after all of its parts have parsed and passed their range checks. getNumbers parses
 * through an int buffer and narrows afterwards; getSlice applies it to part of a larger array.
 */
#include "shell/legacy_settings.h"

#include <array>
#include <limits>

#include "shell/settings_codecs.h"

namespace alt {
namespace {

using settings::ListCodec;

// Body weight given when "GW" cannot be read or is not positive.
constexpr double kDefaultWeight = 80;

// Whole numbers into narrower fields; a number that does not fit rejects the whole value.
template <class T, std::size_t N>
bool getNumbers(std::string_view text, std::array<T, N>& out, int lo = std::numeric_limits<T>::min(),
                int hi = std::numeric_limits<T>::max()) {
  // The int buffer starts with the field's current values rather than zeros. That is the starting
  // state ListCodec sees.
  std::array<int, N> wide{};
  for (std::size_t i = 0; i < N; ++i) wide[i] = out[i];
  if (!ListCodec<','>::get(text, wide)) return false;
  for (int v : wide) {
    // Every number is range-checked before any is stored. For a uint8_t field, "10,300,20,30"
    // fails on 300 and leaves the field as it was.
    if (v < lo || v > hi) return false;
  }
  for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<T>(wide[i]);
  return true;
}

// Parses N entries into out[first..first+N−1] and writes them back only on success. The caller
// keeps first + N ≤ M; this is not checked here.
template <std::size_t N, std::size_t M>
bool getSlice(std::string_view text, std::array<std::uint8_t, M>& out, std::size_t first) {
  std::array<std::uint8_t, N> part{};
  for (std::size_t i = 0; i < N; ++i) part[i] = out[first + i];
  if (!getNumbers(text, part)) return false;
  for (std::size_t i = 0; i < N; ++i) out[first + i] = part[i];
  return true;
}

bool getWeight(std::string_view text, TPersonalSettings& p) {
  const auto w = parseDecimal(text);
  // Zero, a negative value or unparseable text all give 80 and false, so the caller reports a
  // warning even though the weight was reset.
  const bool ok = w && *w > 0;
  p.Weight = ok ? *w : kDefaultWeight;
  return ok;
}

// Last day values: weight / resting pulse / temperature / weather / mood.
bool getDayValues(std::string_view text, TPersonalSettings& p) {
  // At least five fields are needed and any extras are ignored. All five are parsed and checked
  // before any is stored, so a partly bad value such as "75.5/52/18/7/3" (weather 7) changes
  // nothing.
  const auto f = settings::splitFields(text, '/');
  if (f.size() < 5) return false;
  const auto weight = parseDecimal(f[0]);
  const auto pulse = parseInt(f[1]);
  const auto temperature = parseDecimal(f[2]);
  const auto weather = parseInt(f[3]);
  const auto mood = parseInt(f[4]);
  if (!weight || !pulse || !temperature || !weather || !mood) return false;
  if (*pulse < 0 || *pulse > 255 || *weather < 0 || *weather > 5 || *mood < 0 || *mood > 5) return false;
  p.LastDayWeight = *weight;
  p.LastRestingHR = static_cast<std::uint8_t>(*pulse);
  p.LastDayTemperature = static_cast<float>(*temperature);
  p.LastWeather = static_cast<std::uint8_t>(*weather);
  p.LastMood = static_cast<std::uint8_t>(*mood);
  return true;
}

struct LegacyValue {
  std::string_view name;
  // A null move means the value is deleted without being read.
  bool (*move)(std::string_view text, TPersonalSettings& p);  // nullptr: only deleted
};

// Processed in this order, so warnings appear in it too. "BMP" and "BMP2" fill the first and
// second halves of SymbolPictures.
constexpr std::array<LegacyValue, 9> kLegacy{{
    {"GW", getWeight},
    {"BMP", [](std::string_view t, TPersonalSettings& p) { return getSlice<4>(t, p.SymbolPictures, 0); }},
    {"BMP2", [](std::string_view t, TPersonalSettings& p) { return getSlice<4>(t, p.SymbolPictures, 4); }},
    {"Symbols", [](std::string_view t, TPersonalSettings& p) { return ListCodec<','>::get(t, p.SymbolNames); }},
    {"Belag2", [](std::string_view t, TPersonalSettings& p) { return ListCodec<','>::get(t, p.SurfaceNames); }},
    {"PWD", getDayValues},
    {"HFZones", [](std::string_view t, TPersonalSettings& p) { return getNumbers(t, p.HFZones); }},
    {"Level", nullptr},
    {"Kategorie", nullptr},
}};

}  // namespace

bool MoveLegacySettings(ConfigStore& store, TPersonalSettings& personal, std::vector<std::string>& warnings) {
  bool deleted = false;
  for (const LegacyValue& legacy : kLegacy) {
    // Values are read from the store's top section, which is the empty section name.
    const auto text = store.read("", legacy.name);
    if (!text) continue;
    // The value is removed whether or not it parsed, so a bad value is reported only once.
    if (legacy.move && !legacy.move(*text, personal)) warnings.push_back(UnreadableSettingText(legacy.name, *text));
    store.remove("", legacy.name);
    deleted = true;
  }
  return deleted;
}

}  // namespace alt
