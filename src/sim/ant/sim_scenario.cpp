/*
 * Turns a scenario script into a SimScenario one line at a time. parseScenario splits the text
 * into lines and hands each one to parseLine, which reads the first word as a keyword and fills
 * the matching field; number, hexKey, isoDate and faultTarget check the arguments. The first line
 * that is not understood stops the parse, and the error gives that line's number and either
 * parseLine's reason from `why` or the line itself. loadScenarioFile reads the script from disk
 * first, and demoScenario builds three generated tours with no script at all.
 */
#include "sim/ant/sim_scenario.h"

#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "sim/ant/xt_tour_maker.h"

namespace alt::sim {
namespace {

// A word starting with 0x or 0X is read as hexadecimal and must be used up completely, so "0x81"
// gives 129. In "0x8g", stoll stops at the g, so `used` falls short and the word is rejected.
// Words without the prefix go to parseInteger.
std::optional<long long> number(const std::string& word) {
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    try {
      std::size_t used = 0;
      // stoll throws when it can read no digit or the value overflows long long. Both cases are
      // caught below and give nullopt.
      const long long v = std::stoll(word.substr(2), &used, 16);
      if (used == word.size() - 2) return v;
    } catch (...) {
    }
    return std::nullopt;
  }
  return parseInteger(word);
}

std::optional<std::array<std::uint8_t, 8>> hexKey(const std::string& text) {
  // Exactly 16 characters, read two at a time into the 8 bytes in order: "0123456789abcdef" gives
  // 0x01, 0x23, up to 0xef. Any pair that number cannot read in full rejects the whole key.
  if (text.size() != 16) return std::nullopt;
  std::array<std::uint8_t, 8> key{};
  for (int i = 0; i < 8; ++i) {
    const auto v = number("0x" + text.substr(i * 2, 2));
    if (!v) return std::nullopt;
    key[i] = static_cast<std::uint8_t>(*v);
  }
  return key;
}

std::optional<Date> isoDate(const std::string& text) {
  int y, m, d;
  char a, b;
  std::istringstream in(text);
  // Reads year, separator, month, separator and day, so "2024-05-05" passes the stream test.
  // isValidDate then rejects a day that the month does not have.
  if (!(in >> y >> a >> m >> b >> d) || a != '-' || b != '-') return std::nullopt;
  Date date{y, m, d};
  if (!isValidDate(date)) return std::nullopt;
  return date;
}

// "file N packet K" or "reply CODE" after a fault word.
bool faultTarget(std::istringstream& in, SimFault& fault) {
  std::string what, value, word2, value2;
  // "reply" needs only a code from 0 to 255. "file" needs the word "packet" and a second number.
  // Each form sets only its own fields, so the other fields keep the -1 that SimFault starts with.
  if (!(in >> what >> value)) return false;
  if (what == "reply") {
    const auto code = number(value);
    if (!code || *code < 0 || *code > 255) return false;
    fault.replyCode = static_cast<int>(*code);
    return true;
  }
  if (what != "file" || !(in >> word2 >> value2) || word2 != "packet") return false;
  const auto file = number(value), packet = number(value2);
  if (!file || !packet || *file < 0 || *packet < 0) return false;
  fault.file = static_cast<int>(*file);
  fault.packet = static_cast<int>(*packet);
  return true;
}

bool parseLine(const std::string& line, SimScenario& s, std::string& why) {
  std::istringstream in(line);
  std::string word;
  // Blank lines and lines whose first word starts with '#' are accepted and change nothing. Only
  // the file keyword fills `why`; every other failure leaves it empty, so the caller quotes the
  // whole line.
  if (!(in >> word) || word[0] == '#') return true;
  std::string a, b, c, d;
  // When a keyword lacks its argument, the `in >> a` test fails and the chain falls through to the
  // final else. The line is then rejected rather than ignored.
  if (word == "id" && in >> a) {
    const auto v = number(a);
    if (!v || *v < 0 || *v > 0xFFFFFFFFLL) return false;
    s.deviceId = static_cast<std::uint32_t>(*v);
  } else if (word == "key" && in >> a) {
    s.key = hexKey(a);
    if (!s.key) return false;
  } else if (word == "time_scale" && in >> a) {
    const auto v = parseDecimal(a);
    // The scale must be above zero because realTimeLoop divides slot times by it.
    if (!v || *v <= 0 || *v > 1e6) return false;
    s.timeScale = *v;
  } else if (word == "tour" && in >> a >> b >> c) {
    TourSpec spec;
    const auto date = isoDate(a);
    const auto time = parseTime(b);
    const auto records = number(c);
    if (!date || !time || !records || *records < 0 || *records > 20000) return false;
    spec.start = *date;
    // parseTime's result is split as seconds since midnight: 30600 for 08:30:00 becomes hour 8,
    // minute 30, second 0.
    spec.hour = *time / 3600;
    spec.minute = *time / 60 % 60;
    spec.second = *time % 60;
    spec.records = static_cast<int>(*records);
    // The seed is one more than the number of files already listed, and file lines count too. A
    // tour after one file line therefore gets seed 2.
    spec.seed = static_cast<std::uint32_t>(s.files.size() + 1);
    if (in >> d) {
      const auto size = number(d);
      if (!size || *size < 0 || *size > 122752) return false;
      spec.minimumSize = static_cast<std::size_t>(*size);
    }
    s.files.push_back(makeXtTour(spec));
  } else if (word == "file" && in >> a) {
    std::string bytes;
    if (!readWholeFile(a, bytes, 122752)) {
      why = "Datei " + a + " kann nicht gelesen werden";
      return false;
    }
    s.files.emplace_back(bytes.begin(), bytes.end());
  } else if (word == "drop" || word == "duplicate" || word == "burst_fail") {
    SimFault fault;
    fault.kind = word == "drop" ? SimFault::Kind::Drop
                 : word == "duplicate" ? SimFault::Kind::Duplicate : SimFault::Kind::BurstFail;
    if (!faultTarget(in, fault)) return false;
    s.faults.push_back(fault);
  } else if (word == "tx_fail" && in >> a) {
    const auto v = number(a);
    if (!v || *v < 0) return false;
    s.txFailures = static_cast<int>(*v);
  } else if (word == "silent_after" && in >> a) {
    const auto v = number(a);
    if (!v || *v < 0) return false;
    s.silentAfter = static_cast<int>(*v);
  } else if (word == "absent") {
    s.absent = true;
  } else if (word == "no_stick") {
    s.noStick = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::optional<SimScenario> parseScenario(const std::string& text, std::string* error) {
  SimScenario scenario;
  std::istringstream in(text);
  std::string line;
  // n starts at 1 and counts every line, comments and blank lines included, so the error names the
  // line as an editor shows it.
  for (int n = 1; std::getline(in, line); ++n) {
    std::string why;
    if (!parseLine(line, scenario, why)) {
      if (error) *error = "Zeile " + std::to_string(n) + ": " + (why.empty() ? line : why);
      return std::nullopt;
    }
  }
  return scenario;
}

std::optional<SimScenario> loadScenarioFile(const std::string& path, std::string* error) {
  std::string text;
  if (!readWholeFile(path, text, 1 << 20)) {
    if (error) *error = "Das Szenario " + path + " kann nicht gelesen werden.";
    return std::nullopt;
  }
  std::string why;
  auto scenario = parseScenario(text, &why);
  // The path goes in front of parseScenario's message, which already starts with the line number.
  if (!scenario && error) *error = path + ", " + why;
  return scenario;
}

// Three tours on consecutive days, starting at 8, 9 and 10 o'clock with 120, 180 and 240 records.
// Device id 0 makes the computer ask for an id, and time scale 20 runs the radio twenty times
// faster than real time.
SimScenario demoScenario() {
  SimScenario s;
  s.deviceId = 0;
  s.timeScale = 20;
  for (int i = 0; i < 3; ++i) {
    TourSpec spec;
    spec.start = {2024, 5, 3 + i};
    spec.hour = 8 + i;
    spec.records = 120 + 60 * i;
    spec.seed = static_cast<std::uint32_t>(i + 1);
    s.files.push_back(makeXtTour(spec));
  }
  return s;
}

}  // namespace alt::sim
