/*
 * Binds the XT library's six functions by name at construction. Any missing one stays null, and
 * callers test it before calling. The destructor calls CloseXT when present, and listText fetches
 * the tour list in two calls.
 */
#include "devices/xt_library.h"

#include <vector>

namespace alt {

XtLibrary::XtLibrary(std::unique_ptr<DeviceLibrary> library) : library_(std::move(library)) {
  importXT = library_->function<ImportXTFn>("ImportXT");
  connectToXT = library_->function<ConnectToXTFn>("ConnectToXT");
  getXTList = library_->function<GetXTListFn>("GetXTList");
  getXTFileFromRawData = library_->function<GetXTFileFromRawDataFn>("GetXTFileFromRawData");
  convertXTFileToTxtFile = library_->function<ConvertXTFileToTxtFileFn>("ConvertXTFileToTxtFile");
  closeXT = library_->function<CloseXTFn>("CloseXT");
}

XtLibrary::~XtLibrary() {
  if (closeXT) closeXT();
}

std::string XtLibrary::listText(const std::filesystem::path& archive) const {
  if (!getXTList) return {};
  // The first call, with a null buffer, only returns the length; 500, for example, gets a zeroed
  // 501-byte buffer, so the text is terminated.
  const int length = getXTList(0, archive.c_str(), nullptr, 0);
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  getXTList(length, archive.c_str(), buffer.data(), length + 1);
  return std::string(buffer.data());
}

}  // namespace alt
