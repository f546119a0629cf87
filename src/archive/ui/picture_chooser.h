#pragma once
// TFormPicchoser ("Karten-JPG auswählen"): picks a picture from a folder — the map picture of a
// tour (stored as its map file), a signature's author picture or a background picture. A folder
// tree with the drives above it, a history of recent folders ("Altimara.his"), the pictures of
// the folder, a preview and a full view; pictures can be dropped or pasted too.
#include <QDialog>
#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "archive/map_picture.h"
#include "archive/picture_folder.h"

class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMimeData;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTreeView;

namespace alt {

class Prompter;
class Scanner;

struct PictureChooserSetup {
  PictureChooserMode mode = PictureChooserMode::Map;
  std::filesystem::path folder;         // starting folder; the personal folder when empty
  std::string fileName = kJpegMask;     // the file-name field: a mask or a file in `folder`
  std::filesystem::path personal;
  std::filesystem::path pictures;       // the pictures folder of the settings
  std::filesystem::path historyFile;    // "Altimara.his" in the base folder
  std::filesystem::path baseFolder;     // "Such&en" opens the file manager here
  std::filesystem::path mapTarget;      // map mode: where the chosen picture is stored
  std::string editor;                   // the external picture-editing program
  std::function<void()> help;
  // The scanner of the map mode; the system's when not given.
  std::function<std::unique_ptr<Scanner>()> scanner;
};

class TFormPicchoser : public QDialog {
  Q_OBJECT
 public:
  // "mrNo": "&Verknüpfung aufheben" was pressed; the caller removes its link.
  static constexpr int kUnlink = 2;

  TFormPicchoser(PictureChooserSetup setup, Prompter& prompter, QWidget* parent = nullptr);
  ~TFormPicchoser() override;

  void GoToFolder(const std::filesystem::path& folder);
  void SelectFile(const std::string& name);
  void OkClick();
  void ScanClick();
  void StartClick();
  void SearchClick();
  void UnlinkClick();
  void FullViewClick();
  void AddHistoryClick();
  void ClearHistoryClick();
  void HistoryChosen(int row);
  void PicturesFolderClick();
  // Dropped or pasted files: the first is taken when it is a ".jpg" or ".bmp" file.
  bool TakeFiles(const QMimeData& data);
  void PasteClick();

  const std::filesystem::path& folder() const { return folder_; }
  std::string fileNameField() const;
  std::filesystem::path chosenPath() const { return folder_ / fileNameField(); }
  QString previewTitle() const;
  const QImage& previewPicture() const { return preview_; }
  QStringList listedFiles() const;
  QString typeFilter() const;
  const PictureHistory& history() const { return history_; }
  QDialog* fullView() const { return fullView_; }
  std::unique_ptr<QMenu> CreatePreviewMenu();

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWidgets();
  void showFiles(const std::string& mask, const std::vector<std::string>& files);
  void setMask(const std::string& mask);
  void showHistory();
  void loadPreview(const std::filesystem::path& file);

  PictureChooserSetup s_;
  Prompter& prompter_;
  PictureHistory history_;
  std::filesystem::path folder_;
  QImage preview_;

  QComboBox* drives_ = nullptr;
  QFileSystemModel* folders_ = nullptr;
  QTreeView* tree_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QListWidget* historyList_ = nullptr;
  QListWidget* files_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* type_ = nullptr;
  QGroupBox* previewFrame_ = nullptr;
  QLabel* previewBox_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton *start_ = nullptr, *scan_ = nullptr;
  QDialog* fullView_ = nullptr;
};

}  // namespace alt
