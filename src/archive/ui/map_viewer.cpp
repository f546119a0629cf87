/*
 * Shows a map picture in a scroll area, zoomed or at full size, and lets the user rotate it, stamp
 * symbols on it, undo and save. MapEdits holds the picture and decides whether undo and save are
 * possible. box_ is the size the picture is drawn at, unzoomed_ is the picture's own size, and
 * every zoom goes through setBox. Symbols are stamped by dragging a palette button onto the label,
 * which works only at full size because drop positions are taken as picture pixels. Closing runs
 * through reject and its save question.
 */
#include "archive/ui/map_viewer.h"

#include <QDrag>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/prompter.h"

namespace alt {
namespace {

// The drag's MIME type. Its data is the symbol's index as decimal text, read back with toInt on
// drop.
constexpr char kSymbolMime[] = "application/x-altimara-symbol";

}  // namespace

TFormBildviewer::TFormBildviewer(const QImage& picture, std::vector<QImage> symbols, Prompter& prompter,
                                 PictureSaver save, QWidget* parent)
    : QDialog(parent), edits_(picture), symbols_(std::move(symbols)), prompter_(prompter), save_(std::move(save)) {
  setObjectName("FormBildviewer");
  setWindowTitle("Kartenviewer");
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  // Each toolbar button has autoDefault turned off, so a focused button does not become the
  // dialog's default.
  auto addButton = [&](const char* text, void (TFormBildviewer::*slot)()) {
    auto* b = new QPushButton(text, this);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    bar->addWidget(b);
    return b;
  };
  addButton("Originalgröße (Taste D)", &TFormBildviewer::OriginalClick);
  addButton("Bildgröße anpassen (Taste S)", &TFormBildviewer::AnpassenClick);
  addButton("Bild um 90° drehen (links)", &TFormBildviewer::RotateLeftClick);
  addButton("Bild um 90° drehen (rechts)", &TFormBildviewer::RotateRightClick);
  undo_ = addButton("Letzte Änderung widerrufen", &TFormBildviewer::UndoClick);
  saveButton_ = addButton("Änderungen speichern", &TFormBildviewer::SaveClick);
  bar->addStretch();
  layout->addLayout(bar);

  palette_ = new QWidget(this);
  auto* grid = new QGridLayout(palette_);
  for (int i = 0; i < static_cast<int>(symbols_.size()); ++i) {
    auto* b = new QToolButton(palette_);
    b->setIcon(QPixmap::fromImage(symbols_[i]));
    b->setProperty("symbol", i);
    // The filter turns a press on a palette button into a drag instead of a click.
    b->installEventFilter(this);
    // The palette holds 21 symbols per row, so symbol 23 sits in row 1, column 2.
    grid->addWidget(b, i / 21, i % 21);
  }
  layout->addWidget(palette_);

  scroll_ = new QScrollArea(this);
  view_ = new QLabel;
  view_->setAcceptDrops(true);
  // The label receives drops and mouse events through eventFilter.
  view_->installEventFilter(this);
  scroll_->setWidget(view_);
  layout->addWidget(scroll_, 1);

  unzoomed_ = edits_.picture().size();
  // This first setBox also plays the click sound, as every setBox call does.
  setBox(unzoomed_);
  updateButtons();
}

// True when either dimension of box_ equals the picture's own. Stamping and the palette's
// visibility depend on it.
bool TFormBildviewer::fullSize() const { return box_.width() == unzoomed_.width() || box_.height() == unzoomed_.height(); }
bool TFormBildviewer::undoEnabled() const { return undo_->isEnabled(); }
bool TFormBildviewer::saveEnabled() const { return saveButton_->isEnabled(); }

void TFormBildviewer::setBox(QSize size) {
  box_ = size;
  prompter_.sound(SoundEvent::Click);
  // The palette is hidden whenever the picture is zoomed, since stamps need unscaled coordinates.
  palette_->setVisible(fullSize());
  showPicture();
}

void TFormBildviewer::showPicture() {
  const QImage& p = edits_.picture();
  // At full size the picture is drawn unscaled. Any other box is filled exactly, ignoring the
  // aspect ratio, so AnpassenClick stretches the picture to the viewport.
  view_->setPixmap(QPixmap::fromImage(box_ == p.size() ? p : p.scaled(box_, Qt::IgnoreAspectRatio,
                                                                       Qt::SmoothTransformation)));
  view_->resize(box_);
}

void TFormBildviewer::updateButtons() {
  undo_->setEnabled(edits_.canUndo());
  saveButton_->setEnabled(edits_.canSave());
}

void TFormBildviewer::OriginalClick() { setBox(unzoomed_); }

void TFormBildviewer::AnpassenClick() {
  const QSize area = scroll_->viewport()->size();
  // Each side is at least 1 pixel, which covers a viewport that has not been laid out yet.
  setBox(QSize(std::max(1, area.width()), std::max(1, area.height())));
}

void TFormBildviewer::ZoomIn() { setBox(QSize(ZoomStep(box_.width(), true), ZoomStep(box_.height(), true))); }
void TFormBildviewer::ZoomOut() { setBox(QSize(ZoomStep(box_.width(), false), ZoomStep(box_.height(), false))); }

void TFormBildviewer::RotateLeftClick() {
  edits_.rotate(false);
  // A quarter turn swaps width and height of both the full size and the current zoom box. Example:
  // an 800x600 map zoomed to 400x300 becomes 600x800, shown at 300x400.
  unzoomed_.transpose();
  setBox(box_.transposed());
  updateButtons();
}

void TFormBildviewer::RotateRightClick() {
  edits_.rotate(true);
  unzoomed_.transpose();
  setBox(box_.transposed());
  updateButtons();
}

void TFormBildviewer::UndoClick() {
  prompter_.sound(SoundEvent::Click);
  edits_.undo();
  // The undo copy may be of the other orientation.
  if (edits_.picture().size() != unzoomed_) {
    unzoomed_ = edits_.picture().size();
    // box_ is set directly instead of through setBox. The view returns to full size without a
    // second click sound, since the sound was already played above.
    box_ = unzoomed_;
  }
  showPicture();
  updateButtons();
}

bool TFormBildviewer::save() {
  // Saving first returns to full size, so the view shows the picture that is being written.
  setBox(unzoomed_);
  if (save_ && !save_(edits_.picture())) return false;  // the caller said why; the changes stay
  // With no saver set, the edits count as saved as well.
  edits_.saved();
  updateButtons();
  prompter_.sound(SoundEvent::Save);
  return true;
}

void TFormBildviewer::SaveClick() { save(); }

bool TFormBildviewer::StampAt(int symbol, QPoint viewportPoint) {
  if (symbol < 0 || symbol >= static_cast<int>(symbols_.size())) return false;
  if (!fullSize()) {
    prompter_.message(MsgKind::Information, kStampWhileZoomedText, BtnOk);
    return false;
  }
  // At full size a label pixel is a picture pixel, so adding the scroll offsets turns the viewport
  // point into picture coordinates.
  const QPoint at = viewportPoint + QPoint(scroll_->horizontalScrollBar()->value(), scroll_->verticalScrollBar()->value());
  edits_.stamp(symbols_[symbol], at.x(), at.y());
  prompter_.sound(SoundEvent::Click);
  showPicture();
  updateButtons();
  return true;
}

void TFormBildviewer::reject() {
  if (edits_.canSave()) {
    // Cancel keeps the dialog open, Yes closes only after a successful save, and No closes and
    // drops the changes.
    const MsgButton answer = prompter_.confirm(kSaveChangesQuestion, BtnYes | BtnNo | BtnCancel);
    if (answer == BtnCancel) return;
    if (answer == BtnYes && !save()) return;
  }
  QDialog::reject();
}

void TFormBildviewer::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_D: OriginalClick(); return;
    case Qt::Key_S: AnpassenClick(); return;
    case Qt::Key_Plus: ZoomIn(); return;
    case Qt::Key_Minus: ZoomOut(); return;
    // Enter and Return close through reject instead of QDialog's default handling, so the save
    // question still comes.
    case Qt::Key_Return:
    case Qt::Key_Enter: reject(); return;
    default: QDialog::keyPressEvent(event);
  }
}

