#pragma once
// The drop-down of the "Bel" and "Img" cells: only codes the chart knows are offered, surfaces
// 1..4 and symbols 1..42, with "-" for none.
#include <QStyledItemDelegate>

namespace alt {

class CodeDelegate : public QStyledItemDelegate {
 public:
  CodeDelegate(int highestCode, QObject* parent = nullptr);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  int highest_;
};

}  // namespace alt
