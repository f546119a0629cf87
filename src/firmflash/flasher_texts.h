#pragma once
// The flasher window's texts in its two languages (0 German, 1 English; the window's own texts
// are the English ones, so any other value gives English).
#include <string>

namespace alt::firm {

struct FlasherTexts {
  std::string title = "ZEL5 Firmware Flasher";
  std::string prompt1, prompt2;
  std::string testButton, startButton, abortButton, exitButton;
  std::string historyLabel, copyHistory, saveHistory, saveFilter;
  std::string lowBattery;
  std::string openTitle, openFilter;
};

FlasherTexts FlasherTextsFor(int language);

// The library's version as GetVers gives it, and as the history shows it ("1.01").
inline constexpr int kFlasherVersion = 101;
std::string FlasherVersionText();

}  // namespace alt::firm
