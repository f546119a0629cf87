#pragma once
// TFormBildviewer ("Kartenviewer"): a map picture at full size or zoomed, rotated by quarter
// turns and stamped with waypoint symbols dragged from the palette; saving hands the picture to
// the caller, which writes the map file.
#include <QDialog>
#include <functional>
#include <vector>

#include "archive/map_picture.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace alt {

class Prompter;

class TFormBildviewer : public QDialog {
  Q_OBJECT
 public:
  // Writes the saved picture; false when it could not be written (the changes then stay).
  using PictureSaver = std::function<bool(const QImage&)>;

  TFormBildviewer(const QImage& picture, std::vector<QImage> symbols, Prompter& prompter, PictureSaver save,
                  QWidget* parent = nullptr);

  void OriginalClick();  // key D
  void AnpassenClick();  // key S
  void ZoomIn();         // "+"
  void ZoomOut();        // "-"
  void RotateLeftClick();
  void RotateRightClick();
  void UndoClick();
  void SaveClick();
  // A symbol dropped at `point` of the scroll area's viewport; refused while zoomed.
  bool StampAt(int symbol, QPoint viewportPoint);
  // Escape, Enter and the close button: the save question when something changed.
  void reject() override;

  const QImage& picture() const { return edits_.picture(); }
  QSize boxSize() const { return box_; }
  bool fullSize() const;
  bool undoEnabled() const;
  bool saveEnabled() const;
  QScrollArea* scrollArea() const { return scroll_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setBox(QSize size);
  void showPicture();
  void updateButtons();
  bool save();

  MapEdits edits_;
  std::vector<QImage> symbols_;
  Prompter& prompter_;
  PictureSaver save_;
  QSize box_, unzoomed_;
  QScrollArea* scroll_ = nullptr;
  QLabel* view_ = nullptr;
  QWidget* palette_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPoint panFrom_;
};

}  // namespace alt
