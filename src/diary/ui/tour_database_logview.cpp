// TFormTourenDaten, page "Logview": the grid of records of one or all databases.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include "diary/ui/log_grid_model.h"
#include "diary/ui/qt_text.h"
#include "diary/ui/tour_database_controls.h"
#include "platform/atomic_file.h"
#include "platform/prompter.h"

namespace alt {
namespace {

constexpr char kDeleteQuestion[] = "\rSoll diese Tour wirklich gelöscht werden?";

}  // namespace

void TFormTourenDaten::buildLogviewPage() {
  auto* page = new QWidget(this);
  c_->grid = new QTableView(page);
  c_->grid->setObjectName("grid");
  // Sorting is on, so view rows differ from grid rows. Every handler below maps a view row through
  // GridRow.
  c_->grid->setModel(logModel_);
  c_->grid->setSortingEnabled(true);
  c_->grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  c_->grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // 64 pixels until readLayout applies the saved widths.
  c_->grid->horizontalHeader()->setDefaultSectionSize(64);
  c_->allDatabases = new QCheckBox("Alle Da&tensätze", page);
  c_->gridPosition = new QLabel(page);
  auto* load = new QPushButton("&Laden", page);
  auto* send = new QPushButton("&Senden", page);
  auto* remove = new QPushButton("Löschen", page);
  auto* save = new QPushButton("Liste Sichern", page);
  auto* report = new QPushButton("&Report", page);
  auto* buttons = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(c_->allDatabases), static_cast<QWidget*>(load),
                     static_cast<QWidget*>(send), static_cast<QWidget*>(remove), static_cast<QWidget*>(save), static_cast<QWidget*>(report),
                     static_cast<QWidget*>(c_->gridPosition)}) {
    buttons->addWidget(w);
  }
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(c_->grid, 1);
  layout->addLayout(buttons);
  c_->pages->addTab(page, "Logview");

  // Gives -1 when no cell is current; every row handler rejects negative rows.
  auto selected = [this] {
    const QModelIndex i = c_->grid->currentIndex();
    return i.isValid() ? i.row() : -1;
  };
  connect(c_->allDatabases, &QCheckBox::toggled, this, [this](bool all) { AllDatabasesToggled(all); });
  connect(load, &QPushButton::clicked, this, [this, selected] { LogviewLadenClick(selected()); });
  connect(send, &QPushButton::clicked, this, [this, selected] { LogviewSendenClick(selected()); });
  connect(remove, &QPushButton::clicked, this, [this, selected] { LogviewLoeschenClick(selected()); });
  connect(save, &QPushButton::clicked, this, [this] { ListeSichernClick(); });
  connect(report, &QPushButton::clicked, this, [this] { printWithDialog(false); });
  c_->grid->setContextMenuPolicy(Qt::CustomContextMenu);
  // A right-click selects the row under the cursor before the menu opens. On empty space the menu
  // gets -1.
  connect(c_->grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex i = c_->grid->indexAt(at);
    if (i.isValid()) c_->grid->selectRow(i.row());
    CreateLogviewMenu(i.isValid() ? i.row() : -1)->exec(c_->grid->viewport()->mapToGlobal(at));
  });
  connect(c_->grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { LogviewLadenClick(i.row()); });
  connect(c_->grid, &QTableView::clicked, this, [this](const QModelIndex& i) {
    // The position is shown one-based, e.g. "3/40" for the third of 40 rows.
    c_->gridPosition->setText(QString::number(i.row() + 1) + "/" + QString::number(logModel_->rowCount()));
  });
}

