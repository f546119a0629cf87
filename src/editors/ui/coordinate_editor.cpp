/*
 * A dialog that edits the profile's points through a PointTable of texts and writes them into the
 * workspace profile only on a take-over: OK, "Übernehmen", or closing after an earlier
 * "Übernehmen". Each table change passes through editCell or record. These push a PointRowsCommand
 * holding only the changed rows plus the flags before and after, onto the same undo stack that
 * takes the ProfileCommand of each take-over. A copy of the profile made at construction lets
 * "Urzustand" bring the opening state back. Buttons, shortcuts and the F4 menu all reach the same
 * handlers, and the column-bound buttons are enabled only while the cursor stands in their column.
 */
#include "editors/ui/coordinate_editor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <filesystem>

#include "chart/chart_palette.h"
#include "editors/point_print.h"
#include "editors/point_write_back.h"
#include "editors/ui/code_delegate.h"
#include "editors/ui/editor_undo.h"
#include "editors/ui/open_editor.h"
#include "editors/ui/point_list_printer.h"
#include "editors/ui/point_table_model.h"
#include "editors/ui/point_table_view.h"
#include "model/workspace.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "platform/prompter.h"

namespace alt {
namespace {

// Altitude step in metres used for the jump search and the colour marking when the altitudeJump
// hook is not set.
constexpr int kDefaultAltT = 80;
// Window and table heights in pixels for normal mode and jump mode; JumpClick switches between the
// two pairs.
constexpr int kNormalHeight = 464, kNormalTableHeight = 321;
constexpr int kJumpHeight = 118, kJumpTableHeight = 62;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The table starts empty, as one row at 0 km, only when nothing is loaded and the profile has at
// most one point. The profile copy and the two option flags are kept for UrzustandClick.
TFormDatenEingabe::TFormDatenEingabe(Workspace& ws, Prompter& prompter, CoordinateEditorHooks hooks, int startPoint,
                                     QWidget* parent)
    : QDialog(parent), ws_(ws), prompter_(prompter), hooks_(std::move(hooks)),
      table_(PointTable::FromProfile(ws.profile, !ws.options.Loaded && ws.profile.LastIndex <= 0)),
      snapshot_(std::make_unique<TProfile>(ws.profile)), snapshotChanged_(ws.options.Changed),
      snapshotLoaded_(ws.options.Loaded) {
  setWindowTitle("Koordinateneditor");
  setObjectName("TFormDatenEingabe");
  undo_.setUndoLimit(50);
  buildWidgets();
  buildShortcuts();
  // A start point outside the table leaves the cursor where the view puts it. currentMoved still
  // runs so the status line and the button states match the cursor.
  if (startPoint >= 0 && startPoint < table_.rowCount()) {
    setCurrent(startPoint, kColKm);
    view_->scrollTo(model_->index(startPoint, kColKm), QAbstractItemView::PositionAtCenter);
  }
  currentMoved();
}

TFormDatenEingabe::~TFormDatenEingabe() {
  // The table the model reads goes before the widgets do: an open cell editor or a last layout
  // pass while hiding must not read it any more.
  hide();
  view_->setModel(nullptr);
  undo_.clear();
}

void TFormDatenEingabe::buildWidgets() {
  // The model reads table_ directly and sends every edit through editCell, so typed text reaches
  // the undo stack.
  model_ = new PointTableModel(
      table_, [this](int r, int c, const QString& text) { return editCell(r, c, text); }, this);
  view_ = new PointTableView(this);
  view_->setObjectName("Punktelist");
  view_->setModel(model_);
  // Column widths in pixels, in PointColumn order.
  const int widths[kPointColumns] = {45, 40, 40, 64, 64, 64, 45, 45, 284};
  for (int c = 0; c < kPointColumns; ++c) view_->setColumnWidth(c, widths[c]);
  // Code 1 is drawn with surfaces[0]; the delegate asks only for codes 1..kSurfaceCodes.
  const auto surfaces = ResolveChartColors(ws_.options).surface;
  view_->setItemDelegateForColumn(
      kColSurface, new CodeDelegate(kSurfaceCodes, [surfaces](int code) { return SurfaceSwatch(surfaces[code - 1]); }, view_));
  // Shared so that every copy of the picture function uses the same sprite set.
  auto sprites = std::make_shared<MarkerSprites>();
  view_->setItemDelegateForColumn(
      kColSymbol, new CodeDelegate(kSymbolCodes, [sprites](int code) { return sprites->picture(code); }, view_));
  // Tab and Enter move through advance, Shift+Enter acts as OK, and only the surface and symbol
  // cells open as drop-down lists.
  view_->advance = [this](bool tab) { advance(tab); };
  view_->shiftEnter = [this] { OKClick(); };
  view_->dropDownColumn = [](int column) { return column == kColSurface || column == kColSymbol; };
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { currentMoved(); });

