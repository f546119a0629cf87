/*
 * Checks and fits the kilometre window that the stats command is given with --from and --to.
 * KmWindowOrderError rejects an end at or before the start, whatever the tour. ClampKmWindow then
 * fits the request into 0..tourEndKm. Neither function throws: KmWindowOrderError returns its
 * message, ClampKmWindow sets it in KmWindow::error.
 */
#include "shell/cli_stats_window.h"

#include <algorithm>

#include "platform/number_format.h"

namespace alt {
namespace {

// Kilometre text for the messages, with two decimals and the unit appended.
std::string km(double value) { return formatFixed(value, 2) + " km"; }

}  // namespace

std::string KmWindowOrderError(const KmWindowRequest& r) {
  if (!r.fromKm || !r.toKm) return {};
  if (*r.toKm < *r.fromKm) {
    return "Ungültiger Ausschnitt: das Ende (--to " + km(*r.toKm) + ") liegt vor dem Anfang (--from " +
           km(*r.fromKm) + ").";
  }
  if (*r.toKm == *r.fromKm) return "Ungültiger Ausschnitt: --from und --to liegen beide bei " + km(*r.toKm) + ".";
  return {};
}

KmWindow ClampKmWindow(const KmWindowRequest& r, double tourEndKm) {
  KmWindow w;
  // Checked before clamping so the message names the start. For example, --from 12 on a 10 km tour
  // would otherwise clamp to 12..10 and only get the generic "no distance" message.
  if (r.fromKm && *r.fromKm >= tourEndKm) {
    w.error = "Ungültiger Ausschnitt: --from " + km(*r.fromKm) + " liegt nicht vor dem Tourende (" +
              km(tourEndKm) + ").";
    return w;
  }
  // Same reasoning for the end: --to -3 would clamp to 0..-3 without naming the offending value.
  if (r.toKm && *r.toKm <= 0) {
    w.error = "Ungültiger Ausschnitt: --to " + km(*r.toKm) + " liegt nicht hinter dem Tourbeginn (" + km(0) + ").";
    return w;
  }
  w.startKm = std::max(r.fromKm.value_or(0.0), 0.0);
  w.endKm = std::min(r.toKm.value_or(tourEndKm), tourEndKm);
  if (w.endKm <= w.startKm) {
    // Only a tour without length gets here: it has nothing to cut a window from.
    w.error = "Ungültiger Ausschnitt: die Tour hat keine Strecke (Tourende " + km(tourEndKm) + ").";
    return w;
  }
  // The exact comparisons hold because a missing end takes exactly 0 or tourEndKm through
  // value_or, and a clamped end is set to that same value.
  w.wholeTour = w.startKm == 0 && w.endKm == tourEndKm;
  return w;
}

}  // namespace alt
