/*
 * Lets the user pick a picture file for a map, a background or another mode, using a folder tree,
 * a folder history, a file list and a preview. Going to a folder lists its pictures, selects the
 * first one and loads it as the preview. Choosing a file, dropping one or pasting one all end in
 * SelectFile, which fills the file-name field. In map mode OK links the picture as the map file,
 * and Scan writes a scanned picture there. The history is loaded at construction and saved in
 * done, which also keeps the window layout for the next chooser of the run.
 */
#include "archive/ui/picture_chooser.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <system_error>

#include "archive/jpeg_file.h"
#include "archive/scanner.h"
#include "platform/prompter.h"

namespace alt {
namespace fs = std::filesystem;

namespace {

constexpr char kEditorFailedText[] = "Bildbearbeitungsprogramm konnte nicht aufgerufen werden";
// Positions of the JPG and BMP entries in type_; buildWidgets adds the entries in this order.
constexpr int kJpegType = 0;
constexpr int kBitmapType = 1;

QString qs(const fs::path& p) { return QString::fromStdString(p.string()); }
fs::path fsPath(const QString& s) { return fs::path(s.toStdString()); }

// Where the last chooser of this run stood; the next one opens there.
struct RememberedLayout {
  // False until the first chooser closes. Until then the constructor uses its default size.
  bool set = false;
  QRect bounds;
  Qt::WindowStates state;
  QList<int> splitter;
};
// A function-local static, so every chooser of the process shares one layout, which is never
// written to disk.
RememberedLayout& remembered() {
  static RememberedLayout layout;
  return layout;
}

}  // namespace

TFormPicchoser::TFormPicchoser(PictureChooserSetup setup, Prompter& prompter, QWidget* parent)
    : QDialog(parent), s_(std::move(setup)), prompter_(prompter) {
  setObjectName("TFormPicchoser");
  setWindowTitle("Karten-JPG auswählen");
  setMinimumSize(624, 465);
  buildWidgets();
  // The history list widget must exist before the history is loaded and shown, which is why
  // buildWidgets runs first.
  history_.Load(s_.historyFile);
  showHistory();

  const RememberedLayout& last = remembered();
  if (last.set) {
    setGeometry(last.bounds);
    setWindowState(last.state);
    // The saved state may be maximized; the minimized flag was already dropped when the state was
    // stored.
    splitter_->setSizes(last.splitter);
  } else {
    resize(760, 520);
    // The first chooser opens centred over its parent.
    if (parent) move(parent->geometry().center() - rect().center());
  }
  const bool map = s_.mode == PictureChooserMode::Map;
  start_->setVisible(map);
  scan_->setVisible(map);
  // The file type box can be changed only in Background mode. In other modes the listing decides
  // the mask.
  type_->setEnabled(s_.mode == PictureChooserMode::Background);

  // The caller's file-name field: an existing file is selected in its folder, a bitmap switching
  // the list to bitmaps first; otherwise the folder opens on its first picture.
  const fs::path start = s_.folder.empty() ? s_.personal : s_.folder;
  // With no name from the caller, the JPEG mask takes its place, and a mask counts as no file.
  const std::string field = s_.fileName.empty() ? kJpegMask : s_.fileName;
  std::error_code ec;
  // Example: if a field of "karte.bmp" exists in the start folder, the folder's *.bmp files are
  // listed and that file is selected. A mask or a missing file leaves the plain folder listing.
  const bool named = !IsMask(field) && fs::is_regular_file(start / field, ec);
  // GoToFolder lists with the mask the folder suggests; the named case then lists again using the
  // file's own extension.
  GoToFolder(start);
  if (named) {
    const std::string mask = "*" + fs::path(field).extension().string();
    showFiles(mask, PictureFiles(start, mask));
    SelectFile(field);
  }
}

TFormPicchoser::~TFormPicchoser() = default;

void TFormPicchoser::buildWidgets() {
  drives_ = new QComboBox(this);
  drives_->setObjectName("drives");
  for (const QFileInfo& drive : QDir::drives()) drives_->addItem(drive.absoluteFilePath());
  folders_ = new QFileSystemModel(this);
  // Only folders and drives appear in the tree; files are listed by showFiles.
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  // An empty root path lets the model cover all drives.
  folders_->setRootPath("");
  tree_ = new QTreeView(this);
  tree_->setObjectName("folderTree");
  tree_->setModel(folders_);
  for (int column = 1; column < folders_->columnCount(); ++column) tree_->hideColumn(column);
  tree_->setHeaderHidden(true);
  historyList_ = new QListWidget(this);
  historyList_->setObjectName("history");
  historyList_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter turns Enter in the history list into going to that folder.
  historyList_->installEventFilter(this);

  files_ = new QListWidget(this);
  files_->setObjectName("files");
  files_->setViewMode(QListView::IconMode);
  files_->setResizeMode(QListView::Adjust);
  files_->installEventFilter(this);
  name_ = new QLineEdit(kJpegMask, this);
  name_->setObjectName("fileName");
  type_ = new QComboBox(this);
  type_->setObjectName("fileType");
  type_->addItem("JPG-Dateien (*.jpg)", kJpegMask);
  // Each entry carries its mask as item data, which is read back when the type changes.
  type_->addItem("BMP-Dateien (*.bmp)", kBitmapMask);

  previewFrame_ = new QGroupBox("Preview", this);
  previewBox_ = new QLabel(previewFrame_);
  previewBox_->setObjectName("preview");
  previewBox_->setAlignment(Qt::AlignCenter);
  previewBox_->setMinimumSize(200, 150);
  previewBox_->setAcceptDrops(true);
  previewBox_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter handles dropped files, and a double click opens the full view.
  previewBox_->installEventFilter(this);
  (new QVBoxLayout(previewFrame_))->addWidget(previewBox_);
  status_ = new QLabel(this);
  status_->setObjectName("status");

  auto button = [this](const char* caption, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // With autoDefault off, a focused button does not become the dialog's default.
    b->setAutoDefault(false);
    return b;
  };
  QPushButton* ok = button("&OK", "ok");
  QPushButton* cancel = button("&Abbruch", "cancel");
  QPushButton* help = button("Hi&lfe", "help");
  start_ = button("&Start", "start");
  scan_ = button("S&can", "scan");
  QPushButton* unlink = button("&Verknüpfung aufheben", "unlink");
  QPushButton* full = button("V&ollbild", "fullView");
  QPushButton* search = button("Such&en", "search");
  QPushButton* pictures = button("", "picturesFolder");
  pictures->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
  pictures->setToolTip(qs(s_.pictures));

  auto* left = new QWidget(this);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  auto* lookIn = new QLabel("S&uchen in:", left);
  lookIn->setBuddy(drives_);
  leftLayout->addWidget(lookIn);
  leftLayout->addWidget(drives_);
  leftLayout->addWidget(tree_, 2);
  auto* historyLabel = new QLabel("&History:", left);
  historyLabel->setBuddy(historyList_);
  leftLayout->addWidget(historyLabel);
  leftLayout->addWidget(historyList_, 1);

  auto* right = new QWidget(this);
  auto* grid = new QGridLayout(right);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(files_, 0, 0, 1, 2);
  grid->addWidget(previewFrame_, 0, 2);
  grid->addWidget(new QLabel("Dateiname:", right), 1, 0);
  grid->addWidget(name_, 1, 1);
  grid->addWidget(type_, 2, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);

  splitter_ = new QSplitter(this);
  splitter_->addWidget(left);
  splitter_->addWidget(right);
  splitter_->setStretchFactor(1, 1);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {pictures, start_, scan_, unlink, search, full, help}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter_, 1);
  layout->addLayout(buttons);
  layout->addWidget(status_);

