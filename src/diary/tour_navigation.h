#pragma once
// Stepping through the records of a database: first, previous, next, last, random, middle and
// go to a number. Slots are bounded by the records the file really holds, not only by the
// header's count, and an empty database does not move at all.
#include <functional>
#include <optional>
#include <string>

namespace alt {

enum class NavEnd { None, First, Last };

struct NavStep {
  int slot = 0;          // the slot now current
  bool read = false;     // a record is to be read and shown from `slot`
  NavEnd end = NavEnd::None;  // an end was reached (its message is due)
};

class TourNavigator {
 public:
  // `headerCount`: the header's count; `records`: the complete records of the file.
  TourNavigator(int headerCount, int records) : count_(headerCount), records_(records) {}

  NavStep First(int slot) const;
  NavStep Previous(int slot) const;
  NavStep Next(int slot) const;
  NavStep Last(int slot) const;
  // `draw(n)` gives a number in 0..n−1, uniformly.
  NavStep Random(int slot, const std::function<int(int)>& draw) const;
  NavStep Middle(int slot) const;
  // `text` as typed; a text that is no whole number leaves the slot.
  NavStep GoTo(int slot, const std::string& text) const;

  // "Position eingeben (1..c)".
  std::string GoToPrompt() const;
  // Record number "/" count, "0/0" when empty.
  std::string PositionText(int slot) const;

 private:
  bool empty() const { return count_ <= 0 || records_ <= 0; }
  int lastSlot() const { return 1 + records_; }
  NavStep at(int slot) const;

  int count_;
  int records_;
};

}  // namespace alt
