// TFormTourenDaten, page "Jahresbilanz": the year planner and the day commands.
#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "diary/balance_sums.h"
#include "diary/planner_display.h"
#include "platform/config_store.h"
#include "diary/ui/coloured_hints.h"
#include "diary/ui/day_entry_view.h"
#include "diary/ui/day_values_dialog.h"
#include "diary/ui/qt_text.h"
#include "diary/ui/tour_database_controls.h"
#include "platform/prompter.h"

namespace alt {
namespace {

// These colours are indexed by the class DayClass returns, 0..5. The legend fields use entries
// 1..5, and class 0 is white.
const QColor kClassColours[6] = {QColor(Qt::white), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::cyan),
                                 QColor(Qt::yellow), QColor(Qt::red)};
// Silver overrides the class colour for days that hold an entry with details only.
const QColor kSilver(192, 192, 192);
const char* const kMonthNames[12] = {"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                                     "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
// Symbols 0..4 of the day cells; 0 (overtraining) is drawn emphasised.
const char* const kSymbols[5] = {"!", "✚", "▲", "★", "◆"};
// Global switches read with an empty section through storedSwitch: the marker checkbox, the map
// hint checkbox and the circle sign for map hints.
constexpr char kMarkerSetting[] = "YMark";
constexpr char kMapHintSetting[] = "MMark";
constexpr char kMapCircleSetting[] = "MCMark";

// The planner thresholds are stored per user under this section.
std::string userKey(const TOptions& o) { return "Users/" + subKeyName(o.UserName); }

bool storedSwitch(const ConfigStore* store, const char* name) {
  // A missing store or a missing value reads as "0", which is off; any other stored text counts as
  // on.
  return store && store->read("", name).value_or("0") != "0";
}

}  // namespace

void TFormTourenDaten::buildYearPage() {
  auto* page = new QWidget(this);
  c_->year = new QSpinBox(page);
  c_->year->setRange(1900, 2999);
  // setValue runs before valueChanged is connected, so it does not trigger ShowYear; the explicit
  // call at the end draws the first year.
  c_->year->setValue(s_.today().year);
  c_->yearMode = new QPushButton("&Mode", page);
  c_->yearMode->setToolTip("Bikemode");
  c_->measure = new QPushButton(page);
  c_->measure->setObjectName("measure");
  c_->measure->setContextMenuPolicy(Qt::CustomContextMenu);
  // The event filter lets keys on the measure button step the mode; see eventFilter.
  c_->measure->installEventFilter(this);
  c_->markers = new QCheckBox(" Marker", page);
  c_->markers->setChecked(storedSwitch(s_.store, kMarkerSetting));
  c_->mapHint = new QCheckBox(" MapHint", page);
  c_->mapHint->setChecked(storedSwitch(s_.store, kMapHintSetting));
  auto* print = new QPushButton("&Print", page);
  auto* copy = new QPushButton("&Copy", page);
  auto* legend = new QHBoxLayout;
  for (int i = 0; i < 5; ++i) {
    auto* field = new QPushButton(page);
    field->setObjectName(QString("legend%1").arg(i));
    field->setFlat(true);
    field->setStyleSheet("background: " + kClassColours[i + 1].name());
    c_->legend[static_cast<std::size_t>(i)] = field;
    legend->addWidget(field);
    // All five legend fields are connected, but LegendClick only acts on indices 0..3.
    connect(field, &QPushButton::clicked, this, [this, i] { LegendClick(i); });
  }
  c_->thresholdEdit = new QLineEdit(page);
  c_->thresholdEdit->setObjectName("thresholdEdit");
  // The validator accepts up to four digits, including an empty text, which ThresholdEntered turns
  // into 0.
  c_->thresholdEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), c_->thresholdEdit));
  c_->thresholdEdit->setMaximumWidth(60);
  c_->thresholdEdit->hide();
  legend->addWidget(c_->thresholdEdit);
  legend->addStretch(1);
  // Stored thresholds are loaded only for the km, speed and climb modes; the other modes keep
  // their zero-filled rows.
  for (PlannerMode m : {PlannerMode::Km, PlannerMode::Speed, PlannerMode::Climb}) {
    const std::string text = s_.store ? s_.store->read(userKey(ws_.options), ThresholdSettingName(m)).value_or("") : "";
    thresholds_[static_cast<std::size_t>(m)] = ThresholdsFromText(text);
  }
  // Twelve month rows by 31 day columns, so row*31+column is the same cell index as DayCell(month,
  // day).
  c_->planner = new QTableWidget(12, 31, page);
  c_->planner->setObjectName("planner");
  c_->planner->setEditTriggers(QAbstractItemView::NoEditTriggers);
  c_->planner->horizontalHeader()->setDefaultSectionSize(22);
  c_->planner->setContextMenuPolicy(Qt::CustomContextMenu);
  new ColouredHints(c_->planner);
  auto* top = new QHBoxLayout;
  top->addWidget(c_->year);
  top->addWidget(c_->yearMode);
  top->addWidget(c_->measure);
  top->addWidget(c_->markers);
  top->addWidget(c_->mapHint);
  top->addStretch(1);
  top->addWidget(print);
  top->addWidget(copy);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(top);
  layout->addWidget(c_->planner, 1);
  layout->addLayout(legend);
  c_->yearPage = page;
  QStringList months;
  for (const char* m : kMonthNames) months << QString::fromUtf8(m);
  c_->planner->setVerticalHeaderLabels(months);
  c_->pages->addTab(page, "Jahresbilanz");

  // A default day dialog is created only when the main window gave none. It shows a message and
  // returns when the data folder is not a directory.
  if (!s_.dayDialog) {
    s_.dayDialog = [this](const DayRef& day, DayDialogMode mode, int zone) {
      std::error_code ec;
      if (!std::filesystem::is_directory(ws_.options.folders.data, ec)) {
        prompter_.info(kNoDatabaseForBalanceText);
        return;
      }
      TFormWerteanp dialog(ws_.options, prompter_, day, mode, zone,
                           utf8ToCp1252(std::filesystem::path(ws_.options.FileName).filename().string()), std::nullopt,
                           this);
      dialog.exec();
    };
  }
  if (!s_.dayView) {
    // The default day view runs modally only when it reports that it has something to show. Its
    // load and overlay callbacks do nothing when those services are absent.
    s_.dayView = [this](const DayRef& day) {
      TFormbilanzeintrag view(ws_.options, prompter_, day,
                              [this](const std::filesystem::path& p) { if (s_.loadProfile) s_.loadProfile(p); },
                              [this](const std::filesystem::path& p) { if (s_.overlayProfile) s_.overlayProfile(p); },
                              this);
      if (view.Shown()) view.exec();
    };
  }
  connect(c_->year, &QSpinBox::valueChanged, this, [this](int y) { ShowYear(y, yearKind_); });
  connect(c_->yearMode, &QPushButton::clicked, this, [this] {
    // The mode button toggles between bike and hiking, and its tooltip names the kind that is now
    // shown.
    const TourKind kind = yearKind_ == TourKind::Bike ? TourKind::Hiking : TourKind::Bike;
    c_->yearMode->setToolTip(kind == TourKind::Bike ? "Bikemode" : "Wandermode");
    ShowYear(shownYear_, kind);
  });
  connect(c_->measure, &QPushButton::clicked, this, [this] { MeasureClick(true); });
  // A right click on the measure button steps the colouring mode backwards.
  connect(c_->measure, &QWidget::customContextMenuRequested, this, [this] { MeasureClick(false); });
  connect(c_->markers, &QCheckBox::toggled, this, [this] { ShowYear(shownYear_, yearKind_); });
  connect(c_->mapHint, &QCheckBox::toggled, this, [this] { ShowYear(shownYear_, yearKind_); });
  connect(print, &QPushButton::clicked, this, [this] {
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    PrintPlanner(printer);
  });
  connect(copy, &QPushButton::clicked, this, [this] { CopyPlannerClick(); });
  connect(c_->thresholdEdit, &QLineEdit::returnPressed, this, [this] { ThresholdEntered(c_->thresholdEdit->text()); });
  connect(c_->planner->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) { MonthClick(row + 1); });
  connect(c_->planner, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    const DayEntry& day = year_.Days[static_cast<std::size_t>(row * 31 + column)];
    if (!day.IsTourEntry() || !s_.loadProfile) return;
    // The stored profile name is converted from CP1252 and looked up in the profile folder,
    // ignoring case. Nothing happens if no file matches.
    if (const auto p = FindInFolderIgnoringCase(ws_.options.folders.profile, cp1252ToUtf8(day.ProfileFile))) {
      s_.loadProfile(*p);
    }
  });
  connect(c_->planner, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = c_->planner->indexAt(at);
    if (!index.isValid()) return;
    const int cell = index.row() * 31 + index.column();
    QMenu menu(this);
    const bool pulseMode = plannerMode_ == PlannerMode::Pulse;
    // The offered items depend on the day, on pulse mode and on whether a profile is loaded. The
    // chosen item's text is passed back as the command string, so these texts must match the
    // comparisons in DayMenu.
    for (const std::string& item : DayMenuItems(year_.Days[cell], pulseMode, ws_.options.Loaded)) {
      menu.addAction(FromUtf8(item));
    }
    if (QAction* chosen = menu.exec(c_->planner->viewport()->mapToGlobal(at))) {
      DayMenu(cell, chosen->text().toStdString());
    }
  });
  ShowYear(c_->year->value(), TourKind::Bike);
}

