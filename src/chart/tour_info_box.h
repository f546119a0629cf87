#pragma once
// The tour-info box at the top of the profile chart: tour name, distance, climb, descent, riding
// time, speeds, category and heart rates of the tour, or of the part of it the chart shows. The
// time chart has its own variant. Built as a display list; the climb texts for the main window's
// two climb labels come back beside it.
#include <QString>
#include <string>

#include "chart/display_list.h"
#include "chart/profile_pass.h"
#include "model/window_stats.h"

namespace alt {

// What the main window keeps about the part of the tour it shows.
struct PartialView {
  bool partial = false;     // zoomed or paged ("Teilausschnitt")
  WindowFigures totals;     // the part's climb, descent, duration and speeds
  std::string avgPulse;     // the part's heart-rate texts (time chart)
  std::string maxPulse;
};

struct TourInfoBox {
  DisplayList list;
  QString climbLabel;    // "123 m" for the main window's climb labels; empty when not shown
  QString descentLabel;
};

// "n.a." when the average heart rate is 60 or lower or the average speed is 0, else
// speed / heart rate × 100 − 10, "0.0".
std::string FitnessIndex(int avgPulse, double avgSpeed);

// "1 Stern", otherwise n + " Sterne" (also for 0).
QString CategoryText(int category);

// The box of the distance chart, or of the time chart on a time axis.
TourInfoBox TourInfoBoxFor(const ProfilePass& pass, const PartialView& part);

void DrawTourInfoBox(QPainter& painter, const ProfilePass& pass, const PartialView& part);

}  // namespace alt
