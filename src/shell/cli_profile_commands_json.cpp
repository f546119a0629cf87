/*
 * Turns values into JSON text for the command-line reports. Numbers go through std::to_chars,
 * strings get the escapes JSON requires, and arrays and objects only join pieces that are already
 * encoded. Callers encode each value first, and JsonObject::add appends it after its quoted key
 * without touching it again.
 */
#include "shell/cli_profile_commands_json.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "platform/cp1252.h"

namespace alt {
namespace {

template <typename T>
std::string Shortest(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    // NaN and the infinities have no JSON form and become null.
    if (!std::isfinite(value)) return "null";
  }
  char buf[64];
  // With no precision given, to_chars writes the shortest text that reads back to the same value,
  // so 0.1 stays "0.1"; 64 chars hold any double or long long.
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

}  // namespace

std::string JsonString(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20) {
          out += "\\u00";
          out += kHex[u >> 4];
          out += kHex[u & 15];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::string JsonText(std::string_view cp1252) { return JsonString(cp1252ToUtf8(cp1252)); }

std::string JsonNumber(double value) { return Shortest(value); }
std::string JsonNumber(float value) { return Shortest(value); }
std::string JsonNumber(long long value) { return Shortest(value); }

std::string JsonArray(const std::vector<std::string>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    out += values[i];
  }
  return out + "]";
}

JsonObject& JsonObject::add(std::string_view key, const std::string& value) {
  // A comma goes before every pair but the first, judged by whether the body is still empty.
  if (!body_.empty()) body_ += ',';
  body_ += JsonString(key);
  body_ += ':';
  body_ += value;
  return *this;
}

}  // namespace alt
