#pragma once
// The XT import library, bound once and kept until its owner goes; CloseXT ends its link before
// it is unloaded.
#include <filesystem>
#include <memory>
#include <string>

#include "devices/device_library.h"
#include "xtimport/exports/velmo_xt_import.h"

namespace alt {

class XtLibrary {
 public:
  explicit XtLibrary(std::unique_ptr<DeviceLibrary> library);
  ~XtLibrary();
  XtLibrary(const XtLibrary&) = delete;
  XtLibrary& operator=(const XtLibrary&) = delete;

  // Each is null when the library lacks it.
  ImportXTFn importXT = nullptr;
  ConnectToXTFn connectToXT = nullptr;
  GetXTListFn getXTList = nullptr;
  GetXTFileFromRawDataFn getXTFileFromRawData = nullptr;
  ConvertXTFileToTxtFileFn convertXTFileToTxtFile = nullptr;
  CloseXTFn closeXT = nullptr;

  // The tour list text of `archive`; empty when there is none or the function is missing.
  std::string listText(const std::filesystem::path& archive) const;

 private:
  std::unique_ptr<DeviceLibrary> library_;
};

}  // namespace alt