  connect(drives_, &QComboBox::textActivated, this,
          [this](const QString& drive) { tree_->setCurrentIndex(folders_->index(drive)); });
  connect(tree_, &QTreeView::clicked, this, [this](const QModelIndex& i) { GoToFolder(fsPath(folders_->filePath(i))); });
  connect(historyList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { HistoryChosen(historyList_->row(item)); });
  connect(historyList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction("Verzeichnis der Historyliste zufügen", this, &TFormPicchoser::AddHistoryClick);
    menu.addAction("Historyliste löschen", this, &TFormPicchoser::ClearHistoryClick);
    menu.exec(historyList_->mapToGlobal(at));
  });
  // showFiles and SelectFile block this list's signals while they change the current item, so this
  // handler does not run again for their own changes.
  connect(files_, &QListWidget::currentTextChanged, this, [this](const QString& name) {
    if (!name.isEmpty()) SelectFile(name.toStdString());
  });
  connect(files_, &QListWidget::itemDoubleClicked, this, [this] { OkClick(); });
  // A new type lists the current folder again with that type's mask.
  connect(type_, &QComboBox::activated, this, [this](int index) {
    const std::string mask = type_->itemData(index).toString().toStdString();
    showFiles(mask, PictureFiles(folder_, mask));
  });
  connect(previewBox_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { CreatePreviewMenu()->exec(previewBox_->mapToGlobal(at)); });
  connect(ok, &QPushButton::clicked, this, &TFormPicchoser::OkClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (s_.help) s_.help();
  });
  connect(start_, &QPushButton::clicked, this, &TFormPicchoser::StartClick);
  connect(scan_, &QPushButton::clicked, this, &TFormPicchoser::ScanClick);
  connect(unlink, &QPushButton::clicked, this, &TFormPicchoser::UnlinkClick);
  connect(full, &QPushButton::clicked, this, &TFormPicchoser::FullViewClick);
  connect(search, &QPushButton::clicked, this, &TFormPicchoser::SearchClick);
  connect(pictures, &QPushButton::clicked, this, &TFormPicchoser::PicturesFolderClick);
  connect(new QShortcut(QKeySequence("Ctrl+V"), this), &QShortcut::activated, this, &TFormPicchoser::PasteClick);
  connect(new QShortcut(QKeySequence("Ctrl+P"), this), &QShortcut::activated, this,
          &TFormPicchoser::PicturesFolderClick);
}

