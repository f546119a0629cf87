/*
 * The flasher dialog: it builds its widgets, loads the firmware file into the history and status
 * panels, and starts tests and updates on its FlashSession, whose signals fill the history, the
 * status panels, the page gauge and the progress bar. Test and Start are disabled while a worker
 * runs, and Start is enabled only after a file loaded well. The destructor, the close event and
 * reject all raise Abort and wait for the worker before going on.
 */
#include "firmflash/ui/flasher_window.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "firmflash/flash_runner.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"

namespace alt::firm {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

FlasherWindow::FlasherWindow(const FlasherTexts& texts, const FlashPort& port, const std::string& portLabel,
                             Prompter& prompter, Timebase& time, const Clock& clock, QWidget* parent)
    : QDialog(parent), texts_(texts), port_(port), prompter_(prompter), clock_(clock), session_(time, clock) {
  buildWidgets();
  // Panel 1 shows the port label for the whole session.
  setStatus(1, q(portLabel));
  connect(&session_, &FlashSession::logged, this, &FlasherWindow::appendLog);
  connect(&session_, &FlashSession::statusChanged, this, &FlasherWindow::setStatus);
  // Pages left set both the gauge and panel 3.
  connect(&session_, &FlashSession::pagesLeftChanged, this, [this](int pages) {
    pageGauge_->setValue(pages);
    setStatus(3, "P:" + QString::number(pages));
  });
  connect(&session_, &FlashSession::progressChanged, progress_, &QProgressBar::setValue);
  connect(&session_, &FlashSession::progressShown, progress_, &QWidget::setVisible);
  // The warning box opens on the window's thread, where the queued signal arrives.
  connect(&session_, &FlashSession::lowBatteryAnswered, this, [this] { prompter_.warning(texts_.lowBattery); });
  connect(&session_, &FlashSession::finished, this, &FlasherWindow::workFinished);
}

// The worker is stopped first, before any member or child widget is torn down.
FlasherWindow::~FlasherWindow() {
  session_.abort();
  session_.wait();
}

void FlasherWindow::buildWidgets() {
  setWindowTitle(q(texts_.title));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(q(texts_.prompt1), this));
  layout->addWidget(new QLabel(q(texts_.prompt2), this));
  auto* buttons = new QHBoxLayout;
  test_ = new QPushButton(q(texts_.testButton), this);
  start_ = new QPushButton(q(texts_.startButton), this);
  abort_ = new QPushButton(q(texts_.abortButton), this);
  exit_ = new QPushButton(q(texts_.exitButton), this);
  for (QPushButton* b : {test_, start_, abort_, exit_}) {
    // No button becomes the default, so Enter in the dialog presses none of them.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  layout->addWidget(new QLabel(q(texts_.historyLabel), this));
  history_ = new QListWidget(this);
  history_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(history_, 1);
  pageGauge_ = new QProgressBar(this);
  // A range of 0..0 shows a busy gauge until a file sets the page count.
  pageGauge_->setRange(0, 0);
  pageGauge_->setValue(0);
  layout->addWidget(pageGauge_);
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 100);
  progress_->hide();
  layout->addWidget(progress_);
  auto* bar = new QStatusBar(this);
  bar->setSizeGripEnabled(false);
  for (QLabel*& panel : panels_) {
    panel = new QLabel(this);
    bar->addWidget(panel, 1);
  }
  layout->addWidget(bar);
  // Start stays off until loadFirmware accepts a file.
  start_->setEnabled(false);

  connect(test_, &QPushButton::clicked, this, &FlasherWindow::TestClick);
  connect(start_, &QPushButton::clicked, this, &FlasherWindow::StartClick);
  connect(abort_, &QPushButton::clicked, this, &FlasherWindow::AbortClick);
  connect(exit_, &QPushButton::clicked, this, &FlasherWindow::ExitClick);
  connect(history_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction(q(texts_.copyHistory), this, &FlasherWindow::copyHistory);
    menu.addAction(q(texts_.saveHistory), this, &FlasherWindow::saveHistory);
    menu.exec(history_->viewport()->mapToGlobal(at));
  });
}