  // With autoDefault off, a focused button is not pressed by Enter, which belongs to the table.
  auto button = [this](const char* caption, const char* name, auto handler) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };
  auto* commands = new QHBoxLayout;
  commands->addWidget(button("&OK", "OKButton", [this] { OKClick(); }));
  commands->addWidget(button("&Abbruch", "AbbruchButton", [this] { AbbruchClick(); }));
  commands->addWidget(button("&Übernehmen", "UebernehmenButton", [this] { UebernehmenClick(); }));
  commands->addWidget(button("Urzustand Wiederherstellen", "UrzustandButton", [this] { UrzustandClick(); }));
  commands->addWidget(button("&Jump", "JumpButton", [this] { JumpClick(); }));
  commands->addStretch();
  auto* rows = new QHBoxLayout;
  rows->addWidget(button("Zeile einfügen", "ZeileEinfuegen", [this] { ZeileEinfuegenClick(); }));
  rows->addWidget(button("Zeile löschen", "ZeileLoeschen", [this] { ZeileLoeschenClick(); }));
  // With the right mouse button the two find only the hidden comments (those beginning with ";").
  auto commentButton = [&](const char* caption, const char* name, int step) {
    QPushButton* b = button(caption, name, [this, step] { NaechsterKommentar(step, false); });
    b->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(b, &QWidget::customContextMenuRequested, this, [this, step] { NaechsterKommentar(step, true); });
    return b;
  };
  rows->addWidget(commentButton("&+", "KommentarVor", 1));
  rows->addWidget(commentButton("&-", "KommentarZurueck", -1));
  rows->addWidget(button("Belag +", "BelagVor", [this] { NaechsterBelag(1); }));
  rows->addWidget(button("Belag -", "BelagZurueck", [this] { NaechsterBelag(-1); }));
  rows->addWidget(button("Symbol +", "SymbolVor", [this] { NaechstesSymbol(1); }));
  rows->addWidget(button("Symbol -", "SymbolZurueck", [this] { NaechstesSymbol(-1); }));
  rows->addWidget(button("Liste sichern", "ListeSichern", [this] { ListeSichernClick(); }));
  rows->addWidget(button("Gesamte Liste drucken", "GesamteListeDrucken", [this] { ListeDruckenClick(false); }));
  rows->addWidget(button("Nur kommentierte Punkte drucken", "KommentiertePunkteDrucken",
                         [this] { ListeDruckenClick(true); }));
  rows->addStretch();
  auto* bulk = new QHBoxLayout;
  bulk->addWidget(button("Geschwindigkeitswerte filtern", "TempoFiltern", [this] { TempoFilternClick(); }));
  bulk->addWidget(button("Kilometerwerte kalibrieren", "KmKalibrieren", [this] { KilometerKalibrierenClick(); }));
  bulk->addWidget(button("Höhenwerte kalibrieren", "HoehenKalibrieren", [this] { HoehenKalibrierenClick(); }));
  bulk->addWidget(button("Nullhöhenwerte ausfiltern", "NullhoehenFiltern", [this] { NullhoehenFilternClick(); }));
  bulk->addWidget(button("Endhöhenanpassung", "Endhoehenanpassung", [this] { EndhoehenAnpassungClick(); }));
  bulk->addWidget(button("sämtliche Kommentare umwandeln", "KommentareUmwandeln", [this] { AlleKommentareClick(); }));
  bulk->addStretch();