// Rebuilds the grid from disk each time. Empty names and unreadable databases are skipped.
void TFormTourenDaten::RefreshLogview() {
  LogGrid grid;
  const std::vector<std::string> dbs = allDatabases_ ? names_ : std::vector<std::string>{current_};
  for (const std::string& db : dbs) {
    TourDbFile file;
    if (!db.empty() && store().Read(db, file) == TourDbReadStatus::Ok) grid.AddDatabase(db, std::move(file));
  }
  // On the first fill (an empty model still sorted by number), the sort column comes from the
  // LView option. Later fills keep the column the person chose, and the direction is always kept.
  const bool first = logModel_->rowCount() == 0 && logModel_->SortColumn() == kColNumber;
  const int column = first ? InitialLogColumn(ws_.options.LView) : logModel_->SortColumn();
  // A reset model gives the header its default widths; the person's widths stay.
  QHeaderView* header = c_->grid->horizontalHeader();
  std::vector<int> widths;
  for (int i = 0; i < header->count(); ++i) widths.push_back(header->sectionSize(i));
  logModel_->SetGrid(std::move(grid), column, logModel_->Descending());
  for (int i = 0; i < header->count() && i < static_cast<int>(widths.size()); ++i) {
    header->resizeSection(i, widths[static_cast<std::size_t>(i)]);
  }
  // SetGrid resets the model, so no row is current and the count starts at 0.
  c_->gridPosition->setText("0/" + QString::number(logModel_->rowCount()));
}

void TFormTourenDaten::AllDatabasesToggled(bool all) {
  allDatabases_ = all;
  RefreshLogview();
}

// The totals are updated only for the current database; for any other database `scratch` takes the
// update and is discarded.
void TFormTourenDaten::LogviewLoeschenClick(int viewRow) {
  if (viewRow < 0 || viewRow >= logModel_->rowCount()) return;
  if (prompter_.confirm(kDeleteQuestion) != BtnYes) return;
  const LogGrid& grid = logModel_->Grid();
  const int row = logModel_->GridRow(viewRow);
  const TourRecord chosen = grid.Record(row);
  const std::string database = grid.Database(row);
  TTotType scratch;
  // The slot must still hold the tour the row shows; the grid is rebuilt after every delete.
  const DbResult r = store().Delete(database, grid.Slot(row), database == current_ ? totals_ : scratch, &chosen);
  if (!r.ok) prompter_.error(r.message);
  RefreshLogview();
  // The browser page is reset only when the deleted tour belonged to the current database.
  if (database == current_) {
    slot_ = kFirstTourSlot;
    showTotals();
    showRecord();
  }
}

// The profile file is looked up in the profile folder ignoring case. A missing file is reported by
// name and nothing is loaded.
void TFormTourenDaten::LogviewLadenClick(int viewRow) {
  if (viewRow < 0 || viewRow >= logModel_->rowCount()) return;
  const LogGrid& grid = logModel_->Grid();
  const int row = logModel_->GridRow(viewRow);
  const TourRecord r = grid.Record(row);
  const auto path = FindInFolderIgnoringCase(ws_.options.folders.profile, cp1252ToUtf8(r.ProfileFile));
  if (!path) {
    prompter_.error("\r" + cp1252ToUtf8(r.ProfileFile) + " nicht vorhanden!");
    return;
  }
  // The main window's record commands step on from a record of the current database only.
  if (grid.Database(row) == current_) handedSlot_ = grid.Slot(row);
  if (s_.loadProfile) s_.loadProfile(*path);
}

// A missing profile file or a missing send hook makes this do nothing, without a message.
void TFormTourenDaten::LogviewSendenClick(int viewRow) {
  if (viewRow < 0 || viewRow >= logModel_->rowCount()) return;
  const TourRecord r = logModel_->Grid().Record(logModel_->GridRow(viewRow));
  const auto path = FindInFolderIgnoringCase(ws_.options.folders.profile, cp1252ToUtf8(r.ProfileFile));
  if (path && s_.sendFile) s_.sendFile(*path);
}

// Writes the grid's rows in the current display order as CP1252 text to `<data>/<stem of
// current>.txt`. With all databases shown, that list still takes the current database's name.
// Nothing is written when no database is open, and a write failure shows its error text.
void TFormTourenDaten::ListeSichernClick() {
  if (current_.empty()) return;
  const std::filesystem::path file = ws_.options.folders.data / (stem(current_) + ".txt");
  std::string error;
  if (!writeFileAtomic(file, utf8ToCp1252(logModel_->Grid().ListText(logModel_->Order())), &error)) {
    prompter_.error(error);
  }
}

}  // namespace alt
