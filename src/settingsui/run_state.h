#pragma once
// What the settings dialog and the page setup keep for the rest of the run: the recompute mark
// (set by the climb filter and the zone limits, consumed by "&OK"), the profile fill memory of the
// zone colouring, and the default print frame that "&Defaultwerte" of the page setup goes back to.
#include <optional>

#include "model/options.h"
#include "settingsui/curve_checks.h"
#include "settingsui/page_setup.h"

namespace alt::settingsui {

struct SettingsRunState {
  bool recompute = false;
  FillMemory fill;
  std::optional<PrintFrame> defaultPrintFrame;

  // The default frame; until a dialog sets one, the frame the settings started with.
  PrintFrame defaultFrame(const TOptions& options) {
    if (!defaultPrintFrame) defaultPrintFrame = FrameOf(options.PrintSettings);
    return *defaultPrintFrame;
  }
};

}  // namespace alt::settingsui
