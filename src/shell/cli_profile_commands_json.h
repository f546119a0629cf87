#pragma once
// Just enough JSON for the command-line tool's reports: values are composed as text.
#include <string>
#include <string_view>
#include <vector>

namespace alt {

// A UTF-8 text as a JSON string, with quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view utf8);
// A Windows-1252 text of the records as a JSON string.
std::string JsonText(std::string_view cp1252);
// The shortest form that reads back to the same value; null for what JSON cannot hold.
std::string JsonNumber(double value);
std::string JsonNumber(float value);
std::string JsonNumber(long long value);
std::string JsonArray(const std::vector<std::string>& values);

class JsonObject {
 public:
  JsonObject& add(std::string_view key, const std::string& value);
  std::string text() const { return "{" + body_ + "}"; }

 private:
  std::string body_;
};

}  // namespace alt
