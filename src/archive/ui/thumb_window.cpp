/*
 * Shows the JPEG pictures of a folder, or a given list of files, as an icon grid whose thumbnails
 * a PreviewRescaler produces in the background and hands back by job number. reload gathers and
 * sorts the files, rebuilds the list and queues one rescale job per item, starting at nextJob_.
 * Before that it sets firstJob_, so a result that arrives from an earlier load is dropped.
 * Choosing a row maps its stored file name to a profile and accepts only when that profile exists.
 * The context menu changes the sort order, which reloads, and passes the current profile to
 * viewProfile.
 */
#include "archive/ui/thumb_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "archive/map_picture.h"
#include "archive/preview_rescaler.h"

namespace alt {
namespace fs = std::filesystem;

namespace {

// Three columns of thumbnails in the shape of the preview pictures.
constexpr QSize kThumb(180, 101);

// Folds only ASCII A–Z, byte by byte, so "Map.JPG" becomes "map.jpg" and other bytes compare as
// they are.
std::string foldCase(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Any letter case passes: "x.JPEG" is accepted and "x.jpe" is not.
bool isJpeg(const fs::path& p) {
  const std::string ext = foldCase(p.extension().string());
  return ext == ".jpg" || ext == ".jpeg";
}

// The pictures of the folder in folder order; map pictures are named "M" + profile name.
std::vector<fs::path> folderPictures(const fs::path& folder, bool mapMode) {
  std::vector<fs::path> files;
  std::error_code ec;
  // The loop ends at the first iteration error; a folder that cannot be opened gives an empty list
  // instead of an exception.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    const std::string name = it->path().filename().string();
    // The separate error code lets an entry whose status cannot be read be skipped without ending
    // the scan.
    if (!it->is_regular_file(kind) || !isJpeg(name)) continue;
    // A name that passed isJpeg is never empty, so front() is always valid here.
    if (mapMode && name.front() != 'M' && name.front() != 'm') continue;
    files.push_back(it->path());
  }
  return files;
}

}  // namespace

TFormThumb::TFormThumb(const fs::path& pictures, const fs::path& profiles, bool mapMode, QWidget* parent,
                       std::optional<std::vector<fs::path>> only)
    : QDialog(parent), pictures_(pictures), profiles_(profiles), mapMode_(mapMode), only_(std::move(only)),
      list_(new QListWidget(this)), label_(new QLabel(this)), rescaler_(new PreviewRescaler(this)) {
  setWindowTitle(mapMode ? "Kartenübersicht" : "Profilübersicht");
  setObjectName("ThumbWindow");
  resize(760, 520);
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(kThumb);
  list_->setResizeMode(QListView::Adjust);
  list_->setUniformItemSizes(true);
  list_->setSpacing(6);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  label_->setObjectName("countLabel");

  // Pictures arrive one by one from the rescaling thread; the window stays responsive meanwhile.
  connect(rescaler_, &PreviewRescaler::rendered, this, [this](int job, const QImage& picture) {
    // Jobs below firstJob_ belong to items a reload has cleared. After a load of 5 files (jobs
    // 0–4), a reload sets firstJob_ to 5, so a late job 3 is ignored and job 7 lands on row 2.
    if (job < firstJob_) return;
    // A row that no longer exists or a picture that failed to load leaves the item without an icon
    // and is not counted in rendered_.
    if (QListWidgetItem* item = list_->item(job - firstJob_); item && !picture.isNull()) {
      item->setIcon(QIcon(QPixmap::fromImage(picture)));
      ++rendered_;
    }
  });
  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { choose(list_->row(item)); });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { select(row); });
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { CreateContextMenu()->exec(list_->viewport()->mapToGlobal(at)); });
  // F5 reloads; F6 reloads without a thumbnail cache, which this window does not keep, so both
  // read the pictures afresh.
  for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6})
    connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this] { reload(); });

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  buttons->addButton("&Abbruch", QDialogButtonBox::RejectRole);
  // With no current row (-1), profileOf gives an empty path and choose leaves the dialog open.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { choose(list_->currentRow()); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addWidget(label_);
  layout->addWidget(buttons);
  reload();
}

TFormThumb::~TFormThumb() = default;

