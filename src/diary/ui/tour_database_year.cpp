// TFormTourenDaten, page "Jahresbilanz": the year planner and the day commands.
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include "diary/balance_sums.h"
#include "diary/ui/day_entry_view.h"
#include "diary/ui/day_values_dialog.h"
#include "diary/ui/qt_text.h"
#include "diary/ui/tour_database_controls.h"
#include "platform/prompter.h"

namespace alt {
namespace {

const QColor kClassColours[6] = {QColor(Qt::white), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::cyan),
                                 QColor(Qt::yellow), QColor(Qt::red)};
const QColor kSilver(192, 192, 192);

}  // namespace

void TFormTourenDaten::buildYearPage() {
  auto* page = new QWidget(this);
  c_->year = new QSpinBox(page);
  c_->year->setRange(1900, 2999);
  c_->year->setValue(s_.today().year);
  c_->yearMode = new QPushButton("&Mode", page);
  c_->yearMode->setToolTip("Bikemode");
  c_->planner = new QTableWidget(12, 31, page);
  c_->planner->setObjectName("planner");
  c_->planner->setEditTriggers(QAbstractItemView::NoEditTriggers);
  c_->planner->horizontalHeader()->setDefaultSectionSize(22);
  c_->planner->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* top = new QHBoxLayout;
  top->addWidget(c_->year);
  top->addWidget(c_->yearMode);
  top->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(top);
  layout->addWidget(c_->planner, 1);
  c_->pages->addTab(page, "Jahresbilanz");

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
    const TourKind kind = yearKind_ == TourKind::Bike ? TourKind::Hiking : TourKind::Bike;
    c_->yearMode->setToolTip(kind == TourKind::Bike ? "Bikemode" : "Wandermode");
    ShowYear(shownYear_, kind);
  });
  connect(c_->planner, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = c_->planner->indexAt(at);
    if (!index.isValid()) return;
    const int cell = index.row() * 31 + index.column();
    QMenu menu(this);
    for (const std::string& item : DayMenuItems(year_.Days[cell], true, ws_.options.Loaded)) {
      menu.addAction(FromUtf8(item));
    }
    if (QAction* chosen = menu.exec(c_->planner->viewport()->mapToGlobal(at))) {
      DayMenu(cell, chosen->text().toStdString());
    }
  });
  ShowYear(c_->year->value(), TourKind::Bike);
}

void TFormTourenDaten::ShowYear(int year, TourKind kind) {
  shownYear_ = year;
  yearKind_ = kind;
  YearBalanceFile file;
  const YearReadStatus status = ReadYearBalance(YearBalancePath(ws_.options.folders, kind, year), file);
  year_ = status == YearReadStatus::Ok ? file.record : EmptyYearBalance();
  const std::array<int, 4> none = NormaliseThresholds({0, 0, 0, 0});
  for (int m = 0; m < 12; ++m) {
    for (int d = 0; d < 31; ++d) {
      const DayEntry& day = year_.Days[m * 31 + d];
      auto* item = new QTableWidgetItem;
      const int cls = DayClass(day, PlannerMode::Pulse, ws_.options.personal.HFZones, none);
      item->setBackground(day.HasEntry() && day.IsDetailsOnly() ? kSilver : kClassColours[cls]);
      if (!day.Duration.empty() && !day.Comment.empty()) item->setToolTip(FromStored(DayHintText(day)).replace('\r', '\n'));
      c_->planner->setItem(m, d, item);
    }
  }
}

void TFormTourenDaten::DayMenu(int cell, const std::string& command) {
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
      return !needsDialog;
    });
    if (!r.ok) prompter_.error(r.message);
    else if (needsDialog) s_.dayDialog(day, DayDialogMode::ZoneClick, value);
  } else if (command == "Überblenden") {
    const auto profile = FindInFolderIgnoringCase(ws_.options.folders.profile, cp1252ToUtf8(year_.Days[cell].ProfileFile));
    if (profile && s_.overlayProfile) s_.overlayProfile(*profile);
  }
  ShowYear(shownYear_, yearKind_);
}

}  // namespace alt
