#include "editors/ui/point_table_view.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace alt {

PointTableView::PointTableView(QWidget* parent) : QTableView(parent) {
  // Every row the same height: the view then never measures rows it does not show.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
}

bool PointTableView::onLastCell() const {
  const QModelIndex c = currentIndex();
  return model() && c.isValid() && c.row() == model()->rowCount() - 1 && c.column() == model()->columnCount() - 1;
}

void PointTableView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && state() != EditingState) {
    if (event->modifiers().testFlag(Qt::ShiftModifier)) {
      if (shiftEnter) shiftEnter();
    } else if (advance) {
      advance(false);
    }
    return;
  }
  if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier && onLastCell() && advance) {
    advance(true);
    return;
  }
  QTableView::keyPressEvent(event);
}

bool PointTableView::focusNextPrevChild(bool next) {
  if (next && onLastCell() && advance) {
    advance(true);
    return true;
  }
  return QTableView::focusNextPrevChild(next);
}

void PointTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (hint == QAbstractItemDelegate::SubmitModelCache) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)) {
      if (shiftEnter) shiftEnter();
    } else if (advance) {
      advance(false);
    }
    return;
  }
  if (hint == QAbstractItemDelegate::EditNextItem && onLastCell() && advance) {
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    advance(true);
    return;
  }
  QTableView::closeEditor(editor, hint);
}

}  // namespace alt
