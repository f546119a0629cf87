#pragma once
// TFormDatenEingabe, the "Koordinateneditor": the points of the current profile as a table.
// Edits stay in the table until "&Übernehmen" or "&OK" writes them back; every edit, take-over
// and restore can be undone (Ctrl+Z) and redone (Ctrl+Y) while the editor is open.
#include <QDialog>
#include <QMargins>
#include <QPoint>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editors/point_table.h"

class QCheckBox;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;

namespace alt {

class PointTableModel;
class PointTableView;
class Prompter;
struct Workspace;

struct CoordinateEditorHooks {
  // The profile was written (take-over, restore, or the undo of one): redraw the chart.
  std::function<void()> profileChanged;
  // The altitude-jump threshold `AltT`, read each time it is needed.
  std::function<int()> altitudeJump;
  // An input box: title, prompt and prefilled text; none when cancelled. The default asks
  // through QInputDialog.
  std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)> ask;
  // The chart's section mode is on: distances cannot be calibrated.
  std::function<bool()> sectionMode;
  // "Track-Marker": the chart cursor to a point.
  std::function<void(int point)> track;
  // Ctrl+U: the main window switches between time and distance axis.
  std::function<void()> toggleAxis;
  // Where the editor goes: the main window's top left (false) or just below its tool bar (true),
  // in global coordinates. Without it the editor stays where it is.
  std::function<QPoint(bool belowToolBar)> anchor;
  // The printer for the list, chosen by the person; none when cancelled. The default asks
  // through the system's printer dialog.
  std::function<QPrinter*()> printer;
};

class TFormDatenEingabe : public QDialog {
  Q_OBJECT
 public:
  // Opens on the current profile with the row of `startPoint` selected (−1: none).
  TFormDatenEingabe(Workspace& workspace, Prompter& prompter, CoordinateEditorHooks hooks, int startPoint = -1,
                    QWidget* parent = nullptr);
  ~TFormDatenEingabe() override;

  // The commands, as the buttons and keys call them.
  void OKClick();
  void AbbruchClick();
  void UebernehmenClick();
  void UrzustandClick();
  void ZeileEinfuegenClick();
  void ZeileLoeschenClick();
  void HoehenKalibrierenClick();
  void NullhoehenFilternClick();
  void EndhoehenAnpassungClick();
  void KilometerKalibrierenClick();
  void TempoFilternClick();
  void KommentarClick(CommentFunction function);
  void AlleKommentareClick();
  void SpringeMaxHoehe();
  void SpringeMaxPuls();
  void SpringeMaxTempo();
  void SpringeHoehensprung();
  void NaechsterKommentar(int step, bool hiddenOnly);
  // The next (+1) or previous (−1) row with a surface 1..4, or with a symbol.
  void NaechsterBelag(int step);
  void NaechstesSymbol(int step);
  // "Liste sichern": the table as a text file in "Exporte" of the personal folder.
  void ListeSichernClick();
  // "Gesamte Liste drucken" (false) and "Nur kommentierte Punkte drucken" (true).
  void ListeDruckenClick(bool commentedOnly);
  // "&Jump": the compact editor and back.
  void JumpClick();
  bool jumpMode() const { return jumpMode_; }
  // Ctrl+P: below the main window's tool bar and at its top left, in turn.
  void FensterAusrichten();
  // F4: the functions of the current column as a menu, or the message that it has none.
  void SpezialfunktionenClick();
  // The menu F4 shows for `column`; none for a column without functions. The caller owns it.
  QMenu* columnMenu(int column);

  // A cell typed as a person would: the text, then Enter.
  bool typeCell(int row, int column, const QString& text);
  void setCurrent(int row, int column);
  int currentRow() const;
  int currentColumn() const;
  // Enter (false) or Tab on the last cell (true).
  void advance(bool tab);

  const PointTable& table() const { return table_; }
  PointTableView* view() const { return view_; }
  QUndoStack& undoStack() { return undo_; }
  QString statusText() const;

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWidgets();
  void buildShortcuts();
  bool editCell(int row, int column, const QString& text);
  // Runs an operation on the table and records what it changed as one undo step.
  void record(const QString& name, const std::function<void()>& operation);
  void takeOver();
  void profileShown();
  void tableShown(int first, int last, bool rowsChanged);
  void currentMoved();
  void storeSwitches();
  std::optional<std::string> ask(const std::string& title, const std::string& prompt, const std::string& initial);
  void jumpTo(std::optional<int> row);
  void refuseFull();
  void placeAt(bool belowToolBar);
  void enableColumnButtons();

  Workspace& ws_;
  Prompter& prompter_;
  CoordinateEditorHooks hooks_;
  PointTable table_;
  std::unique_ptr<TProfile> snapshot_;  // TCI: the profile as it was when the editor opened
  bool snapshotChanged_ = false;
  bool snapshotLoaded_ = false;
  QUndoStack undo_;
  PointTableModel* model_ = nullptr;
  PointTableView* view_ = nullptr;
  QLabel* status_ = nullptr;
  QCheckBox* percentMarker_ = nullptr;
  QCheckBox* trackMarker_ = nullptr;
  QWidget* extras_ = nullptr;  // everything the jump mode hides
  std::unique_ptr<QPrinter> ownPrinter_;
  bool jumpMode_ = false;
  QMargins normalMargins_;  // the layout's before the jump mode made it tight
  int normalSpacing_ = 0;
  bool belowToolBar_ = false;  // where Ctrl+P put the editor last
  bool takenOver_ = false;
  bool closing_ = false;
};

}  // namespace alt
