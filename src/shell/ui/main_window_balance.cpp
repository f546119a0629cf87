// The balance tabs of the main window: the year, month and day charts of the diary on tabs 1 to
// 3, their options on the tab bar's popup menu, the mouse rules of those tabs and the menu
// "Diagra&mm".
#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

#include "analysis/ui/month_range_dialog.h"
#include "model/workspace.h"
#include "shell/ui/balance_tabs.h"
#include "shell/ui/chart_mouse_controller.h"
#include "shell/ui/chart_view.h"
#include "shell/ui/main_window.h"
#include "shell/year_month_totals.h"

namespace alt {

// Creates the balance charts for the current calendar year and adds their three tabs after the
// profile tab. It fills the chart mouse callbacks, so the mouse controller sends year steps, month
// and day hit tests, and month ranges to balance_ instead of the profile chart.
void TFormMain::addBalanceTabs(ChartMouseCallbacks& c) {
  balance_ = new BalanceTabs(ws_, *chart_, QDate::currentDate().year(), this);
  tabs_->addTab("Jahresbilanz");
  tabs_->addTab("Monatsbilanz");
  tabs_->addTab("Tagesdetails");
  connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) { showTab(tab); });
  tabs_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The popup menu is built new on every right click, so it always shows the options as they are
  // now.
  connect(tabs_, &QTabBar::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu;
    balance_->fillOptionsMenu(menu);
    menu.exec(tabs_->mapToGlobal(at));
  });
  c.balanceYear = [this](int step, bool comparison) { balance_->stepYear(step, comparison); };
  c.monthAt = [this](int x, int) { return balance_->monthAt(x); };
  c.monthRange = [this](int from, int to) { balance_->chooseMonths(from, to); };
  c.dayAt = [this](int tab, int x) { return balance_->dayAt(tab, x); };

  QMenu* charts = new QMenu("Diagra&mm", this);
  charts->setObjectName("DiagrammMenu");
  // Adds one menu item that only switches the tab. The currentChanged connection above then calls
  // showTab, which does the drawing.
  auto tab = [this, charts](const char* caption, const char* name, int index) {
    charts->addAction(QString::fromUtf8(caption), this, [this, index] { tabs_->setCurrentIndex(index); })
        ->setObjectName(name);
  };
  tab("&Jahresbilanz", "Jahresbilanz2", kYearTab);
  tab("&Monatsbilanz", "Monatsbilanz1", kMonthTab);
  tab("&Tagesdetails", "Tagesdetails1", kDayTab);
  charts->addSeparator();
  charts->addAction("Monats&bereich...", this, &TFormMain::Monatsbereich1Click)->setObjectName("Monatsbereich1");
  // The range end is exclusive, like afterLast in Monatsbereich1Click: {1, 13} covers months 1
  // through 12.
  charts->addAction("&Ganzes Jahr", this, [this] { balance_->setMonths({1, 13}); })->setObjectName("GanzesJahr1");
  QAction* hiking = charts->addAction("&Wanderbilanz");
  hiking->setObjectName("Wanderbilanz1");
  hiking->setCheckable(true);
  connect(hiking, &QAction::toggled, this,
          [this](bool on) { balance_->setKind(on ? TourKind::Hiking : TourKind::Bike); });
  charts->addSeparator();
  QMenu* options = charts->addMenu("&Optionen");
  // The submenu is cleared and refilled each time it opens, so its check marks follow the balance
  // state.
  connect(options, &QMenu::aboutToShow, this, [this, options] {
    options->clear();
    balance_->fillOptionsMenu(*options);
  });
  // Before the help menu, which stays last.
  QAction* help = nullptr;
  // Looks for the help menu by its menu's object name; if several match, the last one wins. If
  // none is found, help stays null and Qt appends the new menu at the end of the bar.
  for (QAction* action : menuBar()->actions()) {
    if (action->menu() && action->menu()->objectName() == "HilfeMenu") help = action;
  }
  menuBar()->insertMenu(help, charts);
}

// Tabs from kYearTab up draw a balance chart. The profile tab rebuilds the chart when a profile is
// loaded, and otherwise creates an empty picture of the configured width and height.
void TFormMain::showTab(int tab) {
  if (mouse_) mouse_->setTab(tab);
  if (tab >= kYearTab) {
    balance_->draw(tab);
  } else if (ws_.options.Loaded) {
    rebuildChart();
  } else {
    chart_->createPicture(ws_.options.Pbreite, ws_.options.Phoehe);
  }
}

void TFormMain::Monatsbereich1Click() {
  const BalanceMonths& shown = balance_->months();
  YearFileMonthTotals sums(balance_->yearFile(balance_->year()));
  // The month sums are passed only when the year file can be read, so the dialog may receive null.
  TFormMonatsbereich dialog(MonthRange{shown.first, shown.end}, sums.readable() ? &sums : nullptr, this);
  // Under the test hook, the dialog's own result after the hook returns decides, just as exec()
  // would.
  const bool accepted = dialogHook_ ? (dialogHook_(dialog), dialog.result() == QDialog::Accepted)
                                    : dialog.exec() == QDialog::Accepted;
  if (!accepted) return;
  const MonthRange chosen = dialog.range();
  balance_->setMonths({chosen.first, chosen.afterLast});
  // Choosing a range from the profile tab jumps to the year tab. The currentChanged signal then
  // draws it.
  if (tabs_->currentIndex() == 0) tabs_->setCurrentIndex(kYearTab);
}

}  // namespace alt
