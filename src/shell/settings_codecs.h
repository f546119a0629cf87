#pragma once
// Building blocks of the settings table: how a field of TOptions becomes its stored text and back,
// and the plausibility rules a read value must pass before it replaces the one in the record.
// Only the table and the reader of legacy values include this header.
//
// A codec is a type with `static std::string put(const T&)` and `static bool get(text, T&)`;
// `get` starts from the value already in the record, so a list field that the text leaves out
// keeps what it had. A rule is a type with `static bool ok(const T&)`.
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/options.h"
#include "platform/number_format.h"
#include "shell/settings_table.h"

namespace alt::settings {

// A path of member pointers into the record: field<&TOptions::personal, &TPersonalSettings::MaxHF>(o).
template <auto... Path>
auto& field(TOptions& o) {
  return (o.*....*Path);
}
template <auto... Path>
const auto& field(const TOptions& o) {
  return (o.*....*Path);
}

std::vector<std::string_view> splitFields(std::string_view text, char separator);
// The text up to (not including) the separator that ends field `count`.
std::string_view firstFields(std::string_view text, std::size_t count, char separator);

// ---- codecs ----

struct IntCodec {
  static std::string put(int v) { return std::to_string(v); }
  static bool get(std::string_view text, int& v) {
    const auto parsed = parseInt(text);
    if (parsed) v = *parsed;
    return parsed.has_value();
  }
};

struct BoolCodec {
  static std::string put(bool v) { return v ? "1" : "0"; }
  static bool get(std::string_view text, bool& v) {
    const auto parsed = parseInt(text);
    if (parsed) v = *parsed != 0;
    return parsed.has_value();
  }
};

template <int Decimals>
struct FixedCodec {
  static std::string put(double v) { return formatFixed(v, Decimals); }
  static bool get(std::string_view text, double& v) {
    const auto parsed = parseDecimal(text);
    if (parsed) v = *parsed;
    return parsed.has_value();
  }
};

// As many places as the value needs, with the decimal comma.
struct FloatCodec {
  static std::string put(double v);
  static bool get(std::string_view text, double& v) {
    const auto parsed = parseDecimal(text);
    if (parsed) v = *parsed;
    return parsed.has_value();
  }
};

struct TextCodec {
  static std::string put(const std::string& v) { return v; }
  static bool get(std::string_view text, std::string& v) {
    v = std::string(text);
    return true;
  }
};

// Pixels per metre, stored as a whole percentage. A stored 0 means the built-in stretch; a negative
// one would turn the profile upside down and is not a value.
struct StretchCodec {
  static std::string put(double v) { return std::to_string(std::lround(v * 100)); }
  static bool get(std::string_view text, double& v) {
    const auto parsed = parseInt(text);
    if (!parsed || *parsed < 0) return false;
    v = *parsed == 0 ? kDefaultStretch : *parsed / 100.0;
    return true;
  }
};

template <class T>
struct ElementCodec;
template <>
struct ElementCodec<int> : IntCodec {};
template <>
struct ElementCodec<std::string> : TextCodec {};
template <>
struct ElementCodec<double> : FixedCodec<2> {};

// Fields joined by one separator. An empty numeric field keeps its value (older versions left out
// fields they did not know yet); an empty text field is an empty name. Fields beyond the array are
// ignored.
template <char Sep>
struct ListCodec {
  template <class T, std::size_t N>
  static std::string put(const std::array<T, N>& v) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
      if (i > 0) out += Sep;
      out += ElementCodec<T>::put(v[i]);
    }
    return out;
  }
  template <class T, std::size_t N>
  static bool get(std::string_view text, std::array<T, N>& v) {
    const auto fields = splitFields(text, Sep);
    for (std::size_t i = 0; i < N && i < fields.size(); ++i) {
      if constexpr (!std::is_same_v<T, std::string>) {
        if (trim(fields[i]).empty()) continue;
      }
      if (!ElementCodec<T>::get(fields[i], v[i])) return false;
    }
    return true;
  }
};