  percentMarker_ = new QCheckBox("Prozent-Marker", this);
  percentMarker_->setChecked(ws_.options.ProzMark);
  trackMarker_ = new QCheckBox("Track-Marker", this);
  trackMarker_->setChecked(ws_.options.TrackMark);
  // Switched on, the chart cursor goes to the selected row at once, not only at the next move.
  connect(trackMarker_, &QCheckBox::toggled, this, [this](bool on) {
    if (on && hooks_.track && view_->currentIndex().isValid()) hooks_.track(currentRow());
  });
  // The jump threshold is passed for colouring only while options.KU is nonzero, otherwise 0. The
  // colours are recomputed when the percent marker is toggled, not the track marker.
  auto colours = [this] {
    const int altT = hooks_.altitudeJump ? hooks_.altitudeJump() : kDefaultAltT;
    model_->setColours(
        {percentMarker_->isChecked(), ws_.options.KU != 0 ? altT : 0, ResolveChartColors(ws_.options).surface});
  };
  connect(percentMarker_, &QCheckBox::toggled, this, colours);
  colours();
  status_ = new QLabel(this);
  status_->setObjectName("StatusLine");
  auto* switches = new QHBoxLayout;
  switches->addWidget(percentMarker_);
  switches->addWidget(trackMarker_);
  switches->addStretch();
  switches->addWidget(status_);

  // Everything below the table lives in one widget, so jump mode can hide it with a single call.
  extras_ = new QWidget(this);
  auto* extrasLayout = new QVBoxLayout(extras_);
  extrasLayout->setContentsMargins(0, 0, 0, 0);
  extrasLayout->addLayout(rows);
  extrasLayout->addLayout(bulk);
  extrasLayout->addLayout(switches);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(commands);
  layout->addWidget(view_, 1);
  layout->addWidget(extras_);
  view_->setMinimumHeight(kNormalTableHeight);
  resize(760, kNormalHeight);
}