void TFormPicchoser::GoToFolder(const fs::path& folder) {
  folder_ = folder;
  status_->setText(qs(folder));
  // A folder the model does not know leaves the tree selection as it was; its files are listed
  // anyway.
  const QModelIndex index = folders_->index(qs(folder));
  if (index.isValid()) {
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
  }
  // ListFolderPictures decides the mask the folder is shown with, as well as its files.
  const FolderPictures listed = ListFolderPictures(folder);
  showFiles(listed.mask, listed.files);
}

void TFormPicchoser::setMask(const std::string& mask) {
  name_->setText(QString::fromStdString(mask));
  // Any mask other than the bitmap mask selects the JPG entry.
  type_->setCurrentIndex(mask == kBitmapMask ? kBitmapType : kJpegType);
}

void TFormPicchoser::showFiles(const std::string& mask, const std::vector<std::string>& files) {
  // Signals are blocked so that clearing and refilling the list does not call SelectFile for every
  // change of the current item.
  const QSignalBlocker quiet(files_);
  files_->clear();
  setMask(mask);
  const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
  for (const std::string& f : files) new QListWidgetItem(icon, QString::fromStdString(f), files_);
  // The old preview is dropped even when the new list is empty, so FullViewClick then has nothing
  // to show.
  preview_ = {};
  previewBox_->clear();
  previewFrame_->setTitle("Preview");
  // The first file is selected through SelectFile, which may refuse it for the mode.
  if (!files.empty()) SelectFile(files.front());
}

void TFormPicchoser::SelectFile(const std::string& name) {
  // A refused file resets the name field and the type box to the JPEG mask, so OK ignores it. The
  // preview is left as it was.
  if (!ModeAcceptsPicture(s_.mode, name)) {
    // Maps and author pictures are kept as JPEG files only.
    setMask(kJpegMask);
    return;
  }
  const QList<QListWidgetItem*> found = files_->findItems(QString::fromStdString(name), Qt::MatchExactly);
  if (!found.isEmpty()) {
    const QSignalBlocker quiet(files_);
    // Signals are blocked so that setting the current item does not re-enter SelectFile through
    // currentTextChanged.
    files_->setCurrentItem(found.front());
  }
  name_->setText(QString::fromStdString(name));
  // The preview is loaded even when the name is not in the list.
  loadPreview(folder_ / name);
}

