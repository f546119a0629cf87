/*
 * Shows the members of one archive in a five-column grid and loads a chosen member. The listing is
 * read only once, in the constructor. fill rebuilds the shown rows from it for the current
 * profiles-or-all choice and sorts them, SortBy only re-sorts the rows already built, and showGrid
 * writes shown_ into the table, so shown_ rows and table rows match index for index. LadenClick
 * extracts the selected member into the temporary folder and passes the file to the caller's
 * loader.
 */
#include "archive/ui/archive_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/prompter.h"

namespace alt {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// One width per grid column, in the order of the header labels; the constructor's loop reads all
// five.
constexpr int kColumnWidths[] = {140, 110, 110, 80, 146};

}  // namespace

TFormArchiv::TFormArchiv(std::filesystem::path archive, std::filesystem::path tempFolder, Prompter& prompter,
                         MemberLoader load, QWidget* parent)
    : QDialog(parent), archive_(std::move(archive)), temp_(std::move(tempFolder)), prompter_(prompter),
      load_(std::move(load)) {
  setObjectName("FormArchiv");
  setWindowTitle("Archiv einsehen (" + q(archive_.filename().string()) + ")");
  auto* layout = new QVBoxLayout(this);
  grid_ = new QTableWidget(0, 5, this);
  grid_->setHorizontalHeaderLabels({"Dateiname", "Compr. Size", "Uncompr. Size", "Ratio", "Datum/Zeit"});
  for (int c = 0; c < 5; ++c) grid_->setColumnWidth(c, kColumnWidths[c]);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->hide();
  grid_->setMouseTracking(true);
  layout->addWidget(grid_);
  auto* buttons = new QHBoxLayout;
  alle_ = new QPushButton("&Alle", this);
  laden_ = new QPushButton("&Laden", this);
  auto* ok = new QPushButton("&OK", this);
  buttons->addWidget(alle_);
  buttons->addStretch();
  buttons->addWidget(laden_);
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  resize(640, 400);
  connect(alle_, &QPushButton::clicked, this, &TFormArchiv::AlleClick);
  connect(laden_, &QPushButton::clicked, this, &TFormArchiv::LadenClick);
  connect(ok, &QPushButton::clicked, this, &QDialog::reject);
  // A double click goes through the same checks as the Laden button.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { LadenClick(); });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { SortBy(static_cast<ArchiveColumn>(c)); });
  connect(grid_, &QTableWidget::cellEntered, this, [this](int row, int) {
    const QTableWidgetItem* item = grid_->item(row, 0);
    // The hand cursor marks only rows whose name IsLoadableMember accepts. The empty placeholder
    // row has no item, so it shows the arrow.
    const bool loadable = item && IsLoadableMember(item->text().toStdString());
    grid_->viewport()->setCursor(loadable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  });

  listing_ = ReadArchiveListing(archive_);
  // An archive that cannot be read stays viewable as an empty grid; loading from it is over.
  if (!listing_.ok) loadEnabled_ = false;
  fill();
}

void TFormArchiv::fill() {
  shown_ = BuildArchiveGrid(listing_.members, all_);
  SortArchiveGrid(shown_, sortColumn_, ascending_);
  showGrid();
}

void TFormArchiv::showGrid() {
  // Dropping all rows first removes the items of the previous filling before the new ones are set.
  grid_->setRowCount(0);
  // The grid always has one data row, empty when nothing is listed.
  grid_->setRowCount(std::max<int>(1, static_cast<int>(shown_.rows.size())));
  for (int r = 0; r < static_cast<int>(shown_.rows.size()); ++r) {
    const ArchiveRow& row = shown_.rows[r];
    const std::string texts[] = {row.name, row.compressed, row.uncompressed, row.ratio, row.date};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(q(texts[c]));
      // Columns 1 to 3 (the two sizes and the ratio) are right-aligned; name and date stay
      // left-aligned.
      if (c > 0 && c < 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (row.totals) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        item->setForeground(Qt::gray);
      }
      grid_->setItem(r, c, item);
    }
  }
  grid_->horizontalHeader()->setSortIndicatorShown(true);
  grid_->horizontalHeader()->setSortIndicator(static_cast<int>(sortColumn_),
                                              ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
  // The first row is selected after every refill or sort, so the selection does not follow a
  // member across a sort.
  grid_->selectRow(0);
}

QString TFormArchiv::alleCaption() const { return alle_->text(); }

void TFormArchiv::AlleClick() {
  prompter_.sound(SoundEvent::Click);
  all_ = !all_;
  alle_->setText(all_ ? "&Datas" : "&Alle");
  fill();
}

void TFormArchiv::SortBy(ArchiveColumn column) {
  // Clicking the current sort column flips the direction, and any other column starts ascending.
  // Example: with Name ascending, clicking Name gives Name descending, and then clicking Ratio
  // gives Ratio ascending.
  ascending_ = column == sortColumn_ ? !ascending_ : true;
  sortColumn_ = column;
  SortArchiveGrid(shown_, sortColumn_, ascending_);
  showGrid();
}

std::string TFormArchiv::selectedMember() const {
  const int row = grid_->currentRow();
  // The placeholder row of an empty listing lies beyond shown_.rows, so it yields an empty name,
  // just as the totals row does.
  if (row < 0 || row >= static_cast<int>(shown_.rows.size()) || shown_.rows[row].totals) return {};
  return shown_.rows[row].name;
}

int TFormArchiv::rowOf(const std::string& name) const {
  for (int r = 0; r < static_cast<int>(shown_.rows.size()); ++r) {
    if (!shown_.rows[r].totals && shown_.rows[r].name == name) return r;
  }
  return -1;
}

void TFormArchiv::LadenClick() {
  const int row = grid_->currentRow();
  // Loading stops silently when the listing could not be read, when no real row is current, or
  // when the row is the totals row.
  if (!loadEnabled_ || row < 0 || row >= static_cast<int>(shown_.rows.size()) || shown_.rows[row].totals) return;
  const ArchiveRow& chosen = shown_.rows[row];
  if (!IsLoadableMember(chosen.name)) return;
  prompter_.setBusy(true);
  // Extraction uses the row's member entry, while the loadable check went by its display name.
  const ExtractResult r = ExtractMember(archive_, chosen.member, temp_);
  prompter_.setBusy(false);
  if (!r.ok) {
    prompter_.error(r.error);
    return;
  }
  // The dialog closes only when a loader is set and reports that it took the file. Otherwise it
  // stays open for another choice.
  if (load_ && load_(r.file)) accept();
}

}  // namespace alt
