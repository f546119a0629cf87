/*
 * Base of both raw-data windows. rows_ holds the RawRows in their shown order, and fill rebuilds
 * the whole model from it, so model row i is always rows_[i]; rowAt and selectedRow rely on this.
 * A header click reorders rows_ through SortRows and refills. Enter or a double-click emits
 * tourChosen, the context menu emits appendChosen, and a drag carries the row number, always the
 * row's own `number` and never its position. Every button and Escape run the beforeButton hook
 * first.
 */
#include "devices/ui/raw_data_window.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace alt {
namespace {

// Background for every second row (indexes 1, 3, ...).
const QColor kOddRow(246, 247, 197);
// The row number lives on the first column's item under this role; Qt::UserRole there holds the
// row's picture.
constexpr int kNumberRole = Qt::UserRole + 1;

// Rows leave the list as their row number, which the main window's chart takes on a drop.
class RawRowModel : public QStandardItemModel {
 public:
  using QStandardItemModel::QStandardItemModel;
  QStringList mimeTypes() const override { return {kRawRowMimeType}; }
  // With single selection only the first index matters. Its row's column-0 number becomes the
  // payload, so row number 7 travels as "7".
  QMimeData* mimeData(const QModelIndexList& indexes) const override {
    if (indexes.isEmpty()) return nullptr;
    const QModelIndex first = index(indexes.front().row(), 0);
    auto* data = new QMimeData;
    data->setData(kRawRowMimeType, QByteArray::number(first.data(kNumberRole).toInt()));
    return data;
  }
};

// Header index and RawColumn value coincide because the captions follow the enum's order.
RawColumn columnOf(int column) { return static_cast<RawColumn>(column); }

}  // namespace

RawDataWindow::RawDataWindow(QWidget* parent, bool withInterval)
    : QWidget(parent), list_(new QTreeView(this)), model_(new RawRowModel(this)),
      buttons_(new QWidget(this)), withInterval_(withInterval) {
  // The window deletes itself when closed, after closeEvent has emitted `closing`.
  setAttribute(Qt::WA_DeleteOnClose);
  captions_ = {"Mode", "Datum", "Uhrzeit", "Rec-Zeit", "Strecke", "Starthöhe"};
  if (withInterval_) captions_.push_back("Intervall");
  list_->setModel(model_);
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setDragEnabled(true);
  list_->setDragDropMode(QAbstractItemView::DragOnly);
  list_->header()->setSectionsClickable(true);
  list_->header()->setSortIndicatorShown(false);
  // Two filters: the list itself for Enter, and its viewport, which receives the context-menu
  // events.
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
  connect(list_->header(), &QHeaderView::sectionClicked, this, &RawDataWindow::sortByColumn);
  connect(list_, &QTreeView::doubleClicked, this, [this] { chooseCurrent(); });

  load_ = new QPushButton("&Laden", buttons_);
  load_->setToolTip("Rohdaten Laden");
  save_ = new QPushButton("&Sichern", buttons_);
  save_->setToolTip("aktuelle Rohdaten sichern");
  close_ = new QPushButton("S&chließen", buttons_);
  connect(load_, &QPushButton::clicked, this, [this] {
    beforeButton();
    emit loadClicked();
  });
  connect(save_, &QPushButton::clicked, this, [this] {
    beforeButton();
    emit saveClicked();
  });
  connect(close_, &QPushButton::clicked, this, [this] {
    beforeButton();
    close();
  });
  buttons_->setFixedHeight(36);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_, 1);
  layout->addWidget(buttons_);
  fill();
}

void RawDataWindow::setRows(std::vector<RawRow> rows) {
  rows_ = std::move(rows);
  // The marker goes back to "Datum" ascending, but the new rows keep the order they came in.
  sortColumn_ = 1;
  sortDirection_ = 1;
  fill();
}

const RawRow* RawDataWindow::rowAt(int index) const {
  // Negative or too-large indexes give null instead of reading past rows_.
  return index >= 0 && index < static_cast<int>(rows_.size()) ? &rows_[static_cast<std::size_t>(index)] : nullptr;
}

