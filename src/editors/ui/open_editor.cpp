#include "editors/ui/open_editor.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMetaObject>

namespace alt {

void CommitOpenEditor(QAbstractItemView& view) {
  for (QLineEdit* editor : view.viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
    if (editor->isHidden()) continue;
    // Both are slots of the view: what the delegate calls when Enter ends an edit.
    QMetaObject::invokeMethod(&view, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(&view, "closeEditor", Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
  }
}

}  // namespace alt
