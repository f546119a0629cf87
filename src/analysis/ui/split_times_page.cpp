/*
 * Shows the split times of the profile: header fields, a recovery-time spin box, a read-only table
 * with single row selection, and the comments at both ends of the selected split. BuildSplitTable
 * asks alt::BuildSplitTable for a table at the chosen recovery seconds, keeps it in table_ and
 * fills the fields and grid from it. Changing the recovery value rebuilds the table. Row changes
 * go to SelectRow, which reads the two comments of that row. The context menu saves or copies the
 * kept table_.
 */
#include "analysis/ui/split_times_page.h"

#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "analysis/table_text.h"
#include "platform/cp1252.h"
#include "platform/number_format.h"
#include "platform/prompter.h"

namespace alt {
namespace {

// The popup opens only below the header row of the table.
constexpr int kHeaderRowHeight = 22;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

QLabel* Named(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

// "Erholungszeit:" as minutes 0..5 and seconds; stepping past 59 seconds carries into the minutes.
class RecoverySpinBox : public QSpinBox {
 public:
  // Wrapping keeps both arrows enabled at the ends; the step itself comes from StepRecovery in
  // stepBy.
  explicit RecoverySpinBox(QWidget* parent) : QSpinBox(parent) {
    setRange(0, kMaxRecoverySeconds);
    setWrapping(true);
  }
  void stepBy(int steps) override {
    int value = this->value();
    // A multi-unit step is taken one unit at a time so that StepRecovery can carry at each step; 3
    // steps up run it three times with +1.
    for (int k = 0; k < std::abs(steps); ++k) value = StepRecovery(value, steps > 0 ? 1 : -1);
    setValue(value);
  }

 protected:
  QString textFromValue(int value) const override { return Utf8(RecoveryText(value)); }
  int valueFromText(const QString& text) const override {
    // The text has no hours, so "0:" is put in front before parseTime reads it, making "2:30" into
    // "0:2:30". Text that does not parse keeps the current value.
    const auto seconds = parseTime(("0:" + text).toStdString());
    return seconds ? std::clamp(*seconds, 0, kMaxRecoverySeconds) : value();
  }
  QValidator::State validate(QString& text, int&) const override {
    // Unparsable text is only Intermediate, never Invalid, so typing may pass through incomplete
    // forms.
    return parseTime(("0:" + text).toStdString()) ? QValidator::Acceptable : QValidator::Intermediate;
  }
};

}  // namespace

TSplitTimesPage::TSplitTimesPage(const TProfile& profile, const TOptions& options, Prompter& prompter,
                                 PageClipboard clipboard, QWidget* parent)
    : QWidget(parent), profile_(profile), options_(options), prompter_(prompter), clipboard_(std::move(clipboard)) {
  setWindowTitle("Zwischenzeiten");
  buildWidgets();
}

void TSplitTimesPage::buildWidgets() {
  auto* fields = new QGridLayout;
  const std::pair<const char*, const char*> captions[] = {
      {"Startzeit::", "startTime"},       {"Endzeit:", "endTime"},         {"Gesamtfahrzeit:", "totalTime"},
      {"Ausgangshöhe:", "startAltitude"}, {"Zwischenzeiten:", "splitCount"}};
  int column = 0;
  for (const auto& [caption, name] : captions) {
    // Field k goes to row k / 3 and columns 2·(k % 3). So Ausgangshöhe (k = 3) opens row 1 at
    // column 0, and splitCount (k = 4) takes columns 2–3, leaving columns 4–5 of row 1 for
    // Erholungszeit.
    fields->addWidget(new QLabel(QString::fromUtf8(caption), this), column / 3, 2 * (column % 3));
    fields->addWidget(Named(name, this), column / 3, 2 * (column % 3) + 1);
    ++column;
  }
  fields->addWidget(new QLabel("Erholungszeit:", this), 1, 4);
  recovery_ = new RecoverySpinBox(this);
  recovery_->setObjectName("recovery");
  // The value is set before the connect below, so building the page does not build the table.
  recovery_->setValue(kDefaultRecoverySeconds);
  connect(recovery_, &QSpinBox::valueChanged, this, [this] { BuildSplitTable(); });
  fields->addWidget(recovery_, 1, 5);

  grid_ = new QTableWidget(0, kSplitColumns, this);
  grid_->setObjectName("splitTable");
  QStringList headers;
  for (const std::string& h : kSplitHeaders) headers << Utf8(h);
  grid_->setHorizontalHeaderLabels(headers);
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Only the new row of currentCellChanged is used; it is −1 when no cell is current.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) { SelectRow(row); });

