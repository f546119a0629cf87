#pragma once
// "Prozentwerte ändern": the percent markers of the current profile in an editable table. The
// table is checked whole before anything is written, and edits, shifts, deletions and
// write-backs can be undone (Ctrl+Z) and redone (Ctrl+Y) while the dialog is open.
#include <QDialog>
#include <QSpinBox>
#include <QUndoStack>
#include <functional>
#include <optional>
#include <string>

#include "editors/marker_table.h"

class QTableWidget;

namespace alt {

class Prompter;
struct Workspace;

struct PercentMarkerHooks {
  // The markers were written: rebuild the chart (the dialog plays the sound).
  std::function<void()> rebuild;
  // The marker count may have changed: renew the enabled state of the list commands.
  std::function<void()> markersChanged;
  // An input box; none when cancelled. The default asks through QInputDialog.
  std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)> ask;
  std::function<void(int topic)> help;
};

// Steps by 1, or by 10 while Shift is held.
class QuickShiftSpin : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;
  void stepBy(int steps) override;
};

class PercentMarkerDialog : public QDialog {
  Q_OBJECT
 public:
  PercentMarkerDialog(Workspace& workspace, Prompter& prompter, PercentMarkerHooks hooks, QWidget* parent = nullptr);
  ~PercentMarkerDialog() override;

  void OKClick();
  void AbbruchClick();
  void UebernehmenClick();
  void DeleteClick();
  // The button beside the spin field.
  void SchnelljustierungClick();
  // The context menu: shift from the current row.
  void UmplazierenClick();

  // A cell typed as a person would.
  void typeCell(int row, int column, const QString& text);
  void setCurrentRow(int row);

  const MarkerTable& table() const { return table_; }
  QTableWidget* grid() const { return grid_; }
  QSpinBox* spin() const { return spin_; }
  QUndoStack& undoStack() { return undo_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void fill();
  void record(const QString& name, const std::function<void()>& operation);
  bool writeBack();
  void showFault(const MarkerCellFault& fault);

  Workspace& ws_;
  Prompter& prompter_;
  PercentMarkerHooks hooks_;
  MarkerTable table_;
  QUndoStack undo_;
  QTableWidget* grid_ = nullptr;
  QSpinBox* spin_ = nullptr;
  bool filling_ = false;
};

}  // namespace alt
