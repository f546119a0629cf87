#pragma once
// What the two raw-data windows share: the tour list with its fixed row numbers, sorting by a
// clicked column, the buttons "&Laden", "&Sichern", "S&chließen", and rows dragged out of the list.
// The windows only show; the main window takes the tours and handles the buttons.
#include <QStandardItemModel>
#include <QTreeView>
#include <QWidget>
#include <vector>

#include "devices/raw_rows.h"

class QPushButton;
class QMenu;

namespace alt {

// The drag data of a row: its row number as text.
inline constexpr char kRawRowMimeType[] = "application/x-altimara-raw-row";

class RawDataWindow : public QWidget {
  Q_OBJECT
 public:
  // `withInterval`: the ZEL list's "Intervall" column.
  RawDataWindow(QWidget* parent, bool withInterval);

  // Replaces the rows (already numbered) and shows them in their order.
  void setRows(std::vector<RawRow> rows);
  const std::vector<RawRow>& rows() const { return rows_; }
  // The row shown at `index`, null outside the list.
  const RawRow* rowAt(int index) const;
  const RawRow* selectedRow() const;
  void selectRow(int index);
  QTreeView* list() const { return list_; }
  QStandardItemModel* model() const { return model_; }
  // A click on column `column`'s header.
  void sortByColumn(int column);
  int sortColumn() const { return sortColumn_; }
  int sortDirection() const { return sortDirection_; }
  // Whether "selektierte Tour anhängen" may be offered.
  void setAppendAllowed(bool allowed) { appendAllowed_ = allowed; }
  // "selektierte Tour anhängen" on the selected row.
  void appendSelected();
  QPushButton* loadButton() const { return load_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* closeButton() const { return close_; }

 signals:
  void tourChosen(int number);     // double-click or Enter on a row: its row number
  void appendChosen(int number);   // context menu "selektierte Tour anhängen"
  void loadClicked();
  void saveClicked();
  void closing();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Hook for the ZEL window: the panel over the list goes before each button.
  virtual void beforeButton() {}
  QWidget* buttonBar() const { return buttons_; }
  void placeButtons(int width, bool withInfos);

 private:
  void fill();
  void chooseCurrent();

  QTreeView* list_;
  QStandardItemModel* model_;
  QWidget* buttons_;
  QPushButton* load_;
  QPushButton* save_;
  QPushButton* close_;
  std::vector<RawRow> rows_;
  std::vector<QString> captions_;
  bool withInterval_;
  bool appendAllowed_ = false;
  int sortColumn_ = 1;
  int sortDirection_ = 1;
};

}  // namespace alt
