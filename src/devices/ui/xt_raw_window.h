#pragma once
// TFormXTRo: the XT raw-data window, the tours of an XT archive.
#include <filesystem>

#include "devices/ui/raw_data_window.h"

namespace alt {

class TFormXTRo : public RawDataWindow {
  Q_OBJECT
 public:
  explicit TFormXTRo(QWidget* parent) : RawDataWindow(parent, false) { setObjectName("FormXTRo"); }

  void setArchive(const std::filesystem::path& archive) {
    archive_ = archive;
    setWindowTitle(QString::fromStdString(archive.string()));
  }
  const std::filesystem::path& archive() const { return archive_; }

 private:
  std::filesystem::path archive_;
};

}  // namespace alt
