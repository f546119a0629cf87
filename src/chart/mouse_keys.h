#pragma once
// The keys and buttons held during a mouse event, read as one set: every chart gesture applies
// only when the set is exactly its own, so Ctrl+Shift never also counts as Ctrl.
namespace alt {

struct KeySet {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool operator==(const KeySet&) const = default;
};

inline constexpr KeySet kNoKeys{};
inline constexpr KeySet kShift{true, false, false};
inline constexpr KeySet kCtrl{false, true, false};
inline constexpr KeySet kAlt{false, false, true};
inline constexpr KeySet kCtrlAlt{false, true, true};
inline constexpr KeySet kCtrlShift{true, true, false};
inline constexpr KeySet kCtrlShiftAlt{true, true, true};

}  // namespace alt
