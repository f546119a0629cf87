/*
 * Builds the one constant table of stored settings and the lookups on it. Each entry joins a name,
 * stored form, group and save rule with two functions: one turning the record into stored text,
 * and one taking text back into the record. Reading, saving and listing all iterate the same table
 * in its declared order, and a lookup by name scans it linearly. Besides this, the file has
 * field-splitting helpers, the decimal-comma float writer and the warning text for rejected
 * values.
 */
#include "shell/settings_table.h"

#include <algorithm>
#include <array>

#include "shell/settings_codecs.h"

namespace alt {
namespace settings {

// Always returns at least one field: "" gives one empty field, "a,,b" gives "a", "", "b", and "a,"
// gives "a", "". The views point into `text`, so its characters must outlive them.
std::vector<std::string_view> splitFields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const auto at = text.find(separator);
    fields.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return fields;
    text.remove_prefix(at + 1);
  }
}

// Returns the text before the count-th separator, or the whole text when there are fewer
// separators. For example, "1,2,3" with count 2: the first ',' is at 1 and the search resumes at
// 2, finding ',' at 3, so the result is "1,2". A count of 0 gives "".
std::string_view firstFields(std::string_view text, std::size_t count, char separator) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < count; ++i) {
    at = text.find(separator, at);
    if (at == std::string_view::npos) return text;
    // The last separator found is not stepped over, so the substring stops just before it.
    if (i + 1 < count) ++at;
  }
  return text.substr(0, at);
}

std::string FloatCodec::put(double v) {
  char buf[400];
  // Without a precision, to_chars writes the shortest text that reads back to the same double, in
  // fixed notation; 400 bytes hold even the largest double written out in full. NaN and infinities
  // are written as 0.
  const auto res = std::to_chars(buf, buf + sizeof buf, std::isfinite(v) ? v : 0.0, std::chars_format::fixed);
  std::string out(buf, res.ptr);
  // The decimal point becomes a comma, so 2.5 is stored as "2,5".
  std::replace(out.begin(), out.end(), '.', ',');
  return out;
}

