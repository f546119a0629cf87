/*
 * Turns adapter descriptions and system serial device names into the port entries that the port
 * setting stores, and picks or adds the entry shown. BuildPortList combines IsKnownAdapter and
 * SerialPortEntry. ChooseStoredPort and ManualPort then work on the list it returns.
 */
#include "settingsui/port_list.h"

#include <algorithm>
#include <cctype>

#include "platform/number_format.h"

namespace alt::settingsui {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

}  // namespace

bool IsKnownAdapter(std::string_view description) {
  return description == "FT232R USB UART" || description == "USB <-> Serial" || description == "KESTROVANE";
}

std::optional<std::string> SerialPortEntry(std::string_view systemName) {
  std::size_t start = systemName.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(systemName[start - 1]))) --start;
  const std::string_view digits = systemName.substr(start);
  // At most six digits keep n + 1 well inside int. "ttyUSB2" yields "2" and so "COM3", while
  // "ttyS" yields nullopt.
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  const auto n = parseInt(digits);
  if (!n) return std::nullopt;
  return "COM" + std::to_string(*n + 1);
}

std::vector<std::string> BuildPortList(const std::vector<std::string>& serialNames,
                                       const std::vector<std::string>& usbDescriptions) {
  std::vector<std::string> list;
  // k counts every adapter, known or not, so descriptions {"X", "FT232R USB UART"} give only
  // "USB2".
  for (std::size_t k = 0; k < usbDescriptions.size(); ++k)
    if (IsKnownAdapter(usbDescriptions[k])) list.push_back("USB" + std::to_string(k + 1));
  for (const std::string& name : serialNames) {
    const auto entry = SerialPortEntry(name);
    // "ttyS0" and "ttyUSB0" both map to "COM1", which is listed once.
    if (entry && !contains(list, *entry)) list.push_back(*entry);
  }
  return list;
}

PortChoice ChooseStoredPort(std::vector<std::string> list, const std::string& stored) {
  PortChoice choice{std::move(list), {}};
  if (contains(choice.list, stored)) {
    choice.text = stored;
  } else if (contains(choice.list, "COM1")) {
    choice.text = "COM1";
  } else if (!stored.empty()) {
    choice.list.push_back(stored);
    choice.text = stored;
  }
  return choice;
}

std::optional<PortChoice> ManualPort(const std::optional<std::string>& answer, const PortChoice& current) {
  if (!answer || answer->empty()) return std::nullopt;
  const auto number = parseInt(*answer);
  // "abc", "0" and "-3" all give "COM1", and "4" gives "COM4".
  const std::string entry = "COM" + std::to_string(number && *number >= 1 ? *number : 1);
  if (contains(current.list, entry)) return std::nullopt;
  PortChoice next = current;
  next.list.push_back(entry);
  next.text = entry;
  return next;
}

}  // namespace alt::settingsui
