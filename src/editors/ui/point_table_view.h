#pragma once
// The table view of the coordinate editor: Enter walks along the row as the editor wants it, and
// Tab on the very last cell asks for a new row, whether a cell editor is open or not.
#include <QTableView>
#include <functional>

class QKeyEvent;

namespace alt {

class PointTableView : public QTableView {
  Q_OBJECT
 public:
  explicit PointTableView(QWidget* parent = nullptr);
  // Enter (`tab` false) or Tab on the last cell (`tab` true) was pressed.
  std::function<void(bool tab)> advance;
  // Shift+Enter: take over and close.
  std::function<void()> shiftEnter;
  // Columns whose cells open their code list as a drop-down on any key but a digit, Tab or Enter.
  std::function<bool(int column)> dropDownColumn;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  bool focusNextPrevChild(bool next) override;

 private:
  bool onLastCell() const;
  bool opensDropDown(const QKeyEvent& event) const;
};

}  // namespace alt
