/*
 * A dialog listing, for a chosen user, how many data files of each kind exist, their bytes, and
 * the free disk space. The constructor fills the user box from the base folder, selects the
 * current user or else the first, and shows that user's figures. Each later choice resolves that
 * user's folders, recomputes the statistics and refills the labels. A click on a file-kind label
 * opens that kind's folder through the opener passed in, or through the shell when none is given.
 */
#include "diary/ui/data_statistics_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "diary/ui/open_with_shell.h"
#include "model/folder_layout.h"
#include "model/options.h"
#include "model/user_profile.h"
#include "platform/number_format.h"
#include "platform/prompter.h"

namespace alt {

namespace {

// A label that reports a click, so the file-type labels can open their folders.
class ClickLabel : public QLabel {
 public:
  ClickLabel(const QString& text, std::function<void()> onClick) : QLabel(text), onClick_(std::move(onClick)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Fires only when the left button is released inside the label, so dragging out of it cancels
    // the click; the base handler still runs.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_();
    QLabel::mouseReleaseEvent(event);
  }

 private:
  std::function<void()> onClick_;
};

// Both tables are indexed by DataFileKind and need one entry per kind, in the same order. The
// names build object names such as "files_maps".
constexpr std::array<const char*, kDataFileKinds> kKindLabels = {"ALP-Dateien (*.alp)", "Datenbanken (*.dat)",
                                                                 "Vorschaubilder (*.jpg)", "Kartenbilder (*.jpg)",
                                                                 "Jahresbilanzen (*.dat)"};
constexpr std::array<const char*, kDataFileKinds> kKindNames = {"profiles", "databases", "previews", "maps",
                                                                "yearBalances"};

// formatThousands takes a long long, so the count is cast to it.
QString number(std::uintmax_t value) { return QString::fromStdString(formatThousands(static_cast<long long>(value))); }

QLabel* figureLabel(const QString& objectName) {
  auto* label = new QLabel;
  label->setObjectName(objectName);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

TFormDatenbankstatistik::TFormDatenbankstatistik(const TOptions& options, Prompter& prompter, QWidget* parent,
                                                 FolderOpener openFolder)
    : QDialog(parent), options_(options), prompter_(prompter), openFolder_(std::move(openFolder)) {
  if (!openFolder_) openFolder_ = [](const std::filesystem::path& p) { return OpenWithShell(p); };
  setWindowTitle("Datenbankstatistik");
  buildWidgets();

  const std::vector<std::string> names = ListUsers(options_.folders.base);
  for (const std::string& name : names) users_->addItem(QString::fromStdString(name));
  // The user name must match exactly, case included; an unknown name falls back to the first
  // entry.
  const int current = users_->findText(QString::fromStdString(options_.UserName), Qt::MatchFixedString | Qt::MatchCaseSensitive);
  users_->setCurrentIndex(current < 0 ? 0 : current);
  // The index is set before the signal is connected, so that change triggers nothing; this direct
  // call shows the first figures. With no users the index is -1, and UserChosen leaves the figures
  // blank.
  UserChosen(users_->currentIndex());
  // Only choices made after construction reach UserChosen through the signal.
  connect(users_, &QComboBox::currentIndexChanged, this, [this](int index) { UserChosen(index); });
}

void TFormDatenbankstatistik::buildWidgets() {
  auto* layout = new QVBoxLayout(this);
  users_ = new QComboBox;
  users_->setObjectName("users");
  layout->addWidget(users_);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Anzahl"), 0, 1, Qt::AlignRight);
  grid->addWidget(new QLabel("Bytes"), 0, 2, Qt::AlignRight);
  // Row 0 holds the column headings and row i + 1 holds kind i; the free-space row follows the
  // last kind.
  for (std::size_t i = 0; i < kDataFileKinds; ++i) {
    const auto kind = static_cast<DataFileKind>(i);
    auto* label = new ClickLabel(kKindLabels[i], [this, kind] { LabelClick(kind); });
    label->setObjectName(QString("label_") + kKindNames[i]);
    files_[i] = figureLabel(QString("files_") + kKindNames[i]);
    bytes_[i] = figureLabel(QString("bytes_") + kKindNames[i]);
    const int row = static_cast<int>(i) + 1;
    grid->addWidget(label, row, 0);
    grid->addWidget(files_[i], row, 1);
    grid->addWidget(bytes_[i], row, 2);
  }
  const int spaceRow = static_cast<int>(kDataFileKinds) + 1;
  grid->addWidget(new QLabel("Freier Speicher"), spaceRow, 0);
  freeKb_ = figureLabel("freeKb");
  freePercent_ = figureLabel("freePercent");
  grid->addWidget(freeKb_, spaceRow, 1);
  grid->addWidget(freePercent_, spaceRow, 2);
  layout->addLayout(grid);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

void TFormDatenbankstatistik::UserChosen(int index) {
  // Choosing the user already shown does nothing. The change sound plays only once some user has
  // already been shown.
  if (index < 0 || index == shownUser_) return;
  if (shownUser_ >= 0) prompter_.sound(SoundEvent::UserChange);
  shownUser_ = index;
  const std::string name = users_->itemText(index).toStdString();
  std::optional<TFolders> folders = UserFolders(options_.folders, options_.DKPData, name);
  // A user whose folders cannot be resolved gets empty folders, and the figures are computed from
  // those.
  folders_ = folders ? *folders : TFolders{};
  showFigures();
}

void TFormDatenbankstatistik::showFigures() {
  const DataStatistics stats = ComputeDataStatistics(folders_);
  for (std::size_t i = 0; i < kDataFileKinds; ++i) {
    files_[i]->setText(number(stats.kinds[i].files));
    bytes_[i]->setText(number(stats.kinds[i].bytes));
  }
  // While the free space is unknown, both free-space labels stay blank.
  freeKb_->setText(stats.spaceKnown ? number(stats.FreeKilobytes()) + " k" : QString());
  freePercent_->setText(stats.spaceKnown ? QString::number(stats.PercentFree()) + " % frei" : QString());
}

void TFormDatenbankstatistik::LabelClick(DataFileKind kind) {
  const std::filesystem::path folder = FolderOf(kind, folders_);
  // A kind without a folder opens nothing.
  if (!folder.empty()) openFolder_(folder);
}

}  // namespace alt
