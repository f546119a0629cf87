#pragma once
// The "Logview" grid as a table model over LogGrid: cells are decoded only when the view asks for
// them, and a click on a header reorders a permutation, so a grid of all databases opens at once.
#include <QAbstractTableModel>
#include <vector>

#include "diary/log_grid.h"

namespace alt {

class LogGridModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Replaces the rows and sorts them by `column`.
  void SetGrid(LogGrid grid, int column, bool descending);
  const LogGrid& Grid() const { return grid_; }
  // The grid row shown at a view row.
  int GridRow(int viewRow) const { return order_[static_cast<std::size_t>(viewRow)]; }
  const std::vector<int>& Order() const { return order_; }
  int SortColumn() const { return column_; }
  bool Descending() const { return descending_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

 private:
  LogGrid grid_;
  std::vector<int> order_;
  int column_ = kColNumber;
  bool descending_ = false;
};

}  // namespace alt
