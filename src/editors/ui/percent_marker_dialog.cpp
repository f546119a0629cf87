/*
 * A dialog that edits the profile's percent markers through a MarkerTable copy shown in a
 * QTableWidget. Every change goes through record(), which refills the grid from the table and
 * pushes a MarkerRowsCommand if the rows differ. writeBack() validates the table and writes it
 * into the profile as a MarkerSlotsCommand. Both kinds of step share one undo stack, driven by
 * Ctrl+Z and Ctrl+Y. The spin box holds an offset for shifting all rows and is reset to the first
 * row's height after most edits. Shift+Enter means OK.
 */
#include "editors/ui/percent_marker_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editors/ui/editor_undo.h"
#include "editors/ui/open_editor.h"
#include "model/workspace.h"
#include "platform/prompter.h"

namespace alt {

void QuickShiftSpin::stepBy(int steps) {
  // While Shift is held, the step is multiplied by ten: one arrow press then moves the value by 10
  // instead of 1.
  QSpinBox::stepBy(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier) ? steps * 10 : steps);
}

PercentMarkerDialog::PercentMarkerDialog(Workspace& ws, Prompter& prompter, PercentMarkerHooks hooks, QWidget* parent)
    : QDialog(parent), ws_(ws), prompter_(prompter), hooks_(std::move(hooks)), table_(MarkerTable::FromProfile(ws.profile)) {
  setWindowTitle("Prozentwerte ändern");
  setObjectName("ProzentwerteDialog");
  grid_ = new QTableWidget(0, kMarkerColumns, this);
  grid_->setObjectName("ProzentwerteTabelle");
  grid_->setHorizontalHeaderLabels({"Punkt", "X-Position", "Y-Position", "%-Wert"});
  grid_->verticalHeader()->hide();
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  // fill() sets items, which emits itemChanged. The `filling_` guard keeps a refill from being
  // recorded as typing.
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!filling_) typeCell(item->row(), item->column(), item->text());
  });
  connect(grid_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction("Prozentwerte umplazieren...", this, [this] { UmplazierenClick(); });
    menu.exec(grid_->viewport()->mapToGlobal(at));
  });

  spin_ = new QuickShiftSpin(this);
  spin_->setObjectName("Schnelljustierung");
  spin_->setRange(-1000000, 1000000);
  auto* spinLabel = new QLabel("&Schnelljustierung", this);
  spinLabel->setBuddy(spin_);
  auto button = [this](const QString& caption, const char* name, auto handler) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };
  QPushButton* shift = button("⇅", "SchnelljustierungButton", [this] { SchnelljustierungClick(); });
  shift->setToolTip("Geänderte Werte in Tabelle übernehmen");
  QPushButton* apply = button("&Übernehmen", "UebernehmenButton", [this] { UebernehmenClick(); });
  apply->setToolTip("Profilgrafik zwecks Kontrolle der Änderungen neu aufbauen");

  auto* spinRow = new QHBoxLayout;
  spinRow->addWidget(spinLabel);
  spinRow->addWidget(spin_);
  spinRow->addWidget(shift);
  spinRow->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(button("&OK", "OKButton", [this] { OKClick(); }));
  buttons->addWidget(button("&Abbruch", "AbbruchButton", [this] { AbbruchClick(); }));
  buttons->addWidget(apply);
  buttons->addWidget(button("&Delete", "DeleteButton", [this] { DeleteClick(); }));
  buttons->addWidget(button("&Hilfe", "HilfeButton", [this] {
    if (hooks_.help) hooks_.help(404);
  }));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addWidget(new QLabel("Koordinatenübernahme mit Shift-Enter", this));
  layout->addWidget(new QLabel("Navigieren mit TAB-Taste", this));
  layout->addLayout(spinRow);
  layout->addLayout(buttons);

  // Both Return and the keypad's Enter key count as OK.
  for (QKeySequence keys : {QKeySequence(Qt::SHIFT | Qt::Key_Return), QKeySequence(Qt::SHIFT | Qt::Key_Enter)}) {
    auto* ok = new QShortcut(keys, this);
    connect(ok, &QShortcut::activated, this, [this] { OKClick(); });
  }
  auto* undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
  connect(undoKey, &QShortcut::activated, this, [this] { undo_.undo(); });
  auto* redoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this);
  connect(redoKey, &QShortcut::activated, this, [this] { undo_.redo(); });
  // At most 100 steps are kept; past that the oldest is dropped.
  undo_.setUndoLimit(100);
  fill();
  spin_->setValue(table_.firstHeight());
  resize(460, 360);
}

// The recorded commands, which refer to `table_` and capture `this`, are deleted here at the start
// of destruction.
PercentMarkerDialog::~PercentMarkerDialog() { undo_.clear(); }