void TFormPicchoser::loadPreview(const fs::path& file) {
  // preview_ keeps the picture at its own size for the title and the full view; the box shows a
  // copy scaled to fit with the aspect ratio kept.
  preview_ = LoadPicture(file);
  if (preview_.isNull()) {
    previewBox_->clear();
    previewFrame_->setTitle("Preview");
    return;
  }
  previewFrame_->setTitle(QString("Preview (%1x%2)").arg(preview_.width()).arg(preview_.height()));
  previewBox_->setPixmap(QPixmap::fromImage(preview_).scaled(previewBox_->size(), Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation));
}

std::string TFormPicchoser::fileNameField() const { return name_->text().toStdString(); }

QString TFormPicchoser::previewTitle() const { return previewFrame_->title(); }

QString TFormPicchoser::typeFilter() const { return type_->currentText(); }

QStringList TFormPicchoser::listedFiles() const {
  QStringList names;
  for (int i = 0; i < files_->count(); ++i) names << files_->item(i)->text();
  return names;
}

void TFormPicchoser::OkClick() {
  const std::string field = fileNameField();
  // OK does nothing while the field is empty or still holds a mask.
  if (IsMask(field) || field.empty()) return;
  // The folder enters the history before the map is linked, so it is kept even when linking fails.
  history_.Add(folder_.string());
  showHistory();
  if (s_.mode != PictureChooserMode::Map) {
    accept();
    return;
  }
  // The old map goes only once the new one is in place; a picture from the map folder itself
  // stays untouched.
  std::string error;
  if (!LinkMapPicture(folder_ / field, s_.mapTarget, error)) {
    // On failure the error is shown and the dialog stays open.
    prompter_.error(error);
    return;
  }
  accept();
}

void TFormPicchoser::ScanClick() {
  // The setup may supply its own scanner factory; without one the system scanner is used.
  std::unique_ptr<Scanner> scanner = s_.scanner ? s_.scanner() : SystemScanner();
  std::error_code ec;
  // Errors while creating the map folder are ignored here; a write that then fails is reported by
  // ScanMapPicture.
  fs::create_directories(s_.mapTarget.parent_path(), ec);
  const ScanResult scan = ScanMapPicture(*scanner, s_.mapTarget);
  if (!scan.ok) {
    prompter_.sound(SoundEvent::Error);
    prompter_.error(scan.message);
    return;
  }
  accept();
}

void TFormPicchoser::StartClick() {
  const QString program = QString::fromStdString(UnquotedProgram(s_.editor));
  // The editor setting may be quoted. It is started with no arguments and without waiting, and an
  // empty program counts as a failure.
  if (program.isEmpty() || !QProcess::startDetached(program, {})) prompter_.error(kEditorFailedText);
}

// There is no system-wide file search to hand over to; the file manager on the base folder
// serves the same purpose.
void TFormPicchoser::SearchClick() {
  if (!s_.baseFolder.empty()) QDesktopServices::openUrl(QUrl::fromLocalFile(qs(s_.baseFolder)));
}

// kUnlink is returned as the dialog result through done, so history and layout are saved just as
// on OK or Cancel.
void TFormPicchoser::UnlinkClick() { done(kUnlink); }

void TFormPicchoser::FullViewClick() {
  if (preview_.isNull()) return;
  // A window from an earlier click is replaced, not stacked.
  delete fullView_;
  fullView_ = new QDialog(this, Qt::Tool);
  fullView_->setObjectName("fullView");
  fullView_->setWindowTitle(QString("Preview (%1 x %2)").arg(preview_.width()).arg(preview_.height()));
  auto* panel = new QLabel(fullView_);
  panel->setScaledContents(true);
  panel->setPixmap(QPixmap::fromImage(preview_));
  auto* layout = new QVBoxLayout(fullView_);
  layout->setContentsMargins(5, 5, 5, 5);
  layout->addWidget(panel);
  // The window is the picture plus the 5-pixel margins on each side. A picture wider or taller
  // than the screen gets the screen size less 10 in both directions. Example: 3000x2000 on a
  // 1920x1080 screen opens at 1910x1070, and the picture is stretched to fill it.
  QSize size = preview_.size() + QSize(10, 10);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize available = screen->size() - QSize(10, 10);
    if (preview_.width() > screen->size().width() || preview_.height() > screen->size().height()) size = available;
    fullView_->resize(size);
    fullView_->move(screen->geometry().center() - fullView_->rect().center());
  } else {
    fullView_->resize(size);
  }
  fullView_->show();
}

