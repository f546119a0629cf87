/*
 * Shows the help as a non-modal window, with a contents list and a search tab beside a browser for
 * the compiled-in pages. Both lists keep each entry's page name under Qt::UserRole and open it on
 * click or activation through showPage(), which loads the page from the resource root and
 * highlights its contents row. search() rebuilds the plain texts of all pages each time and lists
 * the hits. SharedHelpWindow keeps one window at a time, and ShowHelpTopic brings it forward on a
 * topic.
 */
#include "help/ui/help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

// The pages are compiled into this static library; the linker keeps them only when asked for.
static void InitHelpPages() { Q_INIT_RESOURCE(help_pages); }

namespace alt {
namespace {

// currentPage() strips this same root again, so the two must agree.
const char* kRoot = "qrc:/help/";

QString PageUrl(const std::string& page) { return QString(kRoot) + QString::fromStdString(page); }

}  // namespace

THelpWindow::THelpWindow(QWidget* parent)
    : QDialog(parent),
      tabs_(new QTabWidget(this)),
      contents_(new QListWidget(this)),
      query_(new QLineEdit(this)),
      results_(new QListWidget(this)),
      browser_(new QTextBrowser(this)) {
  InitHelpPages();
  setWindowTitle("Altimara - Hilfe");
  setObjectName("HelpWindow");
  setModal(false);
  resize(820, 560);

  for (const HelpTopic& t : HelpContents()) {
    auto* item = new QListWidgetItem(QString::fromStdString(t.title), contents_);
    // Storing the page name on the item means a click needs no second lookup in the contents.
    item->setData(Qt::UserRole, QString::fromStdString(t.page));
  }
  connect(contents_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toString().toStdString()); });
  connect(contents_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toString().toStdString()); });

  auto* searchPage = new QWidget(this);
  auto* searchLayout = new QVBoxLayout(searchPage);
  searchLayout->addWidget(new QLabel("Suchbegriffe:", searchPage));
  query_->setObjectName("HelpQuery");
  searchLayout->addWidget(query_);
  auto* find = new QPushButton("&Suchen", searchPage);
  searchLayout->addWidget(find);
  searchLayout->addWidget(results_);
  connect(find, &QPushButton::clicked, this, [this] { search(query_->text()); });
  connect(query_, &QLineEdit::returnPressed, this, [this] { search(query_->text()); });
  connect(results_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toString().toStdString()); });
  connect(results_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toString().toStdString()); });

  tabs_->addTab(contents_, "Inhalt");
  tabs_->addTab(searchPage, "Suchen");

  browser_->setObjectName("HelpBrowser");
  // Links between help pages open inside the browser and enter its back/forward history; external
  // links are not handed to the system browser.
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(false);

  auto* back = new QPushButton("Zurück", this);
  auto* forward = new QPushButton("Vor", this);
  auto* close = new QPushButton("&Schließen", this);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addStretch();
  buttons->addWidget(close);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(tabs_);
  splitter->addWidget(browser_);
  // Extra width goes to the browser, as the tabs keep the default stretch factor of 0.
  splitter->setStretchFactor(1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter);
  layout->addLayout(buttons);

  showPage(kHelpContentsPage);
}

void THelpWindow::showTopic(int topic) { showPage(HelpPageForTopic(topic)); }

void THelpWindow::showPage(const std::string& page) {
  browser_->setSource(QUrl(PageUrl(page)));
  for (int i = 0; i < contents_->count(); ++i)
    if (contents_->item(i)->data(Qt::UserRole).toString().toStdString() == page) contents_->setCurrentRow(i);
}

void THelpWindow::showSearch() {
  tabs_->setCurrentIndex(1);
  query_->setFocus();
}

void THelpWindow::search(const QString& query) {
  // Written back so that a search started from code shows its query.
  query_->setText(query);
  // Documents() reads and converts every page again on each search.
  hits_ = SearchHelp(Documents(), query.toStdString());
  results_->clear();
  for (const HelpHit& hit : hits_) {
    auto* item = new QListWidgetItem(QString::fromStdString(hit.title), results_);
    item->setData(Qt::UserRole, QString::fromStdString(hit.page));
  }
  // The placeholder carries no page data.
  if (hits_.empty()) new QListWidgetItem("Keine Seite gefunden.", results_);
}

std::string THelpWindow::currentPage() const {
  // Strips the 10-character "qrc:/help/" prefix, so "qrc:/help/faq.html" gives "faq.html".
  return browser_->source().toString().mid(static_cast<int>(std::char_traits<char>::length(kRoot))).toStdString();
}

QStringList THelpWindow::searchResults() const {
  QStringList titles;
  for (const HelpHit& hit : hits_) titles << QString::fromStdString(hit.title);
  return titles;
}

std::vector<HelpDocument> THelpWindow::Documents() {
  std::vector<HelpDocument> docs;
  for (const HelpTopic& t : HelpContents()) {
    // ":/help/" is the file path form of the same resource root as the qrc: URL.
    QFile file(":/help/" + QString::fromStdString(t.page));
    // A page that cannot be opened is left out of the search rather than failing it.
    if (!file.open(QIODevice::ReadOnly)) continue;
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(file.readAll()));
    docs.push_back({t.page, t.title, doc.toPlainText().toStdString()});
  }
  return docs;
}

THelpWindow& SharedHelpWindow(QWidget* parent) {
  // QPointer turns null when the window deletes itself on close, so the next call builds a new
  // one; parent is used only for that creation.
  static QPointer<THelpWindow> window;
  if (!window) {
    window = new THelpWindow(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  return *window;
}

void ShowHelpTopic(int topic, QWidget* parent) {
  THelpWindow& window = SharedHelpWindow(parent);
  window.showTopic(topic);
  // raise and activateWindow also bring a window that is already open to the front.
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace alt
