/*
 * Converts a FIT file to GPX text by running gpsbabel through the given ProcessRunner into a
 * private temporary folder, then reads the result into `gpx`. The folder and the converted file go
 * away when the QTemporaryDir is destroyed at return.
 */
#include "import/fit_conversion.h"

#include <QTemporaryDir>

#include "platform/atomic_file.h"

namespace alt {

FitConversion ConvertFitToGpx(const std::filesystem::path& fit, ProcessRunner& runner, std::string& gpx) {
  QTemporaryDir scratch;
  if (!scratch.isValid()) return FitConversion::Failed;
  const std::filesystem::path out = std::filesystem::path(scratch.path().toStdString()) / "track.gpx";
  // The Garmin extensions carry heart rate, cadence and temperature over into the GPX.
  const ProcessOutcome r = runner.run(kGpsbabelProgram, {"-i", "garmin_fit", "-f", fit.string(), "-o",
                                                         "gpx,gpxver=1.1,garminextensions", "-F", out.string()});
  // A program that never started counts as gpsbabel not installed. A run that did not finish, or
  // that exited nonzero, counts as a failed conversion.
  if (!r.started) return FitConversion::NotInstalled;
  if (!r.finished || r.exitCode != 0) return FitConversion::Failed;
  return readWholeFile(out, gpx) ? FitConversion::Ok : FitConversion::Failed;
}

}  // namespace alt
