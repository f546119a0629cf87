#pragma once
// What the chart shows right after a load, shared by the main window and the command-line tool:
// unzoomed, over distance, or over time when the tour has no distances or the caller asks for it.
#include "chart/chart_view_state.h"
#include "model/options.h"
#include "model/profile_records.h"
#include "shell/profile_commands.h"

namespace alt {

ChartViewState ViewAfterLoad(const TProfile& profile, const LoadProfileResult& loaded, bool timeAxis);

// A tour without heart rates gets no pulse curve.
void CurvesAfterLoad(TOptions& options, const LoadProfileResult& loaded);

// The save-changes question asked before a profile is replaced or the program ends. False when
// the person cancelled, or chose to save and the save failed.
bool AskToSaveChanges(Workspace& ws, Prompter& prompter);

// Window title after a load or save: file name + " - Altimara", "Altimara" before any profile.
// It ends with the application display name, so the desktop does not append the name again.
std::string WindowTitleFor(const TOptions& options);

}  // namespace alt
