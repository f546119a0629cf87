/*
 * Shows LogGrid through a permutation order_: view row r displays grid row order_[r], and sorting
 * rebuilds only that permutation.
 */
#include "diary/ui/log_grid_model.h"

#include "diary/ui/qt_text.h"

namespace alt {

// A reset is required because both the rows and their order are replaced.
void LogGridModel::SetGrid(LogGrid grid, int column, bool descending) {
  beginResetModel();
  grid_ = std::move(grid);
  column_ = column;
  descending_ = descending;
  order_ = grid_.Sort(column_, descending_);
  endResetModel();
}

int LogGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int LogGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kLogColumns; }

QVariant LogGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  // The cell text is built only when the view asks for it, via the view-to-grid mapping.
  return FromUtf8(grid_.CellText(GridRow(index.row()), index.column()));
}

QVariant LogGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal && section >= 0 && section < kLogColumns) {
    return QString::fromUtf8(LogColumnTitles()[section]);
  }
  // The vertical header numbers rows by view position, starting at 1.
  return orientation == Qt::Vertical ? QVariant(section + 1) : QVariant();
}

// Only the order changes, so a layout change is signalled instead of a reset; a column out of
// range is ignored.
void LogGridModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= kLogColumns) return;
  layoutAboutToBeChanged();
  column_ = column;
  descending_ = order == Qt::DescendingOrder;
  order_ = grid_.Sort(column_, descending_);
  layoutChanged();
}

}  // namespace alt
