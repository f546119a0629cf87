#pragma once
// The "Datenbankstatistik" window: for a chosen user the number and size of the profile files,
// tour databases, preview and map pictures and year balance files, and the free space of the
// base folder's drive. Clicking the label of a kind of file opens its folder.
#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>

#include "diary/data_statistics.h"
#include "model/folders.h"

class QComboBox;
class QLabel;

namespace alt {

class Prompter;
struct TOptions;

class TFormDatenbankstatistik : public QDialog {
 public:
  using FolderOpener = std::function<bool(const std::filesystem::path&)>;

  // `openFolder` defaults to the desktop shell.
  TFormDatenbankstatistik(const TOptions& options, Prompter& prompter, QWidget* parent = nullptr,
                          FolderOpener openFolder = {});

  // Shows the figures of the user at `index` of the user list.
  void UserChosen(int index);
  void LabelClick(DataFileKind kind);

  const TFolders& ShownFolders() const { return folders_; }

 private:
  void buildWidgets();
  void showFigures();

  const TOptions& options_;
  Prompter& prompter_;
  FolderOpener openFolder_;
  TFolders folders_;
  int shownUser_ = -1;

  QComboBox* users_ = nullptr;
  std::array<QLabel*, kDataFileKinds> files_{};
  std::array<QLabel*, kDataFileKinds> bytes_{};
  QLabel* freeKb_ = nullptr;
  QLabel* freePercent_ = nullptr;
};

}  // namespace alt
