// The takeover page's preview box: the stretched chart at once, the resampled one handed over
// later by the rescaling thread while the window's event loop keeps running.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "archive/lanczos.h"
#include "archive/preview_rescaler.h"
#include "diary/diary_fixtures.h"
#include "diary/ui/tour_database_window.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

// A chart-like picture: a ramp with thin lines that a plain stretch and Lanczos3 treat differently.
QImage chart(int w = 800, int h = 300) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 90));
  }
  QPainter p(&image);
  p.setPen(Qt::black);
  for (int x = 3; x < w; x += 37) p.drawLine(x, 0, x, h - 1);
  return image;
}

struct PreviewFixture {
  explicit PreviewFixture(int grayPrintSecond, QImage picture = chart()) {
    ws.options.folders = tree.folders;
    ws.options.GrayPrint = {0, grayPrintSecond};
    services.chartPicture = std::move(picture);
  }
  testing::UserTree tree;
  Workspace ws;
  ScriptedPrompter prompter;
  TourDbWindowServices services;
};

// Runs the event loop until `done` or `limitMs`; counts the timer ticks served meanwhile.
int runUntil(const std::function<bool()>& done, int limitMs = 30000) {
  int ticks = 0;
  QTimer timer;
  timer.setInterval(1);
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start();
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return ticks;
}

TEST(TourDatabasePreview, StretchedAtOnceThenResampledFromTheThread) {
  PreviewFixture f(0);
  TFormTourenDaten w(f.ws, f.ws.totals, f.prompter, f.services);
  const QImage stretched = f.services.chartPicture.scaled(kPreviewWidth, kPreviewHeight);
  // The constructor returned without the resampled picture: it can only come through the queue.
  EXPECT_FALSE(w.PreviewResampled());
  EXPECT_EQ(w.PreviewPicture(), stretched);
  const auto* box = w.findChild<QLabel*>("previewBox");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->pixmap().size(), QSize(kPreviewWidth, kPreviewHeight));

  runUntil([&w] { return w.PreviewResampled(); });
  ASSERT_TRUE(w.PreviewResampled());
  const QImage resampled = Lanczos3(f.services.chartPicture, kPreviewWidth, kPreviewHeight);
  EXPECT_EQ(w.PreviewPicture().convertToFormat(QImage::Format_RGB32), resampled.convertToFormat(QImage::Format_RGB32));
  EXPECT_NE(w.PreviewPicture().convertToFormat(QImage::Format_RGB32), stretched.convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(box->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
            resampled.convertToFormat(QImage::Format_RGB32));
}

TEST(TourDatabasePreview, EventLoopServedWhileTheThreadWorks) {
  // A large chart keeps the thread busy for a while. Had the resampling been deferred onto the
  // window thread, the loop could not serve its timer before the picture arrived.
  PreviewFixture f(0, chart(1600, 600));
  TFormTourenDaten w(f.ws, f.ws.totals, f.prompter, f.services);
  const int ticksBeforeArrival = runUntil([&w] { return w.PreviewResampled(); });
  EXPECT_TRUE(w.PreviewResampled());
  EXPECT_GT(ticksBeforeArrival, 0);
}

TEST(TourDatabasePreview, PlainStretchOnlyWhenAskedOrNothingWithoutChart) {
  {
    PreviewFixture f(1);
    TFormTourenDaten w(f.ws, f.ws.totals, f.prompter, f.services);
    runUntil([] { return false; }, 300);  // give a thread, if one ran, the time to deliver
    EXPECT_FALSE(w.PreviewResampled());
    EXPECT_EQ(w.PreviewPicture(), f.services.chartPicture.scaled(kPreviewWidth, kPreviewHeight));
  }
  {
    PreviewFixture f(0, QImage());
    TFormTourenDaten w(f.ws, f.ws.totals, f.prompter, f.services);
    EXPECT_TRUE(w.PreviewPicture().isNull());
    EXPECT_TRUE(w.findChild<QLabel*>("previewBox")->pixmap().isNull());
  }
}

}  // namespace
}  // namespace alt