void TFormThumb::reload() {
  // When only_ is set it replaces the folder scan, even if empty. Files that are no longer regular
  // files are then removed from either source.
  std::vector<fs::path> files = only_ ? *only_ : folderPictures(pictures_, mapMode_);
  std::error_code ec;
  std::erase_if(files, [&ec](const fs::path& f) { return !fs::is_regular_file(f, ec); });
  auto byName = [](const fs::path& a, const fs::path& b) {
    return foldCase(a.filename().string()) < foldCase(b.filename().string());
  };
  if (sort_ == Sort::Ascending) std::stable_sort(files.begin(), files.end(), byName);
  // Sorting the reversed range with the ascending comparator gives descending order; Unsorted
  // keeps the folder order or the order of only_.
  if (sort_ == Sort::Descending) std::stable_sort(files.rbegin(), files.rend(), byName);

  // The blocker keeps currentRowChanged from reaching select while the list is rebuilt. For that
  // reason select(0) is called directly below.
  const QSignalBlocker quiet(list_);
  list_->clear();
  rendered_ = 0;
  firstJob_ = nextJob_;
  for (const fs::path& file : files) {
    const QString name = QString::fromStdString(file.filename().string());
    auto* item = new QListWidgetItem(QString::fromStdString(file.stem().string()), list_);
    item->setData(Qt::UserRole, name);
    item->setSizeHint(kThumb + QSize(16, 30));
    // Jobs are numbered in row order, so row = job − firstJob_ when the result comes back.
    rescaler_->rescaleFile(nextJob_++, QString::fromStdString(file.string()), kThumb);
  }
  label_->setText(countText());
  if (list_->count() > 0) {
    list_->setCurrentRow(0);
    select(0);
  }
}

QString TFormThumb::countText() const {
  return QString(mapMode_ ? "Karten-Previews: %1" : "Profil-Previews: %1").arg(list_->count());
}

int TFormThumb::count() const { return list_->count(); }

std::vector<std::string> TFormThumb::names() const {
  std::vector<std::string> out;
  for (int i = 0; i < list_->count(); ++i) out.push_back(list_->item(i)->data(Qt::UserRole).toString().toStdString());
  return out;
}

void TFormThumb::select(int row) {
  const QListWidgetItem* item = list_->item(row);
  if (!item) return;
  // Setting the row emits currentRowChanged, which calls select again with the row now current;
  // only that second call sets the title.
  if (list_->currentRow() != row) return list_->setCurrentRow(row);  // comes back through the signal
  // Only the title uses this name, for example "MTour.jpg" shown as "MTour.alp"; the profile
  // itself comes from profileOf.
  const std::string alp = fs::path(item->data(Qt::UserRole).toString().toStdString()).replace_extension(".alp").string();
  setWindowTitle(QString(mapMode_ ? "Kartenübersicht: " : "Profilübersicht: ") + QString::fromStdString(alp));
}

void TFormThumb::SortBy(Sort sort) {
  if (sort == sort_) return;
  sort_ = sort;
  reload();
}

std::unique_ptr<QMenu> TFormThumb::CreateContextMenu() {
  auto menu = std::make_unique<QMenu>(this);
  const std::pair<const char*, Sort> entries[] = {
      {"Aufsteigend", Sort::Ascending}, {"Absteigend", Sort::Descending}, {"Unsortiert", Sort::Unsorted}};
  for (const auto& [caption, sort] : entries) {
    QAction* a = menu->addAction(caption, this, [this, s = sort] { SortBy(s); });
    a->setCheckable(true);
    a->setChecked(sort == sort_);
  }
  // "Profil Einsehen" is offered only when there is at least one picture.
  if (count() > 0) {
    menu->addSeparator();
    menu->addAction("Profil Einsehen", this, [this] { ProfilEinsehen(); });
  }
  return menu;
}

void TFormThumb::ProfilEinsehen() {
  const int row = list_->currentRow();
  const fs::path profile = profileOf(row);
  std::error_code ec;
  // Nothing happens without a viewProfile callback or when the current row has no existing profile
  // file.
  if (!viewProfile || profile.empty() || !fs::is_regular_file(profile, ec)) return;
  switch (viewProfile(profile)) {
    case ViewOutcome::Load: choose(row); break;
    case ViewOutcome::Overlay: reject(); break;
    case ViewOutcome::Nothing: break;
  }
}

fs::path TFormThumb::profileOf(int row) const {
  const QListWidgetItem* item = list_->item(row);
  if (!item) return {};
  return ThumbnailProfile(profiles_, item->data(Qt::UserRole).toString().toStdString(), mapMode_);
}

void TFormThumb::choose(int row) {
  const fs::path profile = profileOf(row);
  std::error_code ec;
  // A missing profile leaves the dialog open and chosen_ unchanged.
  if (profile.empty() || !fs::is_regular_file(profile, ec)) return;
  chosen_ = profile;
  accept();
}

}  // namespace alt
