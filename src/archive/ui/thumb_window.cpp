#include "archive/ui/thumb_window.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

#include "archive/map_picture.h"
#include "archive/preview_rescaler.h"

namespace alt {
namespace {

constexpr QSize kThumb(160, 90);

}  // namespace

TFormThumb::TFormThumb(const std::filesystem::path& pictures, const std::filesystem::path& profiles, bool mapMode,
                       QWidget* parent)
    : QDialog(parent), profiles_(profiles), mapMode_(mapMode), list_(new QListWidget(this)),
      rescaler_(new PreviewRescaler(this)) {
  setWindowTitle(mapMode ? "Kartenübersicht" : "Profilübersicht");
  setObjectName("ThumbWindow");
  resize(760, 520);
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(kThumb);
  list_->setResizeMode(QListView::Adjust);
  list_->setUniformItemSizes(true);
  list_->setSpacing(6);

  QDir dir(QString::fromStdString(pictures.string()));
  QStringList files = dir.entryList({"*.jpg", "*.JPG", "*.jpeg"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  // Map pictures are named "M" + profile name; previews carry the profile's name.
  if (mapMode) files = files.filter(QRegularExpression("^[Mm]"));
  int id = 0;
  for (const QString& name : files) {
    auto* item = new QListWidgetItem(QFileInfo(name).completeBaseName(), list_);
    item->setData(Qt::UserRole, name);
    item->setSizeHint(kThumb + QSize(16, 30));
    rescaler_->rescaleFile(id++, dir.filePath(name), kThumb);
  }
  // Pictures arrive one by one from the rescaling thread; the window stays responsive meanwhile.
  connect(rescaler_, &PreviewRescaler::rendered, this, [this](int row, const QImage& picture) {
    if (QListWidgetItem* item = list_->item(row); item && !picture.isNull()) {
      item->setIcon(QIcon(QPixmap::fromImage(picture)));
      ++rendered_;
    }
  });
  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { choose(list_->row(item)); });

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
  buttons->addButton("&Abbruch", QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { choose(list_->currentRow()); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(files.isEmpty() ? "Keine Bilder vorhanden." : "Doppelklick lädt das Profil.", this));
  layout->addWidget(list_, 1);
  layout->addWidget(buttons);
}

TFormThumb::~TFormThumb() = default;

int TFormThumb::count() const { return list_->count(); }

std::filesystem::path TFormThumb::profileOf(int row) const {
  const QListWidgetItem* item = list_->item(row);
  if (!item) return {};
  return ThumbnailProfile(profiles_, item->data(Qt::UserRole).toString().toStdString(), mapMode_);
}

void TFormThumb::choose(int row) {
  const std::filesystem::path profile = profileOf(row);
  std::error_code ec;
  if (profile.empty() || !std::filesystem::is_regular_file(profile, ec)) return;
  chosen_ = profile;
  accept();
}

}  // namespace alt