// Every call rereads the year file and replaces every cell item. When the read fails, an empty
// record is shown, so every cell is still drawn.
void TFormTourenDaten::ShowYear(int year, TourKind kind) {
  shownYear_ = year;
  yearKind_ = kind;
  YearBalanceFile file;
  const YearReadStatus status = ReadYearBalance(YearBalancePath(ws_.options.folders, kind, year), file);
  year_ = status == YearReadStatus::Ok ? file.record : EmptyYearBalance();
  // Only the thresholds of the current mode matter. They are normalised before being used for the
  // classes and the legend.
  const std::array<int, 4> thresholds = NormaliseThresholds(thresholds_[static_cast<std::size_t>(plannerMode_)]);
  const std::array<std::int16_t, 6>& zones = ws_.options.personal.HFZones;
  const bool markers = c_->markers->isChecked(), mapHint = c_->mapHint->isChecked();
  const QString mapSign = storedSwitch(s_.store, kMapCircleSetting) ? "○" : "M";
  const TourDbStore pictures = store();
  for (int m = 0; m < 12; ++m) {
    for (int d = 0; d < 31; ++d) {
      const DayEntry& day = year_.Days[static_cast<std::size_t>(m * 31 + d)];
      auto* item = new QTableWidgetItem;
      const int cls = DayClass(day, plannerMode_, zones, thresholds);
      item->setBackground(day.HasEntry() && day.IsDetailsOnly() ? kSilver : kClassColours[cls]);
      QString text;
      if (markers) {
        if (const auto symbol = SymbolOfDay(day)) {
          text = QString::fromUtf8(kSymbols[symbol->index]);
          if (symbol->emphasis) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setForeground(Qt::red);
          }
        }
      }
      // The map sign is appended after any marker symbol, so a cell can show a symbol followed by
      // the sign.
      if (mapHint && day.IsTourEntry() && pictures.MapPicture(cp1252ToUtf8(day.ProfileFile))) text += mapSign;
      item->setText(text);
      // A tooltip is set only when the day has both a duration and a comment.
      if (!day.Duration.empty() && !day.Comment.empty()) {
        // The hint's labels are UTF-8; the stored texts of the cell are not.
        DayEntry shown = day;
        shown.Comment = cp1252ToUtf8(day.Comment);
        shown.Duration = cp1252ToUtf8(day.Duration);
        // Carriage returns in the hint text become line breaks for the tooltip.
        item->setToolTip(FromUtf8(DayHintText(shown)).replace('\r', '\n'));
        item->setData(kHintColourRole, DayHintColour(day));
      }
      c_->planner->setItem(m, d, item);
    }
    if (QTableWidgetItem* header = c_->planner->verticalHeaderItem(m)) {
      header->setToolTip(FromUtf8(MonthHintText(MonthHint(year_, m + 1))).replace('\r', '\n'));
    }
  }
  c_->measure->setText(FromUtf8(PlannerModeCaption(plannerMode_)));
  const std::array<std::string, 5> legend = LegendTexts(plannerMode_, zones, thresholds);
  for (std::size_t i = 0; i < legend.size(); ++i) c_->legend[i]->setText(FromUtf8(legend[i]));
}

