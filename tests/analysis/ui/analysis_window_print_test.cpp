/*
 * Checks how the analysis window prints itself. WindowPrintTarget maps a window's screen size onto
 * a printer page, and the window prints through whatever printer its setPrinter callback returns.
 * Shift+D fits the picture to the page, plain d keeps its size in inches, and lastPrintTarget
 * records the rectangle used so tests can measure it. Other keys and a callback that returns no
 * printer are checked to print nothing. A printer that cannot open leads to exactly one message
 * through the prompter.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

#include "analysis/ui/analysis_window.h"
#include "analysis/ui/split_times_page.h"
#include "analysis/ui/window_print.h"
#include "model/profile_records.h"
#include "model/options.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

struct TargetCase {
  const char* name;
  QSize window;
  double screenDpi;
  QRect page;
  double printerDpi;
  WindowPrintScale scale;
  QRect expected;
};

// Fitting scales the window up or down until one side fills the page, so 800x400 on 2400x3400
// becomes 2400x1200. Own proportions converts through inches: 480 px at 96 dpi is 5 in, which is
// 1500 px at 300 dpi. 960 px would become 3000 px, wider than the page, so it is reduced to 2400.
// The target starts at the page's top-left corner, and an empty window or page gives an empty
// rectangle.
TEST(WindowPrintTarget, FitsOrKeepsTheScreenSize) {
  const QRect a4(0, 0, 2400, 3400);
  const TargetCase cases[] = {
      {"fit: width bounds a wide window", {800, 400}, 96, a4, 300, WindowPrintScale::FitToPage, {0, 0, 2400, 1200}},
      {"fit: height bounds a tall window", {100, 400}, 96, a4, 300, WindowPrintScale::FitToPage, {0, 0, 850, 3400}},
      {"fit enlarges a small window", {40, 20}, 96, {0, 0, 300, 300}, 96, WindowPrintScale::FitToPage, {0, 0, 300, 150}},
      {"own: ten inches on an eight-inch page are reduced", {960, 480}, 96, a4, 300, WindowPrintScale::OwnProportions, {0, 0, 2400, 1200}},
      {"own: fits as is", {480, 240}, 96, a4, 300, WindowPrintScale::OwnProportions, {0, 0, 1500, 750}},
      {"own: the same resolution prints pixel for pixel", {500, 300}, 96, {10, 20, 600, 600}, 96,
       WindowPrintScale::OwnProportions, {10, 20, 500, 300}},
      {"own: a window larger than the page is reduced", {1200, 300}, 96, {0, 0, 600, 600}, 96,
       WindowPrintScale::OwnProportions, {0, 0, 600, 150}},
      {"no picture", {0, 0}, 96, a4, 300, WindowPrintScale::FitToPage, {}},
      {"no page", {100, 100}, 96, {}, 300, WindowPrintScale::OwnProportions, {}},
  };
  for (const TargetCase& c : cases) {
    EXPECT_EQ(WindowPrintTarget(c.window, c.screenDpi, c.page, c.printerDpi, c.scale), c.expected) << c.name;
  }
}

// Counts page objects in the file; the word boundary keeps /Pages from matching. Latin-1 maps each
// byte to one character, so binary streams cannot break the search. A missing or non-PDF file
// gives -1.
int PdfPages(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = f.readAll();
  if (!bytes.startsWith("%PDF")) return -1;
  return static_cast<int>(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page\\b")));
}

// sendEvent delivers the key synchronously, so the window's handler has run by the time Press
// returns.
void Press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(w, &press);
}

class AnalysisWindowPrintTest : public ::testing::Test {
 protected:
  // Two points 0.1 km apart give the window a profile to show. The printer writes PDF at 300 dpi
  // on portrait A4 with 10 mm margins, so its paint area is smaller than the paper.
  void SetUp() override {
    profile->LastIndex = 1;
    profile->series.Distance[1] = 0.1;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    window = std::make_unique<TFormAnalyse>(*profile, options, prompter);
    // Clearing printerGiven makes the callback return nullptr, which the tests treat as a
    // cancelled printer.
    window->setPrinter([this] { return printerGiven ? &printer : nullptr; });
    window->resize(480, 360);  // five inches wide: smaller than the page
    window->show();
    QApplication::processEvents();
  }
  QString pdf(const char* name) {
    const QString file = dir.filePath(name);
    printer.setOutputFileName(file);
    return file;
  }
  // Returns the paint rectangle in printer pixels, that is the page minus its margins, which the
  // targets are compared against.
  QSize page() const { return printer.pageLayout().paintRectPixels(printer.resolution()).size(); }

  QTemporaryDir dir;
  std::unique_ptr<TProfile> profile = std::make_unique<TProfile>();
  TOptions options;
  ScriptedPrompter prompter;
  QPrinter printer{QPrinter::HighResolution};
  bool printerGiven = true;
  std::unique_ptr<TFormAnalyse> window;
};

TEST_F(AnalysisWindowPrintTest, CapitalDFitsTheWindowToThePage) {
  const QString file = pdf("fit.pdf");
  Press(window.get(), Qt::Key_D, Qt::ShiftModifier, "D");
  EXPECT_EQ(PdfPages(file), 1);
  const QRect target = window->lastPrintTarget();
  const QSize shown = window->size();
  // Enlarged until it reaches the page's width, the window's shape kept.
  EXPECT_EQ(target.topLeft(), QPoint(0, 0));
  // Being more than 100 px wider than the screen size converted at 300 dpi shows the window was
  // enlarged, not merely kept at its size.
  EXPECT_GT(target.width(), shown.width() * 300.0 / window->logicalDpiX() + 100);
  EXPECT_EQ(target.width(), page().width());
  EXPECT_LE(target.height(), page().height());
  EXPECT_NEAR(static_cast<double>(target.height()) / target.width(),
              static_cast<double>(shown.height()) / shown.width(), 0.002);
  EXPECT_TRUE(prompter.messages.empty()) << prompter.lastText();
}

TEST_F(AnalysisWindowPrintTest, SmallDPrintsTheScreenSizeFromAnyPage) {
  const QString file = pdf("own.pdf");
  window->ShowPage(AnalysisPage::SplitTimes);
  // The split table takes letters for its keyboard search; the print key still reaches the window.
  auto* table = window->splitTimesPage()->findChild<QTableWidget*>("splitTable");
  ASSERT_NE(table, nullptr);
  // The key is sent to the table, not to the window, yet the window must still print.
  Press(table, Qt::Key_D, Qt::NoModifier, "d");
  EXPECT_EQ(PdfPages(file), 1);
  const QRect target = window->lastPrintTarget();
  // Each window pixel becomes 300 printer pixels divided by the screen's dots per inch. The target
  // may differ from that product only by rounding.
  const double perScreenPixel = 300.0 / window->logicalDpiX();
  EXPECT_NEAR(target.width(), window->width() * perScreenPixel, 1.0);
  EXPECT_NEAR(target.height(), window->height() * perScreenPixel, 1.0);
  EXPECT_LT(target.width(), page().width());
}

TEST_F(AnalysisWindowPrintTest, OtherKeysAndACancelledPrinterPrintNothing) {
  const QString file = pdf("none.pdf");
  // Ctrl+D and E are not print keys. After them, d with no printer given must also write nothing.
  Press(window.get(), Qt::Key_D, Qt::ControlModifier, "\x04");
  Press(window.get(), Qt::Key_E, Qt::NoModifier, "e");
  printerGiven = false;
  Press(window.get(), Qt::Key_D, Qt::NoModifier, "d");
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(window->lastPrintTarget().isNull());
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(AnalysisWindowPrintTest, APrinterThatCannotBeOpenedIsReported) {
  // A folder that does not exist keeps the PDF from opening, and this must be reported with one
  // message.
  printer.setOutputFileName(dir.filePath("missing/folder/out.pdf"));
  Press(window.get(), Qt::Key_D, Qt::ShiftModifier, "D");
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].text, "Der Ausdruck ist fehlgeschlagen: kein Drucker bereit.");
}

}  // namespace
}  // namespace alt