  popup_ = new QMenu(this);
  popup_->setObjectName("splitPopup");
  popup_->addAction("Liste Sichern", this, [this] { SaveSplitListClick(); });
  popup_->addAction("Kopieren", this, [this] { CopyClick(); });
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // the request counts from the top of the rows; the popup counts from the header's top
    if (QMenu* menu = popupMenuAt(at.y() + grid_->horizontalHeader()->height())) {
      // The request gives its point in viewport coordinates, so the menu opens at the click.
      menu->popup(grid_->viewport()->mapToGlobal(at));
    }
  });

  auto* comments = new QGridLayout;
  QFont bold = font();
  bold.setBold(true);
  // Both headings are made as named children and looked up again by name just below; no pointer to
  // them is kept.
  for (const char* name : {"leftHeading", "rightHeading"}) {
    QLabel* heading = Named(name, this);
    heading->setFont(bold);
  }
  comments->addWidget(findChild<QLabel*>("leftHeading"), 0, 0);
  comments->addWidget(new QLabel("->", this), 0, 1);
  comments->addWidget(findChild<QLabel*>("rightHeading"), 0, 2);
  comments->addWidget(Named("leftComment", this), 1, 0);
  comments->addWidget(Named("rightComment", this), 1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(grid_, 1);
  layout->addLayout(comments);
}

void TSplitTimesPage::BuildSplitTable() {
  table_ = alt::BuildSplitTable(profile_, recovery_->value());
  findChild<QLabel*>("startTime")->setText(Utf8(table_.startTime));
  findChild<QLabel*>("endTime")->setText(Utf8(table_.endTime));
  findChild<QLabel*>("totalTime")->setText(Utf8(table_.totalTime));
  findChild<QLabel*>("startAltitude")->setText(Utf8(table_.startAltitude));
  // splitCount is a number, so it is formatted here rather than taken as text.
  findChild<QLabel*>("splitCount")->setText(QString::number(table_.splitCount));
  grid_->setRowCount(static_cast<int>(table_.rows.size()));
  for (int r = 0; r < grid_->rowCount(); ++r) {
    for (int c = 0; c < kSplitColumns; ++c) {
      // Each row is read for exactly kSplitColumns cells.
      auto* item = new QTableWidgetItem(Utf8(table_.rows[r].cells[c]));
      item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
      grid_->setItem(r, c, item);
    }
  }
  // Rebuilding replaces table_, so the current row's comments are read again. With no current row,
  // −1 is passed on to CommentsOfRow.
  SelectRow(grid_->currentRow());
}

void TSplitTimesPage::SelectRow(int row) {
  const SplitComments c = CommentsOfRow(profile_, table_, row);
  auto show = [this](const char* heading, const char* text, const SplitComment& side) {
    findChild<QLabel*>(heading)->setText(Utf8(side.heading));
    QLabel* comment = findChild<QLabel*>(text);
    // Comment texts arrive as CP1252 and are converted first. Every comment is bold, and italic
    // when the side asks for it.
    comment->setText(Utf8(cp1252ToUtf8(side.text)));
    QFont f = font();
    f.setBold(true);
    f.setItalic(side.italic);
    comment->setFont(f);
  };
  show("leftHeading", "leftComment", c.left);
  show("rightHeading", "rightComment", c.right);
}

int TSplitTimesPage::recoverySeconds() const { return recovery_->value(); }

void TSplitTimesPage::setRecoverySeconds(int seconds) { recovery_->setValue(seconds); }

void TSplitTimesPage::SaveSplitListClick() {
  std::filesystem::path written;
  std::string error;
  // Success shows nothing. On failure the message gives the written path with the error in
  // brackets, or the error alone when no path was set.
  if (SaveSplitList(table_, options_, written, error)) return;
  const std::string where = written.empty() ? error : written.string() + " (" + error + ")";
  prompter_.error("Liste konnte nicht gespeichert werden: " + where);
}

void TSplitTimesPage::CopyClick() {
  // Copies the kept table_, the table as last built, not the text in the grid widgets.
  if (clipboard_.text) clipboard_.text(Utf8(CopyTableText("ZWISCHENZEITEN:", SplitTableRows(table_))));
}

QMenu* TSplitTimesPage::popupMenuAt(int y) {
  // `y` counts from the table's own top, the header row included.
  return y >= kHeaderRowHeight ? popup_ : nullptr;
}

}  // namespace alt