void TFormTourenDaten::MeasureClick(bool forward) {
  // The threshold field is hidden because an index being edited belonged to the previous mode.
  plannerMode_ = NextPlannerMode(plannerMode_, forward);
  c_->thresholdEdit->hide();
  ShowYear(shownYear_, yearKind_);
}

QString TFormTourenDaten::LegendText(int index) const {
  return index >= 0 && index < 5 ? c_->legend[static_cast<std::size_t>(index)]->text() : QString();
}

void TFormTourenDaten::LegendClick(int index) {
  // Four thresholds exist, so legend field 4 and any mode without thresholds are ignored.
  if (!HasThresholds(plannerMode_) || index < 0 || index > 3) return;
  editedThreshold_ = index;
  const auto t = NormaliseThresholds(thresholds_[static_cast<std::size_t>(plannerMode_)]);
  c_->thresholdEdit->setText(QString::number(t[static_cast<std::size_t>(index)]));
  c_->thresholdEdit->show();
  c_->thresholdEdit->setFocus();
  c_->thresholdEdit->selectAll();
}

void TFormTourenDaten::ThresholdEntered(const QString& text) {
  if (!HasThresholds(plannerMode_) || editedThreshold_ < 0) return;
  std::array<int, 4>& t = thresholds_[static_cast<std::size_t>(plannerMode_)];
  // Normalising first means the edit applies to the same values the legend displayed.
  t = NormaliseThresholds(t);
  // An empty or unparsable entry stores 0.
  t[static_cast<std::size_t>(editedThreshold_)] = parseInt(text.toStdString()).value_or(0);
  // A threshold at or below its predecessor is kept as the planner uses it.
  t = NormaliseThresholds(t);
  if (s_.store) {
    s_.store->writeText(userKey(ws_.options), ThresholdSettingName(plannerMode_), ThresholdsText(t));
    s_.store->sync();
  }
  ShowYear(shownYear_, yearKind_);
  // Enter goes on to the next threshold; after the last one the field closes.
  if (editedThreshold_ < 3) {
    LegendClick(editedThreshold_ + 1);
  } else {
    editedThreshold_ = -1;
    c_->thresholdEdit->hide();
  }
}