const RawRow* RawDataWindow::selectedRow() const {
  const QModelIndex current = list_->currentIndex();
  return current.isValid() ? rowAt(current.row()) : nullptr;
}

void RawDataWindow::selectRow(int index) {
  list_->setCurrentIndex(model_->index(index, 0));
}

void RawDataWindow::sortByColumn(int column) {
  // Clicks beyond the captions are ignored, so column 6 sorts only in a window with "Intervall".
  if (column < 0 || column >= static_cast<int>(captions_.size())) return;
  // A repeated click flips the direction, and a new column starts ascending: column 2 ascending,
  // clicked again, becomes -1; then column 3 becomes 1.
  sortDirection_ = column == sortColumn_ ? -sortDirection_ : 1;
  sortColumn_ = column;
  SortRows(rows_, columnOf(column), sortDirection_);
  fill();
}

void RawDataWindow::fill() {
  // clear() also drops the header labels, which is why they are set again on every fill.
  model_->clear();
  QStringList headers;
  for (std::size_t c = 0; c < captions_.size(); ++c) {
    const bool sorted = static_cast<int>(c) == sortColumn_;
    headers << (sorted ? (sortDirection_ > 0 ? "▲ " : "▼ ") : "") + captions_[c];
  }
  model_->setHorizontalHeaderLabels(headers);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const RawRow& r = rows_[i];
    QList<QStandardItem*> items;
    // The number column carries the picture under Qt::UserRole and the number for drags under
    // kNumberRole.
    items << new QStandardItem("  " + QString::number(r.number));
    items.front()->setData(r.picture, Qt::UserRole);
    items.front()->setData(r.number, kNumberRole);
    for (const std::string* text : {&r.date, &r.time, &r.duration, &r.distance, &r.altitude})
      items << new QStandardItem(QString::fromStdString(*text));
    if (withInterval_) items << new QStandardItem(QString::fromStdString(r.interval));
    if (i % 2 == 1)
      for (QStandardItem* item : items) item->setBackground(kOddRow);
    model_->appendRow(items);
  }
  // Seven widths cover the widest caption list; without "Intervall" the last one goes unused.
  const int widths[] = {49, 80, 70, 70, 70, 70, 60};
  for (std::size_t c = 0; c < captions_.size(); ++c) list_->setColumnWidth(static_cast<int>(c), widths[c]);
}

void RawDataWindow::appendSelected() {
  const RawRow* row = selectedRow();
  // Nothing is emitted unless appending is allowed and a row is selected.
  if (appendAllowed_ && row) emit appendChosen(row->number);
}

void RawDataWindow::chooseCurrent() {
  if (const RawRow* row = selectedRow()) emit tourChosen(row->number);
}

void RawDataWindow::keyPressEvent(QKeyEvent* event) {
  // Escape acts like "S&chließen": the hook first, then close.
  if (event->key() == Qt::Key_Escape) {
    beforeButton();
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool RawDataWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      chooseCurrent();
      // Consuming Enter keeps the view from handling it as well.
      return true;
    }
  }
  if (watched == list_->viewport() && event->type() == QEvent::ContextMenu) {
    const RawRow* row = selectedRow();
    QMenu menu;
    QAction* append = menu.addAction("selektierte Tour anhängen");
    // The menu always opens; the entry is only disabled when appending is not possible.
    append->setEnabled(appendAllowed_ && row);
    if (menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos()) == append) appendSelected();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void RawDataWindow::closeEvent(QCloseEvent* event) {
  emit closing();
  QWidget::closeEvent(event);
}

void RawDataWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeButtons(width(), false);
}

// Buttons are placed right-aligned at fixed offsets from the width, 90 wide: at 800 pixels
// "&Sichern" sits at 500, "&Laden" at 590 and "S&chließen" at 690.
void RawDataWindow::placeButtons(int w, bool withInfos) {
  const int bw = 90, y = 6;
  close_->setGeometry(w - 110, y, bw, 24);
  save_->setGeometry(w - 300, y, bw, 24);
  load_->setGeometry(w - 210, y, bw, 24);  // 100 pixels left of "S&chließen"
  (void)withInfos;
}

}  // namespace alt