void PercentMarkerDialog::fill() {
  filling_ = true;
  // The current cell is remembered and restored after the rebuild. After the table shrinks to 5
  // rows, a current row of 7 becomes 4. A column of −1 or 0 becomes 1, which keeps the cursor off
  // the read-only number column.
  const int row = grid_->currentRow(), column = grid_->currentColumn();
  grid_->setRowCount(table_.rowCount());
  for (int r = 0; r < table_.rowCount(); ++r) {
    for (int c = 0; c < kMarkerColumns; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(table_.cell(r, c)));
      // The point-number column cannot be edited.
      if (c == kMarkerNumber) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      grid_->setItem(r, c, item);
    }
  }
  if (table_.rowCount() > 0) grid_->setCurrentCell(std::clamp(row, 0, table_.rowCount() - 1), std::max(column, 1));
  filling_ = false;
}

// The rows before and after the operation are compared, so an edit that changes nothing leaves no
// undo step. fill() runs in every case, so the grid always shows the table's own text for each
// cell. The step's callback refreshes the grid and the spin box after each undo or redo.
void PercentMarkerDialog::record(const QString& name, const std::function<void()>& operation) {
  std::vector<MarkerRow> before = table_.rows();
  operation();
  if (table_.rows() != before) {
    undo_.push(new MarkerRowsCommand(name, table_, std::move(before), [this] {
      fill();
      spin_->setValue(table_.firstHeight());
    }));
  }
  fill();
}

void PercentMarkerDialog::typeCell(int row, int column, const QString& text) {
  record("Zelle ändern", [&] { table_.setCell(row, column, text.toStdString()); });
}

void PercentMarkerDialog::setCurrentRow(int row) { grid_->setCurrentCell(row, kMarkerHeight); }

void PercentMarkerDialog::showFault(const MarkerCellFault& fault) {
  prompter_.error(fault.message);
  grid_->setCurrentCell(fault.row, fault.column);
  grid_->setFocus();
}

bool PercentMarkerDialog::writeBack() {
  // A cell still being typed in is committed first: through itemChanged it reaches the table
  // before validation.
  CommitOpenEditor(*grid_);
  if (const auto fault = table_.validate()) {
    // On a fault nothing is written: the message is shown and the cursor goes to the faulty cell.
    showFault(*fault);
    return false;
  }
  auto before = MarkerSlotsCommand::Slots::Of(ws_.profile, ws_.options);
  table_.writeBack(ws_.profile);
  // `Changed` is set before the push, so the step's after-state already includes it.
  ws_.options.Changed = true;
  undo_.push(new MarkerSlotsCommand("Prozentwerte übernehmen", ws_.profile, ws_.options, std::move(before), [this] {
    if (hooks_.markersChanged) hooks_.markersChanged();
    if (hooks_.rebuild) hooks_.rebuild();
  }));
  // Called directly because the push's first redo() does nothing.
  if (hooks_.markersChanged) hooks_.markersChanged();
  return true;
}

void PercentMarkerDialog::OKClick() {
  if (writeBack()) accept();
}

void PercentMarkerDialog::AbbruchClick() { reject(); }

void PercentMarkerDialog::UebernehmenClick() {
  if (!writeBack()) return;
  prompter_.sound(SoundEvent::Done);
  // Unlike OK, taking over rebuilds the chart at once so the changes can be checked.
  if (hooks_.rebuild) hooks_.rebuild();
}

void PercentMarkerDialog::DeleteClick() {
  if (table_.rowCount() == 0) return;
  // With no current row, the first row is deleted.
  const int row = std::max(grid_->currentRow(), 0);
  record("Zeile löschen", [&] { table_.deleteRow(row); });
  spin_->setValue(table_.firstHeight());
}

void PercentMarkerDialog::SchnelljustierungClick() {
  if (table_.rowCount() == 0) return;
  std::optional<MarkerCellFault> fault;
  // record() returns nothing, so the fault is caught inside the lambda. The grid is refilled
  // before the fault is shown.
  record("Schnelljustierung", [&] { fault = table_.shiftAll(spin_->value()); });
  if (fault) {
    showFault(*fault);
    return;
  }
  prompter_.sound(SoundEvent::Click);
  spin_->setValue(table_.firstHeight());
}

void PercentMarkerDialog::UmplazierenClick() {
  if (table_.rowCount() == 0) return;
  const int row = std::max(grid_->currentRow(), 0);
  const std::string title = "Prozentwerte umplazieren";
  // The prompt shows the current row's height as the old value.
  const std::string prompt = "Alter Wert: " + table_.rows()[row].height + ".  -  Neuen Bezugswert eingeben: ";
  std::optional<std::string> answer;
  if (hooks_.ask) {
    answer = hooks_.ask(title, prompt, "");
  } else {
    bool ok = false;
    const QString text = QInputDialog::getText(this, QString::fromStdString(title), QString::fromStdString(prompt),
                                               QLineEdit::Normal, QString(), &ok);
    if (ok) answer = text.toStdString();
  }
  std::optional<MarkerCellFault> fault;
  // A cancelled box still reaches shiftFrom, as an empty optional.
  record("Prozentwerte umplazieren", [&] { fault = table_.shiftFrom(row, answer); });
  if (fault) {
    showFault(*fault);
    return;
  }
  spin_->setValue(table_.firstHeight());
}

void PercentMarkerDialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers().testFlag(Qt::ShiftModifier)) {
    OKClick();
    return;
  }
  // Plain Enter on anything but a button moves the focus on, as Tab does. On a button the key is
  // left to QDialog.
  if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace alt