void TFormDatenEingabe::buildShortcuts() {
  auto key = [this](QKeySequence seq, auto handler) {
    auto* s = new QShortcut(seq, this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, handler);
  };
  // Window-wide shortcuts, so they also work while a cell editor has focus.
  key(QKeySequence(Qt::ALT | Qt::Key_Insert), [this] { ZeileEinfuegenClick(); });
  key(QKeySequence(Qt::ALT | Qt::Key_Delete), [this] { ZeileLoeschenClick(); });
  // Shift+Insert pastes the clipboard text through the model, taking the same path as typing,
  // including commitRow and undo.
  key(QKeySequence(Qt::SHIFT | Qt::Key_Insert), [this] {
    const QModelIndex c = view_->currentIndex();
    if (c.isValid()) typeCell(c.row(), c.column(), QGuiApplication::clipboard()->text());
  });
  // The comment functions work on the comment column only.
  auto comment = [this](CommentFunction f) {
    return [this, f] {
      if (currentColumn() == kColComment) KommentarClick(f);
    };
  };
  key(QKeySequence(Qt::Key_F4), [this] { SpezialfunktionenClick(); });
  key(QKeySequence(Qt::Key_F5), comment(CommentFunction::ClockTime));
  key(QKeySequence(Qt::Key_F6), comment(CommentFunction::RidingTime));
  key(QKeySequence(Qt::Key_F7), comment(CommentFunction::PrependAltitude));
  key(QKeySequence(Qt::Key_F8), comment(CommentFunction::PrependAltitudeDropTime));
  key(QKeySequence(Qt::Key_F9), comment(CommentFunction::ToggleHidden));
  key(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { FensterAusrichten(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_A), [this] { SpringeMaxHoehe(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { SpringeMaxPuls(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_K), [this] { SpringeMaxTempo(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_J), [this] { SpringeHoehensprung(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_U), [this] {
    if (hooks_.toggleAxis) hooks_.toggleAxis();
  });
  // Table edits and take-overs share this stack, so Ctrl+Z can also undo an "Übernehmen".
  key(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undo_.undo(); });
  key(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { undo_.redo(); });
}

std::optional<std::string> TFormDatenEingabe::ask(const std::string& title, const std::string& prompt,
                                                  const std::string& initial) {
  // When the ask hook is set it answers instead of the input dialog; in both cases a cancel gives
  // none.
  if (hooks_.ask) return hooks_.ask(title, prompt, initial);
  bool ok = false;
  const QString answer = QInputDialog::getText(this, Q(title), Q(prompt), QLineEdit::Normal, Q(initial), &ok);
  if (!ok) return std::nullopt;
  return answer.toStdString();
}

// Without a current cell the first row is assumed.
int TFormDatenEingabe::currentRow() const {
  const QModelIndex c = view_->currentIndex();
  return c.isValid() ? c.row() : 0;
}

// Without a current cell the pulse column is assumed.
int TFormDatenEingabe::currentColumn() const {
  const QModelIndex c = view_->currentIndex();
  return c.isValid() ? c.column() : kColPulse;
}

void TFormDatenEingabe::setCurrent(int row, int column) {
  // Out-of-range targets are clamped: row -1 becomes 0, and a row past the end becomes the last,
  // as happens after the last row was deleted.
  row = std::clamp(row, 0, table_.rowCount() - 1);
  view_->setCurrentIndex(model_->index(row, std::clamp(column, 0, kPointColumns - 1)));
}

QString TFormDatenEingabe::statusText() const { return status_->text(); }

void TFormDatenEingabe::currentMoved() {
  // Shown 1-based, so cell (0, 4) reads "Spalte 5, Zeile 1".
  status_->setText(QString("Cursor in Spalte %1, Zeile %2").arg(currentColumn() + 1).arg(currentRow() + 1));
  enableColumnButtons();
  if (trackMarker_->isChecked() && hooks_.track && view_->currentIndex().isValid()) hooks_.track(currentRow());
}

// When the row count changed, the cursor is set again to its old row and column, clamped to the
// new table.
void TFormDatenEingabe::tableShown(int first, int last, bool rowsChanged) {
  const int row = currentRow(), column = currentColumn();
  model_->refresh(first, last, rowsChanged);
  if (rowsChanged) setCurrent(row, column);
}

// commitRow runs right after setCell, so a single cell edit already applies the row rules: the
// distance is lifted and empty cells inherit. When the row comes out unchanged nothing is pushed,
// yet the edit counts as accepted. The flags are captured first, so undo restores them too.
bool TFormDatenEingabe::editCell(int row, int column, const QString& text) {
  if (row < 0 || row >= table_.rowCount()) return false;
  const PointRow before = table_.row(row);
  const PointRowsCommand::Flags flagsBefore{table_.reshaped(), table_.speedFiltered()};
  if (!table_.setCell(row, column, text.toStdString())) return false;
  table_.commitRow(row);
  if (table_.row(row) == before) return true;
  RowChange<PointRow> change{row, {before}, {table_.row(row)}};
  undo_.push(new PointRowsCommand("Zelle ändern", table_, std::move(change), flagsBefore,
                                  {table_.reshaped(), table_.speedFiltered()},
                                  [this](int f, int l, bool c) { tableShown(f, l, c); }));
  model_->refresh(row, row, false);
  return true;
}

bool TFormDatenEingabe::typeCell(int row, int column, const QString& text) {
  return model_->setData(model_->index(row, column), text, Qt::EditRole);
}

// The whole table is copied, the operation runs, and only the stretch that differs goes onto the
// stack. Zeroed altitudes refilled in rows 10..12 of 5000, for example, store three rows before
// and three after. An operation that changes nothing leaves no entry and no refresh.
void TFormDatenEingabe::record(const QString& name, const std::function<void()>& operation) {
  const std::vector<PointRow> before = table_.rows();
  const PointRowsCommand::Flags flagsBefore{table_.reshaped(), table_.speedFiltered()};
  operation();
  RowChange<PointRow> change = DiffRows(before, table_.rows());
  if (change.before.empty() && change.after.empty()) return;
  // When the edit only removed rows, `after` is empty and last comes out as first − 1.
  const bool rowsChanged = change.before.size() != change.after.size();
  const int first = change.first, last = first + static_cast<int>(change.after.size()) - 1;
  undo_.push(new PointRowsCommand(name, table_, std::move(change), flagsBefore,
                                  {table_.reshaped(), table_.speedFiltered()},
                                  [this](int f, int l, bool c) { tableShown(f, l, c); }));
  tableShown(first, last, rowsChanged);
}

// The current row is checked as its own undo step before the cursor moves. Tab jumps to the next
// row's first column. Enter moves right until the comment column and then to the next row's speed
// column. On the last row a new row is appended first, unless the table is full.
void TFormDatenEingabe::advance(bool tab) {
  const int row = currentRow(), column = currentColumn();
  record("Zeile prüfen", [&] { table_.commitRow(row); });
  const bool last = row == table_.rowCount() - 1;
  if (tab || column >= kColComment) {
    if (last) {
      if (table_.rowCount() >= kProfileSlots) {
        refuseFull();
        return;
      }
      record("Zeile anhängen", [&] { table_.appendRow(); });
    }
    setCurrent(row + 1, tab ? 0 : kColSpeed);
  } else {
    setCurrent(row, column + 1);
  }
}

void TFormDatenEingabe::refuseFull() {
  prompter_.warning("Die Punkteliste ist voll: ein Profil hält höchstens " + std::to_string(kProfileSlots) +
                    " Punkte. Es kann keine weitere Zeile eingefügt werden.");
}

void TFormDatenEingabe::profileShown() {
  if (hooks_.profileChanged) hooks_.profileChanged();
}

// An open cell editor is committed first, so text still being typed reaches the table. A full copy
// of the profile and the option state go into the command so that undo can restore them.
void TFormDatenEingabe::takeOver() {
  CommitOpenEditor(*view_);
  auto before = std::make_unique<TProfile>(ws_.profile);
  const ProfileOptionsState optionsBefore = ProfileOptionsState::Of(ws_.options);
  WriteBack(table_, ws_.profile, ws_.options);
  undo_.push(new ProfileCommand("Übernehmen", ws_.profile, ws_.options, std::move(before), optionsBefore,
                                [this] { profileShown(); }));
  profileShown();
}

void TFormDatenEingabe::OKClick() {
  takeOver();
  // Set before accept, so that reject and closeEvent do not run the cancel path a second time.
  closing_ = true;
  storeSwitches();
  accept();
}

void TFormDatenEingabe::AbbruchClick() {
  // In jump mode, cancelling (also by Esc through reject) only leaves jump mode and keeps the
  // dialog open.
  if (jumpMode_) {
    JumpClick();
    return;
  }
  // After an earlier take-over the table is taken over once more, so that the profile and the
  // chart agree with what the person sees.
  if (takenOver_) takeOver();
  closing_ = true;
  storeSwitches();
  QDialog::reject();
}

// Esc comes here; once closing_ is set it does nothing more.
void TFormDatenEingabe::reject() {
  if (!closing_) AbbruchClick();
}

// Closing the window takes the table over again after an earlier "Übernehmen", like cancelling
// does, but it does not first leave jump mode.
void TFormDatenEingabe::closeEvent(QCloseEvent* event) {
  if (!closing_) {
    storeSwitches();
    if (takenOver_) takeOver();
    closing_ = true;
  }
  QDialog::closeEvent(event);
}

void TFormDatenEingabe::storeSwitches() {
  ws_.options.ProzMark = percentMarker_->isChecked();
  ws_.options.TrackMark = trackMarker_->isChecked();
}

void TFormDatenEingabe::UebernehmenClick() {
  takeOver();
  takenOver_ = true;
}

// One macro, so a single undo reverts both the restored profile and the rebuilt table. The table
// is rebuilt with the same empty rule the constructor uses.
void TFormDatenEingabe::UrzustandClick() {
  undo_.beginMacro("Urzustand Wiederherstellen");
  auto before = std::make_unique<TProfile>(ws_.profile);
  const ProfileOptionsState optionsBefore = ProfileOptionsState::Of(ws_.options);
  ws_.profile = *snapshot_;
  ws_.options.Changed = snapshotChanged_;
  ws_.options.Loaded = snapshotLoaded_;
  undo_.push(new ProfileCommand("Urzustand", ws_.profile, ws_.options, std::move(before), optionsBefore,
                                [this] { profileShown(); }));
  record("Tabelle neu", [&] {
    table_ = PointTable::FromProfile(ws_.profile, !ws_.options.Loaded && ws_.profile.LastIndex <= 0);
  });
  undo_.endMacro();
  profileShown();
  setCurrent(0, kColAltitude);
}

void TFormDatenEingabe::ZeileEinfuegenClick() {
  // Checked before record, so a full table gives a warning and leaves no undo entry.
  if (table_.rowCount() >= kProfileSlots) {
    refuseFull();
    return;
  }
  const int row = currentRow();
  record("Zeile einfügen", [&] { table_.insertRow(row); });
  // The cursor lands in the new row's speed column.
  setCurrent(row, kColSpeed);
}

void TFormDatenEingabe::ZeileLoeschenClick() {
  const int row = currentRow(), column = currentColumn();
  record("Zeile löschen", [&] { table_.deleteRow(row); });
  setCurrent(row, column);
}

void TFormDatenEingabe::HoehenKalibrierenClick() {
  const int row = currentRow();
  const std::string current = table_.row(row).altitude;
  // The previous row's altitude is offered as the new value; on the first row its own altitude is
  // offered.
  const std::string previous = row > 0 ? table_.row(row - 1).altitude : current;
  const auto answer = ask("Höhenwerte neukalibrieren",
                          "Alter Wert: " + current + ".  -  Neuen Bezugswert eingeben: ", previous);
  if (!answer) return;
  record("Höhenwerte kalibrieren", [&] { table_.calibrateAltitude(row, *answer); });
}

void TFormDatenEingabe::NullhoehenFilternClick() {
  int count = 0;
  record("Nullhöhenwerte ausfiltern", [&] { count = table_.filterZeroAltitudes(); });
  prompter_.info("\r" + std::to_string(count) + " Nullhöhenwerte wurden neuberechnet.");
}

void TFormDatenEingabe::EndhoehenAnpassungClick() {
  const int row = currentRow();
  const std::string last = table_.row(table_.rowCount() - 1).altitude;
  const auto answer = ask("Endhöhenanpassung (" + table_.row(row).altitude + " m)",
                          "Neue Endhöhe eingeben (" + last + " m): ", last);
  if (!answer) return;
  // An answer that is not a whole number, or lies outside 32 bits, ends the function without a
  // message.
  const auto target = CellWhole(*answer);
  if (!target || *target < INT32_MIN || *target > INT32_MAX) return;
  EndAdjustment result;
  record("Endhöhenanpassung", [&] { result = table_.adjustEndAltitude(row, static_cast<int>(*target)); });
  // Only tooLarge is reported; the unchanged and reached outcomes pass silently.
  if (result.tooLarge) {
    prompter_.warning(
        "Die Differenz zwischen der neuen Zielhöhe und der aktuellen Endhöhe \r\nist zu groß. Eine Neuberechnung "
        "ist daher nicht möglich!\r\n\r\nVerkleinern bzw. Vergrößern Sie ggf. die Zielhöhe und rufen diese "
        "Funktion\r\nmehrmals hintereinander auf.");
  }
}

void TFormDatenEingabe::KilometerKalibrierenClick() {
  // Refused while the sectionMode hook reports true.
  if (hooks_.sectionMode && hooks_.sectionMode()) {
    prompter_.warning("\rFunktion im Seziermodus nicht möglich!\r\rBitte deaktivieren sie den Seziermodus!");
    return;
  }
  const int row = currentRow();
  const std::string current = table_.row(row).km;
  const auto answer = ask("Kilometerwerte neukalibrieren",
                          "Alter Wert: " + current + ".  -  Neuen Bezugswert eingeben: ", current);
  if (!answer) return;
  KmCalibration result = KmCalibration::NotANumber;
  record("Kilometerwerte kalibrieren", [&] { result = table_.calibrateKm(row, *answer); });
  if (result == KmCalibration::BelowPrevious) {
    prompter_.warning("Der neue Kilometerwert liegt unter dem der vorigen Zeile (" + table_.row(row - 1).km +
                      " km).\rDie Kilometerwerte dürfen nicht abnehmen.");
  }
}

void TFormDatenEingabe::TempoFilternClick() {
  // The title shows the table's current highest speed with two decimals; the input starts empty.
  const auto answer = ask("Max-Tempo filtern (" + formatFixed(table_.highestSpeed(), 2) + " km/h)",
                          "Filterschwellenwert eingeben: ", "");
  if (!answer) return;
  SpeedFilterResult result;
  record("Geschwindigkeitswerte filtern", [&] { result = table_.filterSpeed(*answer); });
  // A threshold that is not a number gives no message.
  if (!result.done) return;
  if (result.replaced > 0) {
    prompter_.info("\rMax-Geschwindigkeit wurde an Schwellenwert (" + formatFixed(result.maxSpeed, 2) +
                   " km/h) angepaßt .");
  } else {
    prompter_.info("\rSchwellenwert wurde nicht überschritten.");
  }
}

void TFormDatenEingabe::KommentarClick(CommentFunction function) {
  const int row = currentRow();
  record("Kommentar", [&] { table_.applyComment(function, row); });
}

void TFormDatenEingabe::AlleKommentareClick() {
  record("sämtliche Kommentare umwandeln", [&] { table_.convertAllComments(); });
  // Once used, the button stays disabled for the rest of the dialog, even after an undo.
  if (auto* b = findChild<QPushButton*>("KommentareUmwandeln")) b->setEnabled(false);
}

// No match leaves the cursor where it is; a jump keeps the current column.
void TFormDatenEingabe::jumpTo(std::optional<int> row) {
  if (!row) return;
  setCurrent(*row, currentColumn());
  view_->scrollTo(view_->currentIndex());
}

// Looks for the header's stored maximum altitude, starting after the current row and wrapping, so
// repeated presses step through rows that tie.
void TFormDatenEingabe::SpringeMaxHoehe() { jumpTo(table_.findAltitudeAtLeast(currentRow(), ws_.profile.header.MaxAltitude)); }

void TFormDatenEingabe::SpringeMaxPuls() { jumpTo(table_.findPulseAtLeast(currentRow(), ws_.profile.header.MaxPulse)); }

// Unlike altitude and pulse, the speed target comes from the table, not from the header.
void TFormDatenEingabe::SpringeMaxTempo() { jumpTo(table_.findSpeedAtLeast(currentRow(), table_.highestSpeed())); }

void TFormDatenEingabe::SpringeHoehensprung() {
  // The threshold comes from the hook, otherwise 80 m.
  const int threshold = hooks_.altitudeJump ? hooks_.altitudeJump() : kDefaultAltT;
  jumpTo(table_.findAltitudeJump(currentRow(), threshold));
}

void TFormDatenEingabe::NaechsterKommentar(int step, bool hiddenOnly) {
  jumpTo(table_.findComment(currentRow(), step, hiddenOnly));
}

}  // namespace alt

namespace alt {

void TFormDatenEingabe::NaechsterBelag(int step) {
  for (int r = currentRow() + step; r >= 0 && r < table_.rowCount(); r += step) {
    const std::string& code = table_.row(r).surface;
    if (!code.empty() && code[0] >= '1' && code[0] <= '4') return jumpTo(r);
  }
}

// Any leading digit counts here, including "0", which CellCode would read as no symbol.
void TFormDatenEingabe::NaechstesSymbol(int step) {
  for (int r = currentRow() + step; r >= 0 && r < table_.rowCount(); r += step) {
    const std::string& code = table_.row(r).symbol;
    if (!code.empty() && code[0] >= '0' && code[0] <= '9') return jumpTo(r);
  }
}

void TFormDatenEingabe::ListeSichernClick() {
  namespace fs = std::filesystem;
  // Writes <personal folder>/Exporte/<profile stem>.txt, so "Tour.alt" gives "Tour.txt", and
  // "Punkteliste.txt" when no file name is set. A failure to create the folder is ignored; only a
  // failed write is reported.
  const fs::path folder = ws_.options.folders.personal / "Exporte";
  std::string stem = fs::path(ws_.options.FileName).stem().string();
  if (stem.empty()) stem = "Punkteliste";
  const fs::path file = folder / (stem + ".txt");
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::string error;
  if (!writeFileAtomic(file, PointListText(table_), &error)) {
    prompter_.error("Die Datei " + file.string() + " konnte nicht geschrieben werden.\r\n" + error);
    return;
  }
  // Appending an empty path adds the trailing separator before the file name.
  prompter_.info("\rTextdatei wurde im Verzeichnis\r\n" + (folder / "").string() + file.filename().string() +
                 "\r\n" + "erstellt.");
}

}  // namespace alt

namespace alt {

void TFormDatenEingabe::ListeDruckenClick(bool commentedOnly) {
  // Committed first, so the printout includes text still open in a cell editor.
  CommitOpenEditor(*view_);
  QPrinter* printer = nullptr;
  if (hooks_.printer) {
    printer = hooks_.printer();
  } else {
    // Made once and kept, so the print dialog's settings carry over to later prints from this
    // dialog.
    if (!ownPrinter_) ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(ownPrinter_.get(), this);
    if (dialog.exec() == QDialog::Accepted) printer = ownPrinter_.get();
  }
  if (!printer) return;
  const std::string name = std::filesystem::path(ws_.options.FileName).filename().string();
  if (!PrintLines(*printer, PointPrintLines(table_, name, commentedOnly))) {
    prompter_.error("Der Ausdruck ist fehlgeschlagen: kein Drucker bereit.");
  }
}

void TFormDatenEingabe::placeAt(bool belowToolBar) {
  if (hooks_.anchor) move(hooks_.anchor(belowToolBar));
}

void TFormDatenEingabe::JumpClick() {
  // Jump mode hides the extra widgets and fixes the table to a few lines; calling this again
  // restores the normal layout.
  jumpMode_ = !jumpMode_;
  extras_->setVisible(!jumpMode_);
  const int tableHeight = jumpMode_ ? kJumpTableHeight : kNormalTableHeight;
  view_->setMinimumHeight(tableHeight);
  // The maximum pins the table's height in jump mode, and QWIDGETSIZE_MAX lifts that limit again
  // on leaving.
  view_->setMaximumHeight(jumpMode_ ? tableHeight : QWIDGETSIZE_MAX);
  // Margins and spacing are saved only on entering, so leaving restores the values that stood
  // before.
  if (jumpMode_) {
    normalMargins_ = layout()->contentsMargins();
    normalSpacing_ = layout()->spacing();
  }
  layout()->setContentsMargins(jumpMode_ ? QMargins(4, 4, 4, 4) : normalMargins_);
  layout()->setSpacing(jumpMode_ ? 2 : normalSpacing_);
  // Activated before the resize, so the resize works against the new size limits.
  layout()->activate();
  setWindowTitle(jumpMode_ ? "Koordinateneditor (JumpMode)" : "Koordinateneditor");
  resize(width(), jumpMode_ ? kJumpHeight : kNormalHeight);
  if (jumpMode_) placeAt(false);
  view_->scrollTo(view_->currentIndex());
}

void TFormDatenEingabe::FensterAusrichten() {
  // Ctrl+P alternates between the two positions the anchor hook supplies.
  belowToolBar_ = !belowToolBar_;
  placeAt(belowToolBar_);
}

// Only these five buttons depend on the column; the other buttons keep their state. Example: the
// cursor in the altitude column enables the three altitude buttons and disables speed filtering
// and km calibration.
void TFormDatenEingabe::enableColumnButtons() {
  const int column = currentColumn();
  const std::pair<const char*, int> owners[] = {{"TempoFiltern", kColSpeed},
                                                {"KmKalibrieren", kColKm},
                                                {"HoehenKalibrieren", kColAltitude},
                                                {"NullhoehenFiltern", kColAltitude},
                                                {"Endhoehenanpassung", kColAltitude}};
  for (const auto& [name, owner] : owners) {
    if (auto* b = findChild<QPushButton*>(name)) b->setEnabled(column == owner);
  }
}

// Columns without special functions get no menu; the unused menu is deleted and nullptr returned.
QMenu* TFormDatenEingabe::columnMenu(int column) {
  auto* menu = new QMenu(this);
  auto add = [&](const char* text, auto handler) { menu->addAction(QString::fromUtf8(text), this, handler); };
  switch (column) {
    case kColSpeed: add("Geschwindigkeitswerte filtern", [this] { TempoFilternClick(); }); break;
    case kColKm: add("Kilometerwerte kalibrieren", [this] { KilometerKalibrierenClick(); }); break;
    case kColAltitude:
      add("Höhenwerte kalibrieren", [this] { HoehenKalibrierenClick(); });
      add("Nullhöhenwerte ausfiltern", [this] { NullhoehenFilternClick(); });
      add("Endhöhenanpassung", [this] { EndhoehenAnpassungClick(); });
      break;
    case kColComment:
      add("Uhrzeit anfügen", [this] { KommentarClick(CommentFunction::ClockTime); });
      add("Fahrzeit anfügen", [this] { KommentarClick(CommentFunction::RidingTime); });
      add("Höhe voranstellen", [this] { KommentarClick(CommentFunction::PrependAltitude); });
      add("Höhe voranstellen und Zeit entfernen", [this] { KommentarClick(CommentFunction::PrependAltitudeDropTime); });
      add("Kommentar verbergen/anzeigen", [this] { KommentarClick(CommentFunction::ToggleHidden); });
      break;
    default: delete menu; return nullptr;
  }
  return menu;
}

void TFormDatenEingabe::SpezialfunktionenClick() {
  QMenu* menu = columnMenu(currentColumn());
  if (!menu) {
    prompter_.info(
        "Die Formatierungsfunktionen sind für die fokussierte Spalte nicht verfügbar!\r\rTip: Selektieren Sie eine "
        "Spalte, die diese Funktionen unterstützt.");
    return;
  }
  // The menu deletes itself once closed and opens below the current cell's bottom-left corner.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QRect cell = view_->visualRect(view_->currentIndex());
  menu->popup(view_->viewport()->mapToGlobal(cell.bottomLeft()));
}

}  // namespace alt
