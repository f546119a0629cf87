#pragma once
// FIT files are not read by the program itself: gpsbabel, when installed, converts them to GPX,
// which the GPX reader then reads like any other.
#include <filesystem>
#include <string>

#include "platform/process_runner.h"

namespace alt {

enum class FitConversion { Ok, NotInstalled, Failed };

inline constexpr char kGpsbabelProgram[] = "gpsbabel";

// Runs gpsbabel on `fit` with its output in a private temporary folder and reads the GPX into
// `gpx`.
FitConversion ConvertFitToGpx(const std::filesystem::path& fit, ProcessRunner& runner, std::string& gpx);

}  // namespace alt
