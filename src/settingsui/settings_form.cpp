/*
 * Moves values between the settings record and a map of dialog controls keyed by name. Tables pair
 * each control name with an accessor into TOptions, so FillForm, ValidateForm and ApplyForm walk
 * the same entries the same way. The remaining fields are handled one by one, each with its own
 * conversion and clamp. The caller runs FillForm, lets the dialog edit the form, calls
 * ValidateForm and calls ApplyForm only when that returns nullopt. ApplyForm also takes the
 * originally filled form as `shown`, so folder fields are taken only when edited.
 */
#include "settingsui/settings_form.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <span>

#include "model/folder_layout.h"
#include "platform/number_format.h"
#include "settingsui/field_rules.h"

namespace alt::settingsui {
namespace {

using O = TOptions;

// Check boxes over whole-number settings (0/1) and over bool settings.
struct IntCheck {
  const char* key;
  int& (*ref)(O&);
  // When set, the box is checked while the setting is 0, and checking it stores 0.
  bool inverted = false;
};
struct BoolCheck {
  const char* key;
  bool& (*ref)(O&);
};

// Captureless lambdas, so they convert to the plain function pointers the tables hold.
#define INT_REF(expr) [](O& o) -> int& { return expr; }
#define BOOL_REF(expr) [](O& o) -> bool& { return expr; }

// Only "Verlauf" and "ERW1" are inverted, so for example CST = 0 shows "Verlauf" checked.
const IntCheck kIntChecks[] = {
    {"WE1", INT_REF(o.WE[0])},        {"WE2", INT_REF(o.WE[1])},         {"WE3", INT_REF(o.WE[2])},
    {"WE4", INT_REF(o.WE[3])},        {"KMS", INT_REF(o.KMS)},           {"PROZ", INT_REF(o.PROZ)},
    {"ZK", INT_REF(o.ZK)},            {"SKS", INT_REF(o.SKS)},           {"GH1", INT_REF(o.GH[0])},
    {"DPAR1", INT_REF(o.DPAR[0])},    {"DPAR2", INT_REF(o.DPAR[1])},     {"OPST", INT_REF(o.OPST)},
    {"DAT", INT_REF(o.DAT)},          {"Verlauf", INT_REF(o.CST), true}, {"Belag", INT_REF(o.Belag)},
    {"Tinfo", INT_REF(o.Tinfo)},      {"Titel1", INT_REF(o.Titel[0])},   {"NAV", INT_REF(o.NAV)},
    {"Z4SP", INT_REF(o.Z4SP)},        {"Z4NE", INT_REF(o.Z4NE)},         {"WEF", INT_REF(o.WEF)},
    {"NZel", INT_REF(o.NZel)},        {"PS1", INT_REF(o.PS[0])},         {"PS2", INT_REF(o.PS[1])},
    {"PS3", INT_REF(o.PS[2])},        {"PS4", INT_REF(o.PS[3])},         {"PN", INT_REF(o.PN)},
    {"Titel2", INT_REF(o.Titel[1])},  {"RP", INT_REF(o.RP)},             {"PA1", INT_REF(o.PA[0])},
    {"PA2", INT_REF(o.PA[1])},        {"ERW1", INT_REF(o.ERWOpt[0]), true}, {"ERW2", INT_REF(o.ERWOpt[1])},
    {"ERW3", INT_REF(o.ERWOpt[2])},   {"ERW4", INT_REF(o.ERWOpt[3])},    {"GrayPrint1", INT_REF(o.GrayPrint[0])},
    {"HTMLPic", INT_REF(o.HTMLPic)},  {"Suchflag1", INT_REF(o.Suchflag[0])}, {"Suchflag2", INT_REF(o.Suchflag[1])},
    {"UVW1", INT_REF(o.UVW[0])},      {"UVW2", INT_REF(o.UVW[1])},
};

const BoolCheck kBoolChecks[] = {
    {"APA", BOOL_REF(o.APA)},         {"SMF", BOOL_REF(o.SMF)},     {"BEM", BOOL_REF(o.BEM)},
    {"HTMLThumb", BOOL_REF(o.HTMLThumb)}, {"HTMLB", BOOL_REF(o.HTMLB)}, {"HTMLT", BOOL_REF(o.HTMLT)},
    {"HTMLP", BOOL_REF(o.HTMLP)},     {"AText", BOOL_REF(o.AText)}, {"APuls", BOOL_REF(o.APuls)},
};

// Plain texts.
struct TextField {
  const char* key;
  std::string& (*ref)(O&);
};
#define TEXT_REF(expr) [](O& o) -> std::string& { return expr; }
const TextField kTexts[] = {
    {"DKPData", TEXT_REF(o.DKPData)},     {"HRMData", TEXT_REF(o.HRMData)},       {"Pictures", TEXT_REF(o.Pictures)},
    {"BGPic", TEXT_REF(o.BGPic)},         {"Appl", TEXT_REF(o.Appl)},             {"HTMLDir", TEXT_REF(o.HTMLDir)},
    {"HTMLHeader", TEXT_REF(o.HTMLHeader)}, {"HTMLFooter", TEXT_REF(o.HTMLFooter)}, {"EMail", TEXT_REF(o.EMail)},
    {"COM", TEXT_REF(o.COM)},             {"AFont", TEXT_REF(o.AFont)},           {"KFont", TEXT_REF(o.KFont)},
    {"TIFont", TEXT_REF(o.TIFont)},
};

// Whole-number fields with the range their control allows (the dialog's spin boxes and lists).
struct NumberField {
  const char* key;
  int page;
  int& (*ref)(O&);
  // ApplyForm clamps to these bounds, but ValidateForm only checks that the text reads as a whole
  // number. So "9" for "PStyle" passes and is stored as 5.
  int low, high;
};
const NumberField kNumbers[] = {
    {"Starthoehe", kPageGraphics, INT_REF(o.DPAR[2]), -100000, 100000},
    {"PStyle", kPageGraphics, INT_REF(o.PStyle), 1, 5},
    {"DW", kPageGraphics, INT_REF(o.DW), 0, 90},
    {"ASize", kPageColours, INT_REF(o.ASize), 1, 200},
    {"KSize", kPageColours, INT_REF(o.KSize), 1, 200},
    {"TISize", kPageColours, INT_REF(o.TISize), 1, 200},
    {"ACol", kPageColours, INT_REF(o.ACol), INT32_MIN, INT32_MAX},
    {"KCol", kPageColours, INT_REF(o.KCol), INT32_MIN, INT32_MAX},
    {"TICol", kPageColours, INT_REF(o.TICol), INT32_MIN, INT32_MAX},
    {"AStyle", kPageColours, INT_REF(o.AStyle), 0, 1},
    {"KStyle", kPageColours, INT_REF(o.KStyle), 0, 1},
    {"TIStyle", kPageColours, INT_REF(o.TIStyle), 0, 1},
    {"FRate", kPageAnimation, INT_REF(o.FRate), -200, 100},
    {"GH2", kPageAnimation, INT_REF(o.GH[1]), -200, 100},
    {"HKF", kPageTransfer, INT_REF(o.HKF), 0, 10},
    {"HTMLTM", kPageImportExport, INT_REF(o.HTMLTM), 100, 550},
};

// Fields that keep the setting when left empty, and the decimal print fields.
struct OtherField {
  const char* key;
  int page;
  // Chooses parseDecimal rather than parseInt when the field is validated.
  bool decimal;
  // Blank text passes validation. ApplyForm changes the setting only when the text parses.
  bool emptyKeeps;
};
const OtherField kOthers[] = {
    {"XSkala", kPageGraphics, true, true},      {"YSkala", kPageGraphics, false, true},
    {"SF", kPageGraphics, false, true},         {"Phoehe", kPageGraphics, false, false},
    {"Pbreite", kPageGraphics, false, false},   {"MaxHF", kPageTransfer, false, false},
    {"Weight", kPageTransfer, true, false},     {"PrintTop", kPagePrint, true, false},
    {"PrintLeft", kPagePrint, true, false},     {"PrintHeight", kPagePrint, true, false},
    {"PrintWidth", kPagePrint, true, false},    {"HFZ1", kPageZones, false, false},
    {"HFZ2", kPageZones, false, false},         {"HFZ3", kPageZones, false, false},
    {"HFZ4", kPageZones, false, false},         {"HFZ5", kPageZones, false, false},
    {"HFZ6", kPageZones, false, false},
};

// Number of `Colors` slots, edited by the lists "Color0" to "Color18".
constexpr int kColourSlots = 19;

// The print frame's fields in the order of `PrintSettings` (top, left, height, width).
constexpr std::array<const char*, 4> kPrintKeys{"PrintTop", "PrintLeft", "PrintHeight", "PrintWidth"};

// key("HFZ", 1) gives "HFZ1".
std::string key(const char* stem, int n) { return stem + std::to_string(n); }

// SF is stored as a factor and shown as a percent, so 1.25 gives 125. lround rounds halves away
// from zero.
int percentOf(double stretch) { return static_cast<int>(std::lround(stretch * 100)); }

}  // namespace

std::string SettingsForm::textOf(std::string_view k) const {
  const auto it = text.find(k);
  // A key the dialog never filled reads as the empty string.
  return it == text.end() ? std::string() : it->second;
}
bool SettingsForm::checkOf(std::string_view k) const {
  const auto it = check.find(k);
  // Missing keys read as unchecked.
  return it != check.end() && it->second;
}
int SettingsForm::choiceOf(std::string_view k, int fallback) const {
  const auto it = choice.find(k);
  return it == choice.end() ? fallback : it->second;
}

std::string ColourKey(int slot) { return key("Color", slot); }

std::string NotANumberText(std::string_view text, bool decimal) {
  // NotANumberText("x", false) gives "'x' ist kein gültiger Integerwert."
  return "'" + std::string(text) + "' ist kein gültiger " + (decimal ? "Gleitkommawert." : "Integerwert.");
}

SettingsForm FillForm(const TOptions& options, const CurveBoxes& curves) {
  O& o = const_cast<O&>(options);  // the tables hand out references; nothing is written here
  SettingsForm f;
  // Any non-zero value counts as set before the inversion is applied.
  for (const IntCheck& c : kIntChecks) f.check[c.key] = (c.ref(o) != 0) != c.inverted;
  for (const BoolCheck& c : kBoolChecks) f.check[c.key] = c.ref(o);
  for (const TextField& t : kTexts) f.text[t.key] = t.ref(o);
  for (const NumberField& n : kNumbers) f.text[n.key] = std::to_string(n.ref(o));
  f.check["Pulswerte"] = curves.pulse;
  f.check["Kmh"] = curves.speed;
  f.check["Temperatur"] = curves.temperature;
  f.check["Trittfrequenz"] = curves.cadence;
  f.check["HFZonen"] = curves.zones;
  f.check["Alle"] = curves.all;

  f.text["XSkala"] = ShortDecimal(o.XSkala);
  f.text["YSkala"] = std::to_string(o.YSkala);
  f.text["SF"] = std::to_string(percentOf(o.SF));
  f.text["Phoehe"] = std::to_string(o.Phoehe);
  f.text["Pbreite"] = std::to_string(o.Pbreite);
  for (int slot = 0; slot < kColourSlots; ++slot) f.choice[ColourKey(slot)] = o.Colors[slot];
  f.choice["FRP"] = o.FRP;

  const TPersonalSettings& p = o.personal;
  f.text["MaxHF"] = std::to_string(p.MaxHF);
  f.text["Weight"] = formatFixed(p.Weight, 1);
  for (int i = 0; i < 6; ++i) f.text[key("HFZ", i + 1)] = std::to_string(p.HFZones[i]);
  for (int i = 0; i < 4; ++i) f.text[key("Surface", i + 1)] = p.SurfaceNames[i];
  for (int r = 0; r < 8; ++r) {
    f.text[key("Symbol", r + 1)] = p.SymbolNames[r];
    // kSymbolPairing holds 1-based picture slots, so row r shows the picture stored at
    // kSymbolPairing[r] - 1. ApplyForm writes back to the same slot.
    f.choice[key("SymbolPic", r + 1)] = p.SymbolPictures[kSymbolPairing[r] - 1];
  }
  for (int i = 0; i < 5; ++i) f.text[key("ZoneName", i + 1)] = o.Zones[i];
  for (int i = 0; i < 4; ++i) f.text[kPrintKeys[i]] = formatFixed(o.PrintSettings[i], 2);
  f.text["PLS"] = formatFixed(o.PLS, 1);

  f.choice["ZT"] = o.ZT ? 1 : 0;
  f.choice["HMode"] = std::clamp(o.HMode, 0, 3);
  // Any baud rate other than 9600 shows as index 0.
  f.choice["HBaud"] = o.HBaud == 9600 ? 1 : 0;
  f.choice["IMS"] = o.IMS == 1 ? 1 : 0;
  // Gives the index of the first set flag among LView[1] and LView[2]. With neither set it gives
  // 0, whatever LView[0] holds.
  f.choice["LView"] = o.LView[1] ? 1 : o.LView[2] ? 2 : 0;
  f.text["AdDir"] = o.folders.base.string();
  f.text["AdDirP"] = o.folders.personal.string();
  return f;
}

std::optional<FieldError> ValidateForm(const SettingsForm& form) {
  // Number fields are checked before the other fields. The first failing one is returned with its
  // page, so the dialog can turn to it.
  for (const NumberField& n : kNumbers)
    if (!parseInteger(form.textOf(n.key)))
      return FieldError{n.page, n.key, NotANumberText(form.textOf(n.key), false)};
  for (const OtherField& f : kOthers) {
    const std::string value = form.textOf(f.key);
    // Spaces alone count as empty too.
    if (f.emptyKeeps && trim(value).empty()) continue;
    const bool ok = f.decimal ? parseDecimal(value).has_value() : parseInt(value).has_value();
    if (!ok) return FieldError{f.page, f.key, NotANumberText(value, f.decimal)};
  }
  return std::nullopt;
}

ApplyEffects ApplyForm(const SettingsForm& form, const SettingsForm& shown, TOptions& o) {
  ApplyEffects effects;
  // Inverse of the fill, so for inverted entries an unchecked box stores 1.
  for (const IntCheck& c : kIntChecks) c.ref(o) = form.checkOf(c.key) != c.inverted ? 1 : 0;
  for (const BoolCheck& c : kBoolChecks) c.ref(o) = form.checkOf(c.key);
  // DKPData is among the text fields overwritten just below, so its old value is kept to report a
  // change later.
  const std::string profileFolderBefore = o.DKPData;
  for (const TextField& t : kTexts) t.ref(o) = form.textOf(t.key);
  for (const NumberField& n : kNumbers)
    if (const auto v = parseInteger(form.textOf(n.key)))
      n.ref(o) = static_cast<int>(std::clamp<long long>(*v, n.low, n.high));

  if (const auto km = parseDecimal(form.textOf("XSkala"))) o.XSkala = ClampXAxis(*km);
  if (const auto m = parseInt(form.textOf("YSkala"))) o.YSkala = ClampYAxis(*m);
  // "150" stores ClampYZoomPercent(150) / 100, which is 1.5 when 150 lies within its range.
  if (const auto percent = parseInt(form.textOf("SF"))) o.SF = ClampYZoomPercent(*percent) / 100.0;
  if (const auto h = parseInt(form.textOf("Phoehe"))) o.Phoehe = ClampPictureHeight(*h);
  if (const auto w = parseInt(form.textOf("Pbreite"))) o.Pbreite = ClampPictureWidth(*w);
  for (int slot = 0; slot < kColourSlots; ++slot)
    o.Colors[slot] = std::clamp(form.choiceOf(ColourKey(slot), o.Colors[slot]), 0, 25);
  o.FRP = std::clamp(form.choiceOf("FRP", o.FRP), 0, 14);

  TPersonalSettings& p = o.personal;
  if (const auto hf = parseInt(form.textOf("MaxHF"))) p.MaxHF = CorrectMaxHF(*hf);
  // A weight outside 0 up to below 1000 is dropped, keeping the old weight.
  if (const auto kg = parseDecimal(form.textOf("Weight")); kg && *kg >= 0 && *kg < 1000) p.Weight = *kg;
  for (int i = 0; i < 6; ++i)
    if (const auto bpm = parseInt(form.textOf(key("HFZ", i + 1))))
      p.HFZones[i] = static_cast<std::int16_t>(std::clamp(*bpm, 80, 250));
  for (int i = 0; i < 4; ++i) {
    p.SurfaceNames[i] = form.textOf(key("Surface", i + 1));
    // Surface colours follow colour slots 9 to 12 as just applied, held to 0..14, so this loop
    // must run after the colour loop.
    p.SurfaceColors[i] = static_cast<std::uint8_t>(std::clamp(o.Colors[9 + i], 0, 14));
  }
  for (int r = 0; r < 8; ++r) {
    p.SymbolNames[r] = form.textOf(key("Symbol", r + 1));
    const int picture = form.choiceOf(key("SymbolPic", r + 1), p.SymbolPictures[kSymbolPairing[r] - 1]);
    // A missing choice keeps the current picture, and the result is held to
    // 1..kSymbolPictureCount.
    p.SymbolPictures[kSymbolPairing[r] - 1] = static_cast<std::uint8_t>(std::clamp(picture, 1, kSymbolPictureCount));
  }
  for (int i = 0; i < 5; ++i) o.Zones[i] = form.textOf(key("ZoneName", i + 1));
  for (int i = 0; i < 4; ++i)
    if (const auto cm = parseDecimal(form.textOf(kPrintKeys[i]))) o.PrintSettings[i] = *cm;
  // An unreadable plot factor counts as none rather than stopping the dialog.
  const auto pls = parseDecimal(form.textOf("PLS"));
  // Rounded to one decimal and held to 0..50, so "3.46" gives round(34.6) / 10 = 3.5.
  o.PLS = pls ? std::clamp(std::round(*pls * 10) / 10, 0.0, 50.0) : 0.0;

  // A missing "ZT" reads as 0 and so stores false.
  o.ZT = form.choiceOf("ZT") == 1;
  o.HMode = std::clamp(form.choiceOf("HMode", o.HMode), 0, 3);
  // Any index other than 1 stores 4800.
  o.HBaud = form.choiceOf("HBaud") == 1 ? 9600 : 4800;
  o.IMS = form.choiceOf("IMS") == 1 ? 1 : 0;
  const int view = std::clamp(form.choiceOf("LView"), 0, 2);
  // Exactly one flag ends up set, so view 2 gives {0, 0, 1}.
  for (int i = 0; i < 3; ++i) o.LView[i] = i == view ? 1 : 0;

  // The base and personal folders change at the next start, and only to a folder that exists.
  for (auto [name, target] : {std::pair{"AdDir", &o.AdDir}, std::pair{"AdDirP", &o.AdDirP}}) {
    const std::string folder = form.textOf(name);
    std::error_code ec;
    // The error_code overload makes a failing check read as false instead of throwing. Names of
    // five characters or fewer are ignored.
    if (folder != shown.textOf(name) && folder.size() > 5 && std::filesystem::is_directory(folder, ec))
      *target = folder;
  }
  if (const auto folders = UserFolders(o.folders, o.DKPData, o.UserName)) {
    // A change is reported when the derived profile folder differs from the current one, or when
    // the DKPData text changed even if the folder comes out the same. When UserFolders yields
    // nothing, no change is reported and the folder stays.
    effects.profileFolderChanged = folders->profile != o.folders.profile || o.DKPData != profileFolderBefore;
    o.folders.profile = folders->profile;
  }

  // Aggregate order applies, so the first member takes "WE4", the box that FillForm fills from
  // WE[3].
  effects.curves = {form.checkOf("WE4"), form.checkOf("Pulswerte"),     form.checkOf("Kmh"),
                    form.checkOf("Temperatur"),  form.checkOf("Trittfrequenz"), form.checkOf("HFZonen"),
                    form.checkOf("Alle")};
  // KV also keeps the first three curve switches in the record.
  o.KV[0] = effects.curves.pulse;
  o.KV[1] = effects.curves.speed;
  o.KV[2] = effects.curves.temperature;
  return effects;
}

}  // namespace alt::settingsui