bool TFormBildviewer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view_) {
    // A palette symbol: pressing starts the drag, held at the symbol's centre.
    if (event->type() == QEvent::MouseButtonPress) {
      // Returning true here also keeps the button from seeing the press.
      if (!fullSize()) {
        prompter_.message(MsgKind::Information, kStampWhileZoomedText, BtnOk);
        return true;
      }
      const int index = watched->property("symbol").toInt();
      auto* drag = new QDrag(this);
      auto* mime = new QMimeData;
      mime->setData(kSymbolMime, QByteArray::number(index));
      drag->setMimeData(mime);
      drag->setPixmap(QPixmap::fromImage(symbols_[index]));
      drag->setHotSpot(QPoint(symbols_[index].width() / 2, symbols_[index].height() / 2));
      // exec runs the drag to its end before the filter returns; the drop arrives on the label as
      // a Drop event.
      drag->exec(Qt::CopyAction);
      return true;
    }
    return false;
  }
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDropEvent*>(event);
      // Only drags of this dialog's symbol type are accepted, but other drags are still consumed.
      if (e->mimeData()->hasFormat(kSymbolMime)) e->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      // view_->pos() is negative when the view is scrolled. StampAt adds the scroll offsets back,
      // so the result is the drop's position within the picture.
      const int index = e->mimeData()->data(kSymbolMime).toInt();
      // The label is the whole picture, moved inside the viewport by the scroll position.
      StampAt(index, e->position().toPoint() + view_->pos());
      e->acceptProposedAction();
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->modifiers() & Qt::ControlModifier) {
        // With Ctrl held, a left click zooms in and a right click zooms out.
        if (e->button() == Qt::LeftButton) ZoomIn();
        else if (e->button() == Qt::RightButton) ZoomOut();
        return true;
      }
      // A plain press remembers where panning starts and lets the label handle the press as well.
      panFrom_ = e->globalPosition().toPoint();
      return false;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (!(e->buttons() & Qt::LeftButton)) return false;
      const QPoint now = e->globalPosition().toPoint();
      // The scrollbars move against the mouse, so the picture follows the pointer. Example:
      // dragging 10 pixels right lowers the horizontal value by 10.
      const QPoint d = now - panFrom_;
      panFrom_ = now;
      scroll_->horizontalScrollBar()->setValue(scroll_->horizontalScrollBar()->value() - d.x());
      scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->value() - d.y());
      return true;
    }
    default: return false;
  }
}

}  // namespace alt