void FlasherWindow::loadFirmware(const std::string& fileName) {
  start_->setEnabled(false);
  // An empty name only logs the version and keeps the history as it is.
  if (fileName.empty()) {
    appendLog(q("Version: (" + FlasherVersionText() + ")"));
    return;
  }
  // A new file replaces the previous history.
  history_->clear();
  load_ = LoadFirmwareFile(fileName);
  for (const std::string& line : load_.log) appendLog(q(line));
  // After a good load panel 3 shows the page count, else "B:" with the count of data address
  // lines.
  setStatus(3, load_.ok ? "P:" + QString::number(load_.totalPages) : "B:" + QString::number(load_.dataAddressLines));
  // The maximum is at least 1, so a file with no pages does not turn the gauge busy.
  pageGauge_->setRange(0, std::max(load_.totalPages, 1));
  pageGauge_->setValue(load_.totalPages);
  start_->setEnabled(load_.ok);
}

QStringList FlasherWindow::history() const {
  QStringList lines;
  for (int i = 0; i < history_->count(); ++i) lines << history_->item(i)->text();
  return lines;
}

QString FlasherWindow::statusPanel(int panel) const { return panels_[panel]->text(); }
int FlasherWindow::pagesShown() const { return pageGauge_->value(); }

void FlasherWindow::appendLog(const QString& line) {
  history_->addItem(line);
  history_->scrollToBottom();
}

void FlasherWindow::setStatus(int panel, const QString& text) {
  // Panel numbers outside 0..3 are ignored.
  if (panel >= 0 && panel < 4) panels_[panel]->setText(text);
}

void FlasherWindow::setIdle(bool idle) {
  test_->setEnabled(idle);
  // Start comes back only when the loaded file was good.
  start_->setEnabled(idle && load_.ok);
}

void FlasherWindow::TestClick() {
  if (session_.running()) return;
  setIdle(false);
  session_.startTest(port_);
}

void FlasherWindow::StartClick() {
  // The images are taken from the load at the moment of the click.
  if (session_.running() || !load_.ok) return;
  setIdle(false);
  session_.startUpdate(port_, ImagesToWrite(load_));
}

void FlasherWindow::AbortClick() {
  // While a worker runs, Abort is only raised.
  if (session_.running()) {
    session_.abort();  // the update logs "[Abort]" when its wait ends
    return;
  }
  const LocalTime t = clock_.now();
  // When idle, the time of day is logged as seconds since midnight, e.g. 13:05:09 gives 47109 for
  // formatTime.
  appendLog(q("[Abort]   (" + formatTime(t.hour * 3600LL + t.minute * 60LL + t.second) + ")"));
  setStatus(0, "Abort");
}

void FlasherWindow::ExitClick() {
  AbortClick();
  // The worker ends within its next wait; the window closes after the Part's 100 ms pause.
  QTimer::singleShot(100, this, [this] {
    // Blocks until the worker has ended, if one is still running.
    session_.wait();
    accept();
  });
}

void FlasherWindow::workFinished(bool ok, bool test) {
  setIdle(true);
  // After an update the gauge and panel 3 go back to the file's full page count.
  if (!test) {
    pageGauge_->setValue(load_.totalPages);
    setStatus(3, "P:" + QString::number(load_.totalPages));
  }
  emit workDone(ok);
}

void FlasherWindow::closeEvent(QCloseEvent* event) {
  session_.abort();
  session_.wait();
  QDialog::closeEvent(event);
}

// Escape lands here, so it also stops the worker before the dialog closes.
void FlasherWindow::reject() {
  session_.abort();
  session_.wait();
  QDialog::reject();
}

// The lines are joined with CR LF.
void FlasherWindow::copyHistory() { QGuiApplication::clipboard()->setText(history().join("\r\n")); }

void FlasherWindow::saveHistory() {
  const auto file = prompter_.saveFileName(texts_.saveHistory, {}, "Flashprotokoll.txt", texts_.saveFilter);
  if (!file) return;
  // The text ends with CR LF after the last line too; a failed write shows its message.
  std::string text = history().join("\r\n").toStdString() + "\r\n";
  std::string error;
  if (!writeFileAtomic(*file, text, &error)) prompter_.error(error);
}

}  // namespace alt::firm
