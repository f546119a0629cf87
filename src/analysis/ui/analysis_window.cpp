/*
 * Builds the analysis dialog as a tab widget holding four pages and refills them from the profile
 * and options each time the dialog is shown or becomes the active window. FillPages lets the zone
 * and split pages fill themselves. It turns the stop and surface page models into a text table
 * plus a pie diagram for the two pie-table pages. Key presses on the dialog and its child widgets
 * pass through eventFilter, so "D" and "d" start a print. A print uses the caller's printer source
 * if one was set, or else a print dialog over a printer the window keeps between prints.
 */
#include "analysis/ui/analysis_window.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "analysis/stops.h"
#include "analysis/surface_shares.h"
#include "analysis/ui/pie_table_page.h"
#include "analysis/ui/split_times_page.h"
#include "chart/chart_palette.h"
#include "platform/prompter.h"

namespace alt {
namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

const QColor kRiding(Qt::yellow), kPauses(Qt::red), kShortStops(192, 192, 192);

}  // namespace

TFormAnalyse::TFormAnalyse(TProfile& profile, TOptions& options, Prompter& prompter,
                           TIntensityZonesPage::ZoneSettingsOpener openZoneSettings, PageClipboard clipboard,
                           QWidget* parent)
    : QDialog(parent), profile_(profile), options_(options), prompter_(prompter) {
  setWindowTitle("Analyse");
  setObjectName("TFormAnalyse");
  // The opener is tested before it is moved into the page, because after the move
  // `openZoneSettings` is empty and the test would always be false.
  const bool canChangeZones = static_cast<bool>(openZoneSettings);
  zones_ = new TIntensityZonesPage(profile, options, std::move(openZoneSettings), this);
  if (!canChangeZones) {
    // If the page has no child named "changeZones", findChild returns null and nothing is hidden.
    if (auto* change = zones_->findChild<QToolButton*>("changeZones")) change->hide();
  }
  splits_ = new TSplitTimesPage(profile, options, prompter, clipboard, this);
  stops_ = new TPieTablePage("Standzeiten", clipboard, this);
  surfaces_ = new TPieTablePage("Wegeverteilung", clipboard, this);
  tabs_ = new QTabWidget(this);
  // The order of this list gives the tab indices 0..3 that ShowPage and currentPage cast to and
  // from AnalysisPage, so it must stay in the enum's order.
  for (QWidget* page : std::initializer_list<QWidget*>{zones_, splits_, stops_, surfaces_})
    tabs_->addTab(page, page->windowTitle());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  installEventFilter(this);
  // Only the widgets that exist at this point get the filter; a child widget created later would
  // not pass the print keys to the window.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  resize(760, 520);
}

TFormAnalyse::~TFormAnalyse() = default;

void TFormAnalyse::setPrinter(std::function<QPrinter*()> printer) { printer_ = std::move(printer); }

void TFormAnalyse::PrintForm(WindowPrintScale scale) {
  QPrinter* printer = nullptr;
  if (printer_) {
    printer = printer_();
  } else {
    // The printer is created on the first print and then kept, so settings chosen in the dialog
    // carry over to the next print.
    if (!ownPrinter_) ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(ownPrinter_.get(), this);
    // A cancelled dialog leaves `printer` null, and the function returns below without printing or
    // reporting an error.
    if (dialog.exec() == QDialog::Accepted) printer = ownPrinter_.get();
  }
  if (!printer) return;
  // PrintWindow also writes where the picture landed into lastPrintTarget_; a false result is
  // reported as no printer being ready.
  if (!PrintWindow(*printer, *this, scale, &lastPrintTarget_))
    prompter_.error("Der Ausdruck ist fehlgeschlagen: kein Drucker bereit.");
}

bool TFormAnalyse::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key held with Ctrl or Alt is passed on, so combinations such as Ctrl+D still reach their
    // normal handlers.
    const bool ctrlOrAlt = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!ctrlOrAlt && (key->text() == "D" || key->text() == "d")) {
      // Returning true swallows the key, so a focused text control does not also receive the
      // letter.
      PrintForm(key->text() == "D" ? WindowPrintScale::FitToPage : WindowPrintScale::OwnProportions);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormAnalyse::ShowPage(AnalysisPage page) { tabs_->setCurrentIndex(static_cast<int>(page)); }

AnalysisPage TFormAnalyse::currentPage() const { return static_cast<AnalysisPage>(tabs_->currentIndex()); }

void TFormAnalyse::FillPages() {
  zones_->FillIntensityZones();
  splits_->BuildSplitTable();
  fillStops();
  fillSurfaces();
}

void TFormAnalyse::fillStops() {
  const StopPage page = BuildStopPage(profile_);
  TextTable rows;
  for (const StopRow& row : page.rows) rows.push_back({row.caption, row.time, row.share});
  PieDiagram pie;
  pie.title = kStopDiagramTitle;
  // The three slices in fixed colours: riding in yellow, pauses in red and short stops in grey.
  pie.slices = {{page.ridingPercent, kRiding}, {page.pausePercent, kPauses}, {page.shortStopPercent, kShortStops}};
  pie.legendTitle = kStopLegendTitle;
  for (const std::string& line : page.legend) pie.legend.push_back(Utf8(line));
  pie.note = kStopNote;
  stops_->setContent(rows, pie, kStopCopyTitle);
}

void TFormAnalyse::fillSurfaces() {
  const SurfacePage page = BuildSurfacePage(profile_, options_);
  const ChartColors colours = ResolveChartColors(options_);
  TextTable rows;
  for (const SurfaceRow& row : page.rows) rows.push_back({row.caption, row.km, row.share});
  PieDiagram pie;
  pie.title = kSurfaceDiagramTitle;
  // Index k runs in parallel through page.percents, the chart colours and the stored surface
  // names; a legend line reads, for example, "<name> 40 %".
  for (int k = 0; k < kSurfaceNames; ++k) {
    pie.slices.push_back({page.percents[k], colours.surface[k]});
    pie.legend.push_back(Utf8(options_.personal.SurfaceNames[k]) + " " + QString::number(page.percents[k]) + " %");
  }
  // With fullPie set, the pie is also given the same grey as the short stops as its full colour.
  if (page.fullPie) pie.fullColour = kShortStops;
  surfaces_->setContent(rows, pie, kSurfaceCopyTitle);
}

void TFormAnalyse::showEvent(QShowEvent* event) {
  // The pages are filled before the base class handles the show, so their content is in place when
  // the window appears.
  FillPages();
  QDialog::showEvent(event);
}

void TFormAnalyse::changeEvent(QEvent* event) {
  // Only gaining activation refills the pages, not losing it, so returning to the window brings in
  // changes made elsewhere in the meantime.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FillPages();
  QDialog::changeEvent(event);
}

}  // namespace alt