namespace {

constexpr auto S = SettingGroup::Standard;
constexpr auto W = SettingGroup::WindowState;
constexpr auto E = SettingGroup::Elsewhere;

using O = TOptions;
using P = TPersonalSettings;

struct ScaleTail {
  static constexpr std::string_view text = ",600,1000";
};
struct ToolTail {
  static constexpr std::string_view text = ",1";
};

// A sane picture edge in pixels; far outside this the chart picture cannot be allocated.
using PictureEdge = Within<50, 10000>;

// Written as 1 so that a stored HMode is believed at the next start; reading it is ReadSettings' job.
constexpr Setting kHSet{"HSet",
                        SettingForm::Int,
                        S,
                        {},
                        0,
                        SaveWhen::Always,
                        [](const TOptions&) { return std::string("1"); },
                        [](TOptions&, std::string_view text) { return parseInt(text).has_value(); }};

// Table order is store order: saving writes each group's entries in this order, and the
// command-line listing prints them in it. Every group is read back at start, including the
// Elsewhere entries. FindSetting returns the first name match regardless of case, so a later entry
// whose name differs only in case could never be found. The stored name "3D" feeds the ThreeD
// member.
constexpr auto kTable = std::to_array<Setting>({
    // ---- "... als Standard sichern" ----
    writtenWhen(SaveWhen::ExistingFolder, text<&O::AdDir>(S, "AdDir")),
    writtenWhen(SaveWhen::ExistingFolder, text<&O::AdDirP>(S, "AdDirP")),
    text<&O::HRMData>(S, "HRMData"),
    text<&O::DKPData>(S, "DKPData"),
    text<&O::Pictures>(S, "Pictures"),
    text<&O::BGPic>(S, "BGPic"),
    text<&O::Appl>(S, "Appl"),
    intText<&O::DW>(S, "DW"),
    entry<FixedCodec<1>, Positive, &O::XSkala>(S, "XSkala", SettingForm::DecimalText),
    intText<Positive, &O::YSkala>(S, "YSkala"),
    intText<PictureEdge, &O::Phoehe>(S, "Phoehe"),
    intText<PictureEdge, &O::Pbreite>(S, "Pbreite"),
    intText<&O::PStyle>(S, "PStyle"),
    intText<&O::WEF>(S, "WEF"),
    intText<&O::NZel>(S, "NZel"),
    intText<&O::Z4SP>(S, "Z4SP"),
    intText<&O::Z4NE>(S, "Z4NE"),
    entry<IntCodec, Within<0, 3>, &O::HMode>(S, "HMode", SettingForm::Int),
    kHSet,
    integer<&O::HBaud>(S, "HBaud"),
    text<&O::COM>(S, "COM"),
    intText<&O::personal, &P::MaxHF>(S, "MaxHF"),
    intText<&O::DAT>(S, "DAT"),
    list<',', &O::UVW>(S, "UVW"),
    entry<WithTailCodec<IntCodec, 1, ',', ScaleTail>, AnyValue, &O::RP>(S, "RP", SettingForm::List, ','),
    intText<&O::IMS>(S, "IMS"),
    intText<&O::PN>(S, "PN"),
    list<',', &O::PA>(S, "PA"),
    intText<&O::NAV>(S, "NAV"),
    list<',', &O::Titel>(S, "Titel"),
    boolean<&O::BEM>(S, "BEM"),
    list<',', &O::DPAR>(S, "DPAR"),
    floating<&O::PLS>(S, "PLS"),
    intText<&O::PROZ>(S, "PROZ"),
    list<',', &O::BCAuto>(S, "BCAuto"),
    intText<&O::HKF>(S, "HKF"),
    intText<&O::Belag>(S, "Belag"),
    intText<&O::CST>(S, "CST"),
    intText<&O::SKS>(S, "SKS"),
    intText<&O::ZK>(S, "ZK"),
    boolean<&O::PDiag>(S, "PDiag"),
    intText<&O::KMS>(S, "KMS"),
    intText<&O::KU>(S, "KU"),
    intText<&O::Tinfo>(S, "Tinfo"),
    intText<&O::OPST>(S, "OPST"),
    list<',', &O::PS>(S, "PS"),
    list<',', &O::GrayPrint>(S, "GrayPrint"),
    list<',', &O::KV>(S, "KV"),
    list<',', &O::KV2>(S, "KV2"),
    list<',', &O::WE>(S, "WE"),
    list<',', &O::LView>(S, "LView"),
    intText<&O::NetL>(S, "NetL"),
    text<&O::EMail>(S, "EMail"),
    entry<StretchCodec, AnyValue, &O::SF>(S, "SF", SettingForm::IntText),
    text<&O::AFont>(S, "AFont"),
    intText<&O::ASize>(S, "ASize"),
    intText<&O::ACol>(S, "ACol"),
    intText<&O::AStyle>(S, "AStyle"),
    list<',', AxisScales, &O::KS>(S, "KS"),
    text<&O::KFont>(S, "KFont"),
    intText<&O::KSize>(S, "KSize"),
    intText<&O::KCol>(S, "KCol"),
    intText<&O::KStyle>(S, "KStyle"),
    text<&O::TIFont>(S, "TIFont"),
    intText<&O::TISize>(S, "TISize"),
    intText<&O::TICol>(S, "TICol"),
    intText<&O::TIStyle>(S, "TIStyle"),
    list<',', &O::Suchflag>(S, "Suchflag"),
    boolean<&O::APA>(S, "APA"),
    boolean<&O::SMF>(S, "SMF"),
    boolean<&O::HTMLThumb>(S, "HTMLThumb"),
    integer<&O::HTMLPic>(S, "HTMLPic"),
    boolean<&O::HTMLB>(S, "HTMLB"),
    boolean<&O::HTMLT>(S, "HTMLT"),
    boolean<&O::HTMLP>(S, "HTMLP"),
    boolean<&O::ZTyp>(S, "ZTyp"),
    boolean<&O::ZT>(S, "ZT"),
    integer<&O::HTMLTM>(S, "HTMLTM"),
    text<&O::HTMLDir>(S, "HTMLDir"),
    text<&O::HTMLHeader>(S, "HTMLHeader"),
    text<&O::HTMLFooter>(S, "HTMLFooter"),
    text<&O::HTMLColor>(S, "HTMLColor"),
    list<',', &O::HTMLColor2>(S, "HTMLColor2"),
    integer<&O::FRP>(S, "FRP"),
    boolean<&O::AText>(S, "AText"),
    boolean<&O::APuls>(S, "APuls"),
    list<',', &O::Zones>(S, "Zones"),
    list<',', &O::Colors>(S, "Colors"),
    list<'-', PrintFrame, &O::PrintSettings>(S, "PrintSettings"),
    in("Printing", list<',', &O::ERWOpt>(S, "ERWOpt")),

    // ---- written when the program closes ----
    text<&O::personal, &P::Dataname>(W, "Dataname"),
    intText<&O::FIndex>(W, "FIndex"),
    intText<&O::CLV>(W, "CLV"),
    list<',', &O::UP>(W, "UP"),
    integer<&O::RawFile>(W, "RawFile"),
    boolean<&O::ToolPos>(W, "ToolPos"),
    integer<&O::ABM2>(W, "ABM2"),
    boolean<&O::ProzMark>(W, "ProzMark"),
    boolean<&O::TrackMark>(W, "TrackMark"),
    integer<&O::FRate>(W, "FRate"),
    intText<&O::PSave>(W, "PSave"),
    list<',', &O::TEP>(W, "TEP"),
    boolean<&O::SB>(W, "SB"),
    boolean<&O::TAB>(W, "TAB"),
    entry<WithTailCodec<ListCodec<','>, 2, ',', ToolTail>, AnyValue, &O::Tool>(W, "Tool", SettingForm::List, ','),
    list<',', &O::Kalmode>(W, "Kalmode"),
    list<',', &O::YC>(W, "YC"),
    intText<&O::ThreeD>(W, "3D"),
    list<',', &O::YC2>(W, "YC2"),
    intText<&O::Ablage>(W, "Ablage"),
    intText<&O::WL>(W, "WL"),
    list<',', &O::GH>(W, "GH"),
    list<',', &O::KMH>(W, "KMH"),
    list<',', &O::Tool2>(W, "Tool2"),
    writtenWhen(SaveWhen::NormalWindow, list<',', &O::Pos>(W, "Pos")),
    writtenWhen(SaveWhen::NotMinimised, intText<&O::STA>(W, "STA")),
    intText<&O::Speed>(W, "Speed"),
    intText<&O::Speed2>(W, "Speed2"),

    // ---- written by the windows that own them ----
    integer<&O::FStart>(E, "FStart"),
    intText<&O::Tip>(E, "Tip"),
    integer<&O::CDev>(E, "CDev"),
});

}  // namespace
}  // namespace settings

// The span views the namespace-scope constant array, so it and any pointer taken from it stay
// valid for the whole program run.
std::span<const Setting> SettingsTable() { return settings::kTable; }

// This is a linear search, and the first match wins. Only ASCII A–Z are folded, so "cdev" finds
// "CDev"; other bytes must match exactly. Because the four-iterator std::equal also compares
// lengths, "HSe" does not match "HSet".
const Setting* FindSetting(std::string_view name) {
  const auto sameName = [name](const Setting& s) {
    return std::equal(s.name.begin(), s.name.end(), name.begin(), name.end(), [](char a, char b) {
      const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      return lower(a) == lower(b);
    });
  };
  const auto table = SettingsTable();
  const auto it = std::find_if(table.begin(), table.end(), sameName);
  return it == table.end() ? nullptr : &*it;
}

std::string UnreadableSettingText(std::string_view name, std::string_view value) {
  // Name and value are put in exactly as given, without escaping.
  return "Einstellung " + std::string(name) + ": Wert \"" + std::string(value) +
         "\" ist ungültig, der bisherige Wert bleibt.";
}

}  // namespace alt
