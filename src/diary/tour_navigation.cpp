/*
 * Works out the slot that becomes current for each navigation command, from the header count and
 * the number of complete records. Record number n is slot n + 1. at() clamps into 2..1 + records,
 * so a header count larger than the file cannot point past it. An empty database keeps the slot
 * and asks for no read.
 */
#include "diary/tour_navigation.h"

#include <algorithm>

#include "diary/tour_db_records.h"
#include "platform/number_format.h"

namespace alt {

NavStep TourNavigator::at(int slot) const {
  if (empty()) return {slot, false, NavEnd::None};
  // For example, with 3 records, at(7) gives slot 4.
  return {std::clamp(slot, kFirstTourSlot, lastSlot()), true, NavEnd::None};
}

NavStep TourNavigator::First(int slot) const { return empty() ? NavStep{slot} : at(kFirstTourSlot); }

NavStep TourNavigator::Previous(int slot) const {
  if (empty()) return {slot};
  if (slot >= kFirstTourSlot + 1) return at(slot - 1);
  // At slot 2 the slot stays, nothing is read and the First end is reported.
  return {kFirstTourSlot, false, NavEnd::First};
}

NavStep TourNavigator::Next(int slot) const {
  if (empty()) return {slot};
  if (slot + 1 <= lastSlot()) return at(slot + 1);
  return {slot, false, NavEnd::Last};
}

// count_ + 1 is clamped by at(). For example, with a header count of 10 and 4 records the result
// is slot 5.
NavStep TourNavigator::Last(int slot) const { return empty() ? NavStep{slot} : at(count_ + 1); }

NavStep TourNavigator::Random(int slot, const std::function<int(int)>& draw) const {
  if (empty()) return {slot};
  return at(draw(count_) + kFirstTourSlot);
}

NavStep TourNavigator::Middle(int slot) const {
  if (empty() || count_ <= 2) return {slot};
  // For example, a count of 7 gives slot 4, which is record 3.
  return at(count_ / 2 + 1);
}

NavStep TourNavigator::GoTo(int slot, const std::string& text) const {
  const auto n = parseInteger(text);
  if (empty() || !n) return {slot};
  // The number is held to 1..count. For example, "0" gives record 1, and "99" with a count of 5
  // gives slot 6.
  return at(static_cast<int>(std::clamp<long long>(*n, 1, count_)) + 1);
}

std::string TourNavigator::GoToPrompt() const { return "Position eingeben (1..." + std::to_string(count_) + ")"; }

std::string TourNavigator::PositionText(int slot) const {
  if (empty()) return "0/0";
  return std::to_string(slot - 1) + "/" + std::to_string(count_);
}

}  // namespace alt