void TFormTourenDaten::MonthClick(int month) {
  // The month comes from the header row plus one, so January is row 0.
  if (month < 1 || month > 12 || !s_.showMonthChart) return;
  s_.showMonthChart(YearBalancePath(ws_.options.folders, yearKind_, shownYear_), month);
}

// The grab covers the whole page, including its buttons and the legend, not just the table.
QImage TFormTourenDaten::PlannerPicture() const { return c_->yearPage->grab().toImage(); }

bool TFormTourenDaten::PrintPlanner(QPrinter& printer) {
  const QImage picture = PlannerPicture();
  QPainter painter;
  if (picture.isNull() || !painter.begin(&printer)) return false;
  const QRect page = painter.viewport();
  // The picture is scaled to fit while keeping its proportions and is placed at the top left:
  // 1000×500 on an 800×800 page becomes 800×400.
  const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
  painter.drawImage(QRect(page.topLeft(), size), picture);
  return painter.end();
}

void TFormTourenDaten::CopyPlannerClick() { QGuiApplication::clipboard()->setImage(PlannerPicture()); }

bool TFormTourenDaten::eventFilter(QObject* watched, QEvent* event) {
  // A key on the measure button steps the mode on, except Shift, Alt and the plus, minus and
  // multiply keys.
  if (watched == c_->measure && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool skipped = key->modifiers() & (Qt::ShiftModifier | Qt::AltModifier) || key->key() == Qt::Key_Plus ||
                         key->key() == Qt::Key_Minus || key->key() == Qt::Key_Asterisk ||
                         key->key() == Qt::Key_Shift || key->key() == Qt::Key_Alt;
    if (!skipped) {
      MeasureClick(true);
      // Returning true consumes the key, so the button does not also act on it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormTourenDaten::DayMenu(int cell, const std::string& command) {
  // Cells outside 0..kDayCells−1 are ignored before any file is touched.
  if (cell < 0 || cell >= kDayCells) return;
  const DayRef day{yearKind_, shownYear_, cell};
  const std::filesystem::path path = YearBalancePath(ws_.options.folders, yearKind_, shownYear_);
  if (command == "Eintrag ändern") {
    s_.dayDialog(day, DayDialogMode::Change, 0);
  } else if (command == "Tagesdetails") {
    s_.dayDialog(day, DayDialogMode::Details, 0);
  } else if (command == "Eintrag einsehen") {
    s_.dayView(day);
  } else if (command == "Eintrag löschen") {
    // Only an OK answer goes on to clear the day.
    if (prompter_.confirm("Löschen von (" + DayDate(day) + ")\r" + kDeleteEntryQuestion, BtnOk | BtnCancel) != BtnOk) {
      return;
    }
    const DbResult r = ChangeYearBalance(path, [&](YearBalanceRecord& rec) {
      ClearDayEntry(rec.Days[cell]);
      return true;
    });
    if (!r.ok) prompter_.error(r.message);
  } else if (command.rfind("Zone", 0) == 0 && command.size() == 5) {
    const int value = ZonePulsePick(command[4] - '0', ws_.options.personal.HFZones);
    bool needsDialog = false;
    const DbResult r = ChangeYearBalance(path, [&](YearBalanceRecord& rec) {
      needsDialog = SetZonePulse(rec.Days[cell], value) == ZoneOutcome::NeedsDialog;
      // When SetZonePulse needs the dialog, the lambda returns false. After the change call, the
      // day dialog is then opened in zone-click mode with the picked pulse.
      return !needsDialog;
    });
    if (!r.ok) prompter_.error(r.message);
    else if (needsDialog) s_.dayDialog(day, DayDialogMode::ZoneClick, value);
  } else if (command == "Überblenden") {
    const auto profile = FindInFolderIgnoringCase(ws_.options.folders.profile, cp1252ToUtf8(year_.Days[cell].ProfileFile));
    if (profile && s_.overlayProfile) s_.overlayProfile(*profile);
  }
  // The planner is redrawn after every command, including cancelled or unknown ones, so the cells
  // reflect the file.
  ShowYear(shownYear_, yearKind_);
}

}  // namespace alt