// A value stored with constant fields after it that nothing reads back ("a,600,1000").
template <class Inner, std::size_t HeadFields, char Sep, class Tail>
struct WithTailCodec {
  template <class T>
  static std::string put(const T& v) {
    return Inner::put(v) + std::string(Tail::text);
  }
  template <class T>
  static bool get(std::string_view text, T& v) {
    return Inner::get(firstFields(text, HeadFields, Sep), v);
  }
};

// ---- rules ----

struct AnyValue {
  template <class T>
  static bool ok(const T&) {
    return true;
  }
};

// Axis steps: a step of zero or less would make the axis loops run for ever.
struct Positive {
  template <class T>
  static bool ok(const T& v) {
    return v > 0;
  }
};

template <int Lo, int Hi>
struct Within {
  static bool ok(int v) { return v >= Lo && v <= Hi; }
};

// Pulse and speed axes: high, low, grid each. The grid steps the axis labels and the scale divides
// by high - low.
struct AxisScales {
  static bool ok(const std::array<int, 6>& ks) {
    return ks[2] > 0 && ks[5] > 0 && ks[0] > ks[1] && ks[3] > ks[4];
  }
};

// Top, left, height, width in cm. The stored form separates them with "-", so a negative field
// could not be told apart; height and width divide the page.
struct PrintFrame {
  static bool ok(const std::array<double, 4>& f) {
    return f[0] >= 0 && f[1] >= 0 && f[2] > 0 && f[3] > 0;
  }
};

// ---- building a table entry ----

template <class Codec, class Rule, auto... Path>
std::string storeWith(const TOptions& o) {
  return Codec::put(field<Path...>(o));
}

template <class Codec, class Rule, auto... Path>
bool loadWith(TOptions& o, std::string_view text) {
  auto value = field<Path...>(o);
  if (!Codec::get(text, value) || !Rule::ok(value)) return false;
  field<Path...>(o) = std::move(value);
  return true;
}

template <class Codec, class Rule, auto... Path>
constexpr Setting entry(SettingGroup group, std::string_view name, SettingForm form, char separator = 0) {
  return Setting{name,     form, group, {}, separator, SaveWhen::Always, &storeWith<Codec, Rule, Path...>,
                 &loadWith<Codec, Rule, Path...>};
}

template <auto... Path>
constexpr Setting text(SettingGroup g, std::string_view name) {
  return entry<TextCodec, AnyValue, Path...>(g, name, SettingForm::Text);
}
template <auto... Path>
constexpr Setting intText(SettingGroup g, std::string_view name) {
  return entry<IntCodec, AnyValue, Path...>(g, name, SettingForm::IntText);
}
template <class Rule, auto... Path>
constexpr Setting intText(SettingGroup g, std::string_view name) {
  return entry<IntCodec, Rule, Path...>(g, name, SettingForm::IntText);
}
template <auto... Path>
constexpr Setting integer(SettingGroup g, std::string_view name) {
  return entry<IntCodec, AnyValue, Path...>(g, name, SettingForm::Int);
}
template <auto... Path>
constexpr Setting boolean(SettingGroup g, std::string_view name) {
  return entry<BoolCodec, AnyValue, Path...>(g, name, SettingForm::Bool);
}
template <auto... Path>
constexpr Setting floating(SettingGroup g, std::string_view name) {
  return entry<FloatCodec, AnyValue, Path...>(g, name, SettingForm::Float);
}
template <char Sep, auto... Path>
constexpr Setting list(SettingGroup g, std::string_view name) {
  return entry<ListCodec<Sep>, AnyValue, Path...>(g, name, SettingForm::List, Sep);
}
template <char Sep, class Rule, auto... Path>
constexpr Setting list(SettingGroup g, std::string_view name) {
  return entry<ListCodec<Sep>, Rule, Path...>(g, name, SettingForm::List, Sep);
}

constexpr Setting in(std::string_view key, Setting s) {
  s.key = key;
  return s;
}
constexpr Setting writtenWhen(SaveWhen when, Setting s) {
  s.when = when;
  return s;
}

}  // namespace alt::settings
