/*
 * Gives the code columns a combo box as their cell editor, holding "-" at index 0 and then codes
 * 1..highest, each with an image when a picture function was given. setEditorData selects the item
 * whose text matches the cell and falls back to "-". setModelData writes the chosen item's text
 * back as the edit-role value, so the model receives "-" or a digit string.
 */
#include "editors/ui/code_delegate.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>

namespace alt {

CodeDelegate::CodeDelegate(int highestCode, Picture picture, QObject* parent)
    : QStyledItemDelegate(parent), highest_(highestCode), picture_(std::move(picture)) {}

QWidget* CodeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* box = new QComboBox(parent);
  // Opened as a drop-down by a key, a choice from the list goes into the cell at once.
  auto* self = const_cast<CodeDelegate*>(this);
  // A choice commits and closes the editor only when the box carries the kChoiceCommits property;
  // otherwise it waits for the view's usual commit. const_cast is needed because createEditor is
  // const but emitting the delegate's signals is not.
  connect(box, &QComboBox::activated, self, [self, box] {
    if (!box->property(kChoiceCommits).toBool()) return;
    emit self->commitData(box);
    emit self->closeEditor(box, QAbstractItemDelegate::SubmitModelCache);
  });
  box->addItem("-");
  for (int code = 1; code <= highest_; ++code) {
    // The picture function is asked only for codes 1..highest_, never for the "-" entry.
    if (picture_) box->addItem(QIcon(QPixmap::fromImage(picture_(code))), QString::number(code));
    else box->addItem(QString::number(code));
  }
  return box;
}

void CodeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* box = static_cast<QComboBox*>(editor);
  const int at = box->findText(index.data(Qt::EditRole).toString());
  // A cell text that is not in the list, such as "7" in a surface cell that offers codes up to 4,
  // selects "-".
  box->setCurrentIndex(at >= 0 ? at : 0);
}

void CodeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

}  // namespace alt
