/*
 * A QTableView whose keys serve the coordinate editor. Enter, Shift+Enter, and Tab on the last
 * cell go to the advance and shiftEnter hooks instead of Qt's own moves. Typing a non-digit in a
 * drop-down column opens that cell's combo box at once. The same hand-off happens when no editor
 * is open (keyPressEvent, focusNextPrevChild) and when an open editor commits (closeEditor), so a
 * cell acts alike either way. Without advance, Enter does nothing and Tab falls back to Qt.
 */
#include "editors/ui/point_table_view.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include "editors/ui/code_delegate.h"

namespace alt {

PointTableView::PointTableView(QWidget* parent) : QTableView(parent) {
  // Every row the same height: the view then never measures rows it does not show.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // A fixed height of the font's height plus 4 pixels.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
}

// True only on the bottom row's rightmost column; false with no model or no current cell.
bool PointTableView::onLastCell() const {
  const QModelIndex c = currentIndex();
  return model() && c.isValid() && c.row() == model()->rowCount() - 1 && c.column() == model()->columnCount() - 1;
}

bool PointTableView::opensDropDown(const QKeyEvent& event) const {
  // Only when no editor is open and the hook accepts the current column.
  if (state() == EditingState || !dropDownColumn || !currentIndex().isValid() ||
      !dropDownColumn(currentIndex().column()))
    return false;
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;  // shortcuts
  const int k = event.key();
  // Digits are typed into the cell rather than opening the list.
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return false;
  // Moving through the table and leaving it stay what they are.
  switch (k) {
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp:
    case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Shift: case Qt::Key_Control:
    case Qt::Key_Alt: case Qt::Key_Meta: case Qt::Key_AltGr: case Qt::Key_CapsLock:
      return false;
    default:
      // F1 to F35 are excluded; any other key, a letter for instance, opens the list.
      return k < Qt::Key_F1 || k > Qt::Key_F35;  // the function keys are the editor's commands
  }
}

void PointTableView::keyPressEvent(QKeyEvent* event) {
  if (opensDropDown(*event)) {
    const QModelIndex at = currentIndex();
    edit(at);
    // The combo box is either the index widget or, for a delegate's editor, a child of the
    // viewport; findChild takes the first one it finds.
    if (auto* box = qobject_cast<QComboBox*>(indexWidget(at) ? indexWidget(at) : viewport()->findChild<QComboBox*>())) {
      box->setProperty(kChoiceCommits, true);
      box->showPopup();
    }
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter inside an open editor is left to the editor, whose commit reaches closeEditor, which
  // then advances.
  if (enter && state() != EditingState) {
    if (event->modifiers().testFlag(Qt::ShiftModifier)) {
      if (shiftEnter) shiftEnter();
    } else if (advance) {
      advance(false);
    }
    return;
  }
  // Only a plain Tab; Shift+Tab and other combinations move as Qt does.
  if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier && onLastCell() && advance) {
    advance(true);
    return;
  }
  QTableView::keyPressEvent(event);
}

bool PointTableView::focusNextPrevChild(bool next) {
  // Tab passing focus on from the last cell asks for a new row; returning true keeps the focus in
  // the view.
  if (next && onLastCell() && advance) {
    advance(true);
    return true;
  }
  return QTableView::focusNextPrevChild(next);
}

void PointTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The commit hint that Enter produces. The editor is closed with NoHint so that Qt does not move
  // the current cell itself, and the Shift state is read from the application because no key event
  // is at hand.
  if (hint == QAbstractItemDelegate::SubmitModelCache) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)) {
      if (shiftEnter) shiftEnter();
    } else if (advance) {
      advance(false);
    }
    return;
  }
  // Tab from an open editor on the last cell.
  if (hint == QAbstractItemDelegate::EditNextItem && onLastCell() && advance) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    advance(true);
    return;
  }
  QTableView::closeEditor(editor, hint);
}

}  // namespace alt
