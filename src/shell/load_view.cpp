/*
 * Derives what the main window shows and does around a profile load. It sets the unzoomed view and
 * the pulse curve from a LoadProfileResult, asks before unsaved changes are dropped, and builds
 * the window title. ViewAfterLoad and CurvesAfterLoad read only the load result and options.
 */
#include "shell/load_view.h"

#include "chart/chart_axes.h"

namespace alt {

ChartViewState ViewAfterLoad(const TProfile& p, const LoadProfileResult& loaded, bool timeAxis) {
  ChartViewState view;
  ZoomWindow& z = view.zoom;
  z.startKm = loaded.zoomStartKm;
  z.endKm = loaded.zoomEndKm;
  z.tourStartSeconds = loaded.tourStartSeconds;
  // The time axis is used when either the caller asks for it or the load chose it.
  z.timeAxis = timeAxis || loaded.timeAxis;
  if (z.timeAxis) {
    // The seconds range is computed only for the time axis. Otherwise startSeconds and endSeconds
    // keep ZoomWindow's defaults.
    const TimeAxisParameters t = TimeAxisParametersFor(p, loaded.tourStartSeconds);
    z.startSeconds = t.startSeconds;
    z.endSeconds = t.endSeconds;
  }
  return view;
}

void CurvesAfterLoad(TOptions& options, const LoadProfileResult& loaded) {
  if (loaded.pulseCurveOff) options.KV[0] = 0;
}

bool AskToSaveChanges(Workspace& ws, Prompter& prompter) {
  // Without a loaded, changed profile there is nothing to lose, so the caller may go on without a
  // question.
  if (!ws.options.Loaded || !ws.options.Changed) return true;
  prompter.beep(MsgKind::Warning);
  const MsgButton answer =
      prompter.message(MsgKind::Information,
                       "\rProfildaten wurden verändert!\rSpeichern unter " + ws.options.FileName + "?",
                       BtnYes | BtnNo | BtnCancel);
  if (answer == BtnCancel) return false;
  // A failed save returns false, so the profile is not replaced while its changes are still
  // unsaved.
  if (answer == BtnYes) return SaveProfile(ws, prompter);
  return true;
}

std::string WindowTitleFor(const TOptions& options) {
  if (options.FileName.empty()) return "Altimara";
  std::string title = options.FileName + " - Altimara";
  // The current tour database follows in brackets, without the blanks its name may carry.
  const std::string& name = options.personal.Dataname;
  // A name that is empty or all blanks adds no brackets. "  Touren " gives "name - Altimara
  // (Touren)".
  const auto first = name.find_first_not_of(' ');
  if (first != std::string::npos) title += " (" + name.substr(first, name.find_last_not_of(' ') - first + 1) + ")";
  return title;
}

}  // namespace alt
