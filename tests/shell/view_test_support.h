#pragma once
// Tours built in code and a ViewCommands over them, as the main window would hold them after a
// load, for the display-command tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "chart/chart_view_state.h"
#include "model/time_arithmetic.h"
#include "model/workspace.h"
#include "platform/scripted_prompter.h"
#include "shell/profile_commands.h"
#include "shell/view_commands.h"

namespace alt::testing {

struct TourShape {
  double firstKm = 0;
  double lastKm = 7;
  int seconds = 3600;  // start to end
  int points = 201;
  int lowest = 100, highest = 600;  // altitudes rise to the middle and fall again
};

inline void BuildTour(TProfile& p, const TourShape& s) {
  const int n = std::max(s.points, 2);
  constexpr int kStart = 36000;  // 10:00:00
  for (int i = 0; i < n; ++i) {
    const double f = static_cast<double>(i) / (n - 1);
    p.series.Distance[i] = s.firstKm + (s.lastKm - s.firstKm) * f;
    p.series.Altitude[i] = s.lowest + static_cast<int>((s.highest - s.lowest) * (1 - std::abs(2 * f - 1)));
    p.series.DaySeconds[i] = (kStart + static_cast<int>(s.seconds * f)) % 86400;
    p.series.TimeText[i] = SecondsToClock(p.series.DaySeconds[i]);
  }
  p.LastIndex = n - 1;
  p.header.StartTime = "10:00:00";
  p.header.TotalTime = SecondsToClock(s.seconds);
  p.header.TotalDistance = s.lastKm;
  p.header.MinAltitude = s.lowest;
  p.header.MaxAltitude = s.highest;
}

// What LoadProfile reports for a tour the window then shows over distance (or time).
inline LoadProfileResult LoadedAs(const TProfile& p, bool timeAxis = false) {
  LoadProfileResult r;
  r.attempted = r.loaded = true;
  r.rememberedXSkala = 10;
  r.rememberedSF = 0.25;
  r.stretchBoxValue = 25;
  r.tourStartSeconds = 36000;
  r.endDistance = p.series.Distance[std::max(p.LastIndex - 1, 0)];
  r.timeAxis = timeAxis;
  r.timeSwitchEnabled = !timeAxis;
  r.sectionModeEnabled = !timeAxis;
  r.tvEnabled = !timeAxis;
  r.zoomEndKm = p.series.Distance[p.LastIndex];
  return r;
}

class ViewFixture : public ::testing::Test {
 protected:
  // Builds the tour, puts the chart settings of the load in place and tells the commands.
  ViewEffects load(const TourShape& shape, bool timeAxis = false, double rememberedXSkala = 10) {
    BuildTour(ws->profile, shape);
    ws->options.Loaded = true;
    ws->options.XSkala = rememberedXSkala;
    ws->options.SF = 0.25;
    ws->options.DPAR[2] = 0;
    LoadProfileResult loaded = LoadedAs(ws->profile, timeAxis);
    loaded.rememberedXSkala = rememberedXSkala;
    return commands.afterLoad(loaded);
  }
  int soundsOf(SoundEvent event) const {
    return static_cast<int>(std::count(prompter.sounds.begin(), prompter.sounds.end(), event));
  }

  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  ChartViewState view;
  ScriptedPrompter prompter;
  ViewCommands commands{*ws, view, prompter};
};

}  // namespace alt::testing