void TFormPicchoser::showHistory() {
  historyList_->clear();
  for (const std::string& f : history_.Folders()) historyList_->addItem(QString::fromStdString(f));
}

void TFormPicchoser::AddHistoryClick() {
  history_.Add(folder_.string());
  showHistory();
}

void TFormPicchoser::ClearHistoryClick() {
  prompter_.sound(SoundEvent::Warning);
  history_.Clear();
  showHistory();
}

void TFormPicchoser::HistoryChosen(int row) {
  // A row beyond the history is ignored, and so is a folder that no longer exists.
  if (row < 0 || row >= static_cast<int>(history_.Folders().size())) return;
  const fs::path folder = history_.Folders()[static_cast<std::size_t>(row)];
  std::error_code ec;
  if (fs::is_directory(folder, ec)) GoToFolder(folder);
}

void TFormPicchoser::PicturesFolderClick() {
  std::error_code ec;
  if (!s_.pictures.empty() && fs::is_directory(s_.pictures, ec)) GoToFolder(s_.pictures);
}

bool TFormPicchoser::TakeFiles(const QMimeData& data) {
  std::vector<fs::path> files;
  for (const QUrl& url : data.urls()) {
    // Only local files count; other URLs are skipped.
    if (url.isLocalFile()) files.push_back(fsPath(url.toLocalFile()));
  }
  const std::optional<fs::path> picture = DroppedPicture(files);
  // DroppedPicture decides which file, if any, is taken. When none qualifies, nothing changes and
  // the drop is refused.
  if (!picture) return false;
  // The folder is set directly rather than through GoToFolder, so the tree keeps its selection and
  // the list uses the picture's own extension as its mask.
  folder_ = picture->parent_path();
  status_->setText(qs(folder_));
  const std::string mask = "*" + picture->extension().string();
  showFiles(mask, PictureFiles(folder_, mask));
  SelectFile(picture->filename().string());
  return true;
}

void TFormPicchoser::PasteClick() {
  // Only file URLs on the clipboard are taken; image data alone is ignored.
  if (const QMimeData* data = QApplication::clipboard()->mimeData(); data && data->hasUrls()) TakeFiles(*data);
}

std::unique_ptr<QMenu> TFormPicchoser::CreatePreviewMenu() {
  auto menu = std::make_unique<QMenu>(this);
  QAction* paste = menu->addAction("Bild aus Zwischenablage einfügen", this, &TFormPicchoser::PasteClick);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  // Paste is offered only while the clipboard holds URLs.
  paste->setEnabled(data && data->hasUrls());
  return menu;
}

bool TFormPicchoser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == previewBox_) {
    if (event->type() == QEvent::DragEnter) {
      auto* drag = static_cast<QDragEnterEvent*>(event);
      if (drag->mimeData()->hasUrls()) drag->acceptProposedAction();
      // The drag is consumed even when it is refused, because the box takes nothing but URLs.
      return true;
    }
    if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      if (TakeFiles(*drop->mimeData())) drop->acceptProposedAction();
      return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
      FullViewClick();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && watched == files_) {
      // In the file list, Shift+Enter opens the full view and Enter alone acts as OK.
      if (key->modifiers() & Qt::ShiftModifier) FullViewClick();
      else OkClick();
      return true;
    }
    if (enter && watched == historyList_) {
      HistoryChosen(historyList_->currentRow());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// accept, reject and kUnlink all end here, so history and layout are stored once per chooser.
void TFormPicchoser::done(int result) {
  // The history is kept even when writing it fails; it is a convenience only.
  if (!s_.historyFile.empty()) history_.Save(s_.historyFile);
  RememberedLayout& last = remembered();
  last.set = true;
  // The bounds are kept only from a normal window, so closing while maximized does not make the
  // full screen the next chooser's normal size.
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) last.bounds = geometry();
  // The minimized flag is dropped, so the next chooser never opens minimized.
  last.state = windowState() & ~Qt::WindowMinimized;
  last.splitter = splitter_->sizes();
  QDialog::done(result);
}

}  // namespace alt
