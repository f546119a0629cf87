#pragma once
// What the tour-file import fuzz programs share: a host that shows nothing, and the whole import
// into a workspace with the check that a refused file leaves the current tour as it was.
#include <filesystem>
#include <string>
#include <string_view>

#include "import/tour_file_import.h"
#include "platform/scripted_prompter.h"

namespace {

class QuietHost : public alt::TourFileHost {
 public:
  void progress(int, int) override {}
  void hideProgress() override {}
  void pulseCurveOff() override {}
  void noTimeAxis() override {}
  void ShowArchive(const std::filesystem::path&) override {}
  void ShowXTRawData(const std::filesystem::path&) override {}
  void ShowZelRawData(const std::filesystem::path&) override {}
  bool LoadProfileFile(const std::filesystem::path&) override { return false; }
  bool AskToSaveChanges() override { return true; }
};

void importAndCheck(std::string_view bytes, const char* name, alt::ImportStaging& staging, alt::Workspace& ws,
                    alt::TourFileHost& host) {
  alt::FakeClock clock;
  alt::ScriptedPrompter prompter;
  const int lastIndex = ws.profile.LastIndex;
  const bool loaded = ws.options.Loaded;
  const std::string fileName = ws.options.FileName;
  const alt::TourImportResult result = alt::ImportTourBytes(ws, bytes, name, clock, prompter, host, staging);
  if (!result.imported && (ws.profile.LastIndex != lastIndex || ws.options.Loaded != loaded ||
                           ws.options.FileName != fileName))
    __builtin_trap();
}

}  // namespace
