// What the main window prints and what the coordinate editor opened from it shows on the chart:
// the chart lands on the page at the print frame, the editor's list prints on the same printer,
// and the editor's track marker moves the chart's cursor marker.
#include <QCheckBox>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "editors/ui/coordinate_editor.h"
#include "main_window_fixture.h"
#include "shell/ui/chart_mouse_controller.h"

namespace alt::testing {
namespace {

class MainWindowPrint : public MainWindowFixture {
 protected:
  // The main window's printer writing a PDF of 21 × 30 cm into `path`.
  QPrinter& pdfPrinter(TFormMain& w, const QString& path) {
    QPrinter& printer = w.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QSizeF(210, 300), QPageSize::Millimeter));
    return printer;
  }
};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qsizetype Pages(const QByteArray& pdf) { return pdf.count("/Type /Page") - pdf.count("/Type /Pages"); }

// Every stream of the file, inflated where it is compressed.
QByteArray Streams(const QByteArray& pdf) {
  QByteArray out;
  static const QRegularExpression stream(R"(<<((?:(?!>>).)*)>>\s*stream\r?\n)",
                                         QRegularExpression::DotMatchesEverythingOption);
  for (auto it = stream.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
    const auto m = it.next();
    const qsizetype begin = m.capturedEnd();
    const qsizetype end = pdf.indexOf("endstream", begin);
    if (end < 0) break;
    QByteArray data = pdf.mid(begin, end - begin);
    if (m.captured(1).contains("FlateDecode")) {
      // qUncompress wants the expected size in front; it grows its buffer when that is short.
      const quint32 hint = 1u << 20;
      QByteArray sized(4, '\0');
      for (int i = 0; i < 4; ++i) sized[i] = static_cast<char>((hint >> (24 - 8 * i)) & 0xFF);
      data = qUncompress(sized + data);
    }
    out += data + "\n";
  }
  return out;
}

// Where the page's one picture was put, in device pixels of the printer: the picture is drawn
// through a scale-and-move matrix followed by the picture's own unit square.
std::optional<QRectF> PicturePlacement(const QByteArray& content) {
  static const QRegularExpression placed(
      R"(([-\d.]+) 0 0 ([-\d.]+) ([-\d.]+) ([-\d.]+) cm\s+([\d.]+) 0 0 -([\d.]+) 0 [\d.]+ cm\s*/Im\d+\s+Do)");
  const auto m = placed.match(QString::fromLatin1(content));
  if (!m.hasMatch()) return std::nullopt;
  const double sx = m.captured(1).toDouble(), sy = m.captured(2).toDouble();
  const double w = m.captured(5).toDouble(), h = m.captured(6).toDouble();
  return QRectF(m.captured(3).toDouble(), m.captured(4).toDouble(), sx * w, sy * h);
}

TEST_F(MainWindowPrint, DruckenPutsTheChartAtThePrintFrame) {
  TFormMain& w = open();
  ASSERT_TRUE(w.loadFrom(writeTour("Rahmen.alp", 40), false));
  QTemporaryDir dir;
  const QString path = dir.filePath("rahmen.pdf");
  QPrinter& printer = pdfPrinter(w, path);
  struct Frame {
    double top, left, height, width;  // cm
  } frames[] = {{2, 3, 9, 13}, {1, 1, 28, 19}};
  for (const Frame& f : frames) {
    ws.options.PrintSettings = {f.top, f.left, f.height, f.width};
    w.Drucken1Click();
    const QByteArray pdf = ReadAll(path);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(Pages(pdf), 1);
    const auto at = PicturePlacement(Streams(pdf));
    ASSERT_TRUE(at.has_value()) << "no picture on the page";
    const double cm = printer.resolution() / 2.54;  // device pixels per centimetre
    EXPECT_NEAR(at->left() / cm, f.left, 0.01);
    EXPECT_NEAR(at->top() / cm, f.top, 0.01);
    EXPECT_NEAR(at->width() / cm, f.width, 0.01);
    EXPECT_NEAR(at->height() / cm, f.height, 0.01);
  }
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(MainWindowPrint, CoordinateEditorPrintsItsListOnTheMainWindowsPrinter) {
  TFormMain& w = open();
  ASSERT_TRUE(w.loadFrom(writeTour("Liste.alp", 40), false));
  QTemporaryDir dir;
  const QString path = dir.filePath("liste.pdf");
  pdfPrinter(w, path);
  w.setDialogHook([&](QDialog& d) {
    auto& editor = dynamic_cast<TFormDatenEingabe&>(d);
    editor.ListeDruckenClick(true);
    editor.AbbruchClick();
  });
  action("Koordinateneditor1")->trigger();
  const QByteArray pdf = ReadAll(path);
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(Pages(pdf), 1);
  EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(MainWindowPrint, TrackMarkerMovesTheChartCursorToTheSelectedPoint) {
  TFormMain& w = open();
  ASSERT_TRUE(w.loadFrom(writeTour("Track.alp", 40), false));
  struct Seen {
    int point;
    int x;
    QString kmField;
  };
  std::vector<Seen> seen;
  w.setDialogHook([&](QDialog& d) {
    auto& editor = dynamic_cast<TFormDatenEingabe&>(d);
    for (QCheckBox* box : editor.findChildren<QCheckBox*>()) {
      if (box->text() == "Track-Marker") box->setChecked(true);
    }
    for (int point : {0, 10, 11, 39}) {
      editor.setCurrent(point, kColAltitude);
      seen.push_back({point, w.mouse()->cursorMarkerX(), w.statusText(5)});
    }
    editor.AbbruchClick();
  });
  action("Koordinateneditor1")->trigger();
  ASSERT_EQ(seen.size(), 4u);
  for (size_t i = 0; i < seen.size(); ++i) {
    const Seen& s = seen[i];
    // The km/hm field reads the point the marker stands on.
    EXPECT_TRUE(s.kmField.contains(QString(" km / %1 hm").arg(ws.profile.series.Altitude[s.point])))
        << s.point << ": " << s.kmField.toStdString();
    if (i > 0) EXPECT_GT(s.x, seen[i - 1].x) << s.point;
  }
  EXPECT_TRUE(ws.options.TrackMark);
}

}  // namespace
}  // namespace alt::testing
