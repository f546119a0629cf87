#pragma once
// The drop-down of the "Bel" and "Img" cells: only codes the chart knows are offered, surfaces
// 1..4 and symbols 1..42, with "-" for none.
#include <QImage>
#include <QStyledItemDelegate>
#include <functional>

namespace alt {

// Set on an editor opened as a drop-down list: choosing from the list commits and moves on.
inline constexpr char kChoiceCommits[] = "choiceCommits";

class CodeDelegate : public QStyledItemDelegate {
 public:
  // `picture` draws code 1..highestCode in the list; none gives a list of plain numbers.
  using Picture = std::function<QImage(int code)>;
  CodeDelegate(int highestCode, Picture picture, QObject* parent = nullptr);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  int highest_;
  Picture picture_;
};

}  // namespace alt
